# Exercise 2: a train from Stacja B received on track 3 and closed with "KoG".
#
# Stacja B asks for the line ("Wbl" in the framed panel "Stacja B"; the
# instructor's event at 3 s), ZORMIA grants it ("Poz"), and Stacja B's train
# enters the line ("dPoV", a counted auxiliary button: the only way to send a
# train from Stacja B). The route from G into track 3 is set and the train run.
# Once it has left ITG complete while still in ITD, the "KoG" lamp lights, and
# "KoG" at ZORMIA frees the line.

store none

title "Przyjęcie pociągu ze Stacji B na tor 3"
brief "Stacja B zgłosi pociąg do ZORMII, prosząc o pozwolenie na szlak (miga lampka Wbl Stacji B i lampka Poz na ZORMII)."
brief "Udzielić pozwolenia przyciskiem Poz na ZORMII. Stacja B wyprawia pociąg przyciskiem dPoV w polu Stacji B; tę czynność wykonuje kursant za dyżurnego Stacji B."
brief "Pociąg przyjmuje się na tor 3: obie zwrotnice przełożyć na minus i nastawić przebieg od semafora G. Pociąg uruchamia strzałka przy semaforze G."
brief "Gdy pociąg wjedzie w całości (zapala się lampka KoG), dać blokadę końcową przyciskiem KoG. Pomocniczy przycisk dKoG nie jest potrzebny."

click START.st

start

at 3000 click pwbl2             # Stacja B asks for the line

task "Udziel Stacji B pozwolenia na szlak (Poz)" within 30000
goal pozIn true
task "Za dyżurnego Stacji B wyprawić pociąg na szlak (dPoV)"
goal busyIn true
task "Nastaw przebieg wjazdowy od semafora G na tor 3"
goal pga true
goal ALed47.on true             # lower yellow of G: into a side track
task "Przyjmij pociąg: pociąg wjechał w całości, lampka KoG świeci"
goal ALed35.on true
task "Daj blokadę końcową (KoG); blokada w stanie zasadniczym"
goal busyIn false
goal pozIn false
goal ALed49.on false

avoid pgb true "Przebieg od semafora G na tor 1 zamiast na tor 3"
avoid pgc true "Przebieg od semafora G na tor 2 zamiast na tor 3"
avoid dkog 1 "Użyto pomocniczego przycisku dKoG bez potrzeby"

solution
wait 5000
expect wblIn true               # the instructor's event has run
click ppoz1
wait 2000
click pdpo2                     # Stacja B's train enters the line
expect ldpov.value 1
wait 2000
click z1ab
click z1cd
wait 1000
click psg
expect Panel64.visible true     # the train arrow of G
wait 1000
click PrzebiegiG
wait 8000                       # 6 s after the arrow the "KoG" lamp is lit
expect ALed35.on true
click pkog
wait 8000
expect ALed51.on false
expect ALed39.on false
