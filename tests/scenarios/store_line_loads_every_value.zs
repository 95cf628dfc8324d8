# Every value given as a dword: the desk loads and shows them all. A dword is
# read as a signed 32-bit number, so 4294967295 is -1.
store sza=1 szb=2 szc=3 szd=4 szg=5 szh=6 dkog=7 dpod=8 dpov=9 dkoy=4294967295
click START.st
expect messages 0
expect lia.value 1
expect licznikg.value 7
expect ldpov.value 9
expect dkoy -1
