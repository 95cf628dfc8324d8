# Exercise 5: cancelling a route with its sealed release button.
#
# The set-up sets a route from track 1 through signal B toward Stacja C, and
# then the train is not to go. Putting B back to stop with its signal button
# does not free the route: the path stays lit, the points stay locked, and the
# signal button of B is blocked. Only the release button "zwb" frees it, and
# "zwb" is sealed: the seal is broken from the menu "Zdjęcie plomb", and put
# back from "Założenie plomb" afterwards.

store none

title "Zwolnienie przebiegu zaplombowanym przyciskiem zwb"
brief "Nastawiono przebieg od semafora B z toru 1 w kierunku Stacji C (B wskazuje sygnał zezwalający), lecz pociąg nie odjedzie: dyżurny odwołuje wyprawienie."
brief "Najpierw zamknąć semafor B (ponowne naciśnięcie przycisku semafora B). Przebieg pozostaje nastawiony i zwrotnice zamknięte, dopóki nie zwolni go przycisk zwalniający zwb."
brief "Przycisk zwb jest zaplombowany: plombę zdjąć z menu 'Zdjęcie plomb', przebieg zwolnić, a plombę założyć z powrotem z menu 'Założenie plomb'. Każde zdjęcie plomby i użycie przycisku zwalniającego odnotowuje się w dzienniku."

click START.st
click psb                       # the route from B: B green, the path yellow

start

task "Zamknij semafor B (sygnał 'Stój')" within 30000
goal ALed8.on true              # B's desk red lamp
goal ALed9.on false
task "Zdejmij plombę z przycisku zwalniającego zwb"
goal pzwb.visible false
task "Zwolnij przebieg przyciskiem zwb"
goal pb false
goal ub true
goal z1ab.enabled true
task "Załóż plombę na przycisk zwb"
goal pzwb.visible true

avoid pzwa.visible false "Zdjęto plombę z przycisku zwa zamiast zwb"
avoid pzwh.visible false "Zdjęto plombę z przycisku zwh zamiast zwb"

solution
wait 3000
click psb                       # B to stop; the route stays locked
expect pb true
expect psb.enabled false
wait 2000
click zwb                       # sealed: the click lands on the seal bar
expect pb true
wait 2000
menu zwb1                       # "Zdjęcie plomb" > "zwb"
wait 2000
click zwb                       # the route is released
expect im6.picture AW4PB
wait 2000
menu zwb2                       # "Założenie plomb" > "zwb"
expect zwb.enabled false
