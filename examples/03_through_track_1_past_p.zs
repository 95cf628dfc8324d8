# Exercise 3: a train from Stacja C received on track 1, then sent on past P.
#
# The route from H into track 1 is set with both points plus. Signal P at the
# far end of track 1 shows stop, so H announces it with its upper yellow lamp
# and the train stops on track 1. The trainee then clears P with its button
# "P" at the left edge of the desk: the train leaves past P, P goes back to stop
# behind it and track 1 shows free.

store none

title "Przyjęcie pociągu ze Stacji C na tor 1 i wyprawienie go za semafor P"
brief "Od Stacji C zbliża się pociąg, który ma zatrzymać się na torze 1, a następnie jechać dalej za semafor P."
brief "Nastawić przebieg wjazdowy od semafora H na tor 1 (obie zwrotnice w położeniu +). Semafor P stoi na sygnale 'Stój', więc H wskazuje jazdę ze zmniejszoną prędkością i pociąg zatrzyma się przed P."
brief "Uruchomić pociąg strzałką przy semaforze H. Gdy przebieg się rozwiąże, a pociąg stanie na torze 1, podać sygnał na semaforze P przyciskiem P przy lewej krawędzi pulpitu."

click START.st

start

task "Nastaw przebieg wjazdowy od semafora H na tor 1" within 60000
goal phb true
goal ALed40.on true             # upper yellow of H: P ahead at stop
task "Przyjmij pociąg na tor 1: przebieg rozwiązany, pociąg stoi przed semaforem P"
goal phb false
goal occIT1 true
task "Wyprawić pociąg za semafor P; tor 1 wolny"
goal occIT1 false
goal ALed29.on false            # P back at stop

avoid pha true "Przebieg od semafora H na tor 3 zamiast na tor 1"
avoid z1cd.caption "-" "Przełożono zwrotnicę 1cd, choć przebieg na tor 1 prowadzi po zwrotnicach w położeniu +"

solution
wait 2000
click psh                       # H shows upper yellow, the path lights yellow
expect Panel63.visible true
wait 1000
click PrzebiegiH
wait 21000                      # 20 s: the route has ended, the train stands on track 1
expect occIT1 true
click SemP                      # P: the train leaves past P
expect ALed29.on true
wait 4000
expect ALed29.on false
wait 6000
expect im4.picture AW1Z
