# A value given as a string is a value of another type: the load stops at it
# with "Invalid data type", having read the values before it.
store sza=4 szb="cztery" szc=2 szd=0 szg=0 szh=0 dkog=0 dpod=0 dpov=0 dkoy=0
click START.st
expect messages 1
expect message "Invalid data type for 'szb'"
expect sza 4
expect szb 0
expect szc 0
activate START
activate PUL
expect messages 1
expect lia.value 4
expect szb 0
