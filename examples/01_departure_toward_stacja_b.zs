# Exercise 1: a departure toward Stacja B under the line block.
#
# A train stands on track 2 and is to leave toward Stacja B. ZORMIA asks for
# the line ("Wbl"), Stacja B grants it ("Poz" in the framed panel "Stacja B"),
# the route past D is set, then the route from track 2 through signal C into
# ITD. The train runs on past D without stopping; its arrival at Stacja B lights
# the "KoY" lamp there, and "KoY" at Stacja B frees the line.
#
# Grade a trainee's recording with: zormia-script --grade RECORDING.zs

store none                      # the exercise's own counters, all at 0000

title "Wyprawienie pociągu z toru 2 do Stacji B"
brief "Na torze 2 stoi pociąg gotowy do odjazdu w kierunku Stacji B. Szlak jest wolny, blokada liniowa w stanie zasadniczym, obie zwrotnice w położeniu zasadniczym (+)."
brief "Wyprawić pociąg zgodnie z regulaminem: najpierw uzyskać pozwolenie Stacji B na szlak (przycisk Wbl na ZORMII, Poz na Stacji B), następnie nastawić przebieg odjazdowy od semafora D, a potem przebieg od semafora C z toru 2."
brief "Pociąg uruchamia się strzałką przy torze 2. Po przybyciu pociągu do Stacji B (zapala się lampka KoY) należy dać blokadę końcową przyciskiem KoY na Stacji B."
brief "Przycisku pomocniczego dPoD nie używa się: blokadę początkową daje pociąg, mijając semafor D."

click START.st                  # "Chętnie popracuję": the desk opens

start

task "Uzyskaj pozwolenie Stacji B na wyprawienie pociągu (Wbl, Poz)" within 60000
goal pozOut true
task "Nastaw przebieg odjazdowy od semafora D na szlak do Stacji B" within 90000
goal pd true
goal ALed14.on true             # D's desk green lamp
task "Nastaw przebieg od semafora C z toru 2 do semafora D"
goal pc true
goal ALed12.on true             # C's desk green lamp
task "Wyprawić pociąg: pociąg minął semafor D i zajął szlak"
goal busyOut true
goal ALed15.on true             # D back at stop
task "Po przybyciu pociągu do Stacji B daj blokadę końcową (KoY); blokada w stanie zasadniczym"
goal busyOut false
goal pozOut false
goal ALed34.on false            # "PWL" dark

avoid dpod 1 "Użyto pomocniczego przycisku dPoD, choć blokadę początkową daje przebieg D"
avoid szOnC true "Sygnał zastępczy na semaforze C bez potrzeby"

solution
# The model solution; times count from start.
wait 2000
click pwbla                     # request: the arrow lamps flash yellow
expect ALed44.blink true
wait 2000
click ppoz2                     # permission from Stacja B: steady yellow
expect pozOut true
wait 2000
click psd                       # route D: D green, "PWL" lit
expect ALed34.on true
wait 2000
click psc                       # route from track 2: C green (D shows proceed)
expect ALed30.on true
wait 2000
click PrzebiegC                 # the train starts
# 19 s: the train passes D, the start block is given; 29 s: it has arrived at
# Stacja B and the "KoY" lamp is lit there.
wait 29000
expect busyOut true
expect ALed50.on true
wait 2000
click pkoy                      # end block; 8 s later the block is at rest
wait 8000
expect ALed44.on false
expect ALed52.on false
expect routeOut false
