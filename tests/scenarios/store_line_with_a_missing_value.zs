# The store line makes the counter store hold the key as given; "dkog" is not
# given, so it is missing. The first activation of the desk loads the values
# before it, stops there with the store's message, and leaves the displays.
store sza=1 szb=2 szc=3 szd=4 szg=5 szh=6 dpod=7 dpov=8 dkoy=9
expect messages 0
click START.st
expect messages 1
expect message "Failed to get data for 'dkog'"
expect sza 1
expect szh 6
expect dkog 0
expect dpod 0
expect dkoy 0
expect lia.value 0
# Leaving the desk saves all ten, which repairs the key: the next activation
# loads them all and shows them.
activate START
activate PUL
expect messages 1
expect lia.value 1
expect lih.value 6
expect ldpod.value 0
