# Exercise 4: a departure toward Stacja B on the substitute signal of D.
#
# The set-up brings a train from track 2 into ITD while D shows stop, so it
# stops before D. It is to leave on the substitute signal ("SzD"), without
# route D. The line block still has to be worked: ZORMIA asks for the line
# ("Wbl"), Stacja B grants it ("Poz"), and since no route D gives the start
# block, the counted auxiliary button "dPoD" occupies the line. "SzD" flashes
# D's white lamps and shows a small arrow beside D; the arrow starts the train.

store none

title "Wyprawienie pociągu na sygnał zastępczy SzD"
brief "Pociąg z toru 2 stoi w odcinku ITD przed semaforem D. Semafor D jest niesprawny: przebiegu od D nastawiać nie wolno, pociąg wyprawia się na sygnał zastępczy SzD."
brief "Najpierw uzyskać pozwolenie Stacji B (Wbl na ZORMII, Poz na Stacji B). Ponieważ przebieg D nie da blokady początkowej, szlak zająć przyciskiem pomocniczym dPoD; jego użycie trzeba odnotować w dzienniku."
brief "Następnie podać SzD i uruchomić pociąg strzałką przy semaforze D. Po przybyciu pociągu do Stacji B dać blokadę końcową (KoY)."

click START.st
click psc                       # the train from track 2 into ITD, D at stop
click PrzebiegC
wait 18000                      # the route has ended, the train stands in ITD

start

task "Uzyskaj pozwolenie Stacji B na szlak (Wbl, Poz)" within 60000
goal pozOut true
task "Zajmij szlak przyciskiem pomocniczym dPoD"
goal busyOut true
goal ALed34.on true             # "PWL"
task "Podaj sygnał zastępczy SzD"
goal szOnD true
goal jszd.visible true
task "Wyprawić pociąg: pociąg przybył do Stacji B, lampka KoY świeci"
goal occITD false
goal ALed50.on true
task "Daj blokadę końcową (KoY); blokada w stanie zasadniczym"
goal busyOut false
goal pozOut false

avoid pd true "Nastawiono przebieg od niesprawnego semafora D"
avoid dkoy 1 "Użyto pomocniczego przycisku dKoY, choć pociąg przybył do Stacji B"

solution
wait 2000
click pwbla
wait 1000
click ppoz2
wait 1000
click pdpod                     # the line occupied, the use counted
expect ldpod.value 1
wait 1000
click pszd                      # D's white lamps flash, the arrow appears
expect lid.value 1
wait 1000
click jszd                      # the train starts
wait 16000                      # 15 s: arrived at Stacja B
expect ALed50.on true
click pkoy
wait 8000
expect ALed44.on false
expect dpod 1
expect szd 1
