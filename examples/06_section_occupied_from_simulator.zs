# Exercise 6: track sections marked occupied from the occupancy simulator.
#
# The instructor works the panel "Symulacja zajętości" (menu "Symulator"): at
# the start track 1 is still occupied by the train before, which leaves at 5 s;
# at 20 s the points section IZ1 turns occupied under the route from H. An
# occupied section keeps a route from being set, and under a route already set
# it puts the signal back to stop and takes the train arrow away, while the
# route stays locked until its release button "zwh" frees it.

store none

title "Zajętość odcinka pod nastawionym przebiegiem"
brief "Tor 1 jest jeszcze zajęty przez poprzedni pociąg; po jego odjeździe należy nastawić przebieg wjazdowy od semafora H na tor 1 dla pociągu ze Stacji C."
brief "Pociągu nie uruchamiać, dopóki instruktor nie pozwoli. W czasie ćwiczenia instruktor może zasymulować zajętość odcinka z panelu 'Symulacja zajętości'; panelu nie należy zamykać."
brief "Jeżeli semafor H zamknie się wskutek zajętości odcinka zwrotnicowego IZ1, przebieg trzeba zwolnić przyciskiem zwalniającym zwh (zdjęcie i założenie plomby odnotowuje się w dzienniku)."

click START.st
menu Symulator1                 # the panel "Symulacja zajętości"
click sit1                      # track 1 occupied by the train before

start

at 5000 click sit1              # the train before has left track 1
at 20000 click siz1             # IZ1 occupied under the route from H

task "Po zwolnieniu toru 1 nastaw przebieg od semafora H na tor 1" within 30000
goal phb true
goal ALed17.on true             # H's desk green lamp
task "Semafor H zamknął się wskutek zajętości IZ1: zwolnij przebieg przyciskiem zwh"
goal phb false
goal uh true
task "Załóż plombę na przycisk zwh"
goal pzwh.visible true

avoid Timer3.enabled true "Uruchomiono pociąg od semafora H bez pozwolenia instruktora"
avoid symulator.visible false "Zamknięto panel symulacji zajętości"

solution
wait 2000
click psh                       # track 1 occupied: no route
expect phb false
wait 4000
click psh                       # track 1 free since 5 s: the route is set
expect phb true
expect ALed40.on true
wait 16000                      # 20 s: IZ1 occupied, H drops to stop
expect occIZ1 true
expect ALed16.on true
expect Panel63.visible false
expect phb true
menu zwh1
click zwh
expect phb false
expect im8.picture AW1S
wait 1000
menu zwh2
expect pzwh.visible true
