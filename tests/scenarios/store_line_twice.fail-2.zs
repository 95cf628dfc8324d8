store none
store sza=1
