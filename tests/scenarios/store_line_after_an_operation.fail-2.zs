# The store must be set before the program does anything.
click START.st
store sza=1
