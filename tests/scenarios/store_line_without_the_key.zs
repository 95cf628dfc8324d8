# No key: the load finds nothing and says nothing; the first save makes the key
# in the script's own store, which the next load reads back.
store none
click START.st
click psza
activate START
activate PUL
expect messages 0
expect sza 1
expect lia.value 1
