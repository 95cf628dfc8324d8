# The desk zooms from 50 % to 400 %.
click START.st
zoom 401
