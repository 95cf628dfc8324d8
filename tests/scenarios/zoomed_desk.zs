# The desk zoomed: a click names its point in the desk's own pixels, as at
# 100 %, and lands on the element drawn there; a desk larger than its window is
# scrolled to the element first. The zoom itself changes nothing on the desk.
click START.st
click z1cd
click psa                  # a route from A under way while the desk is zoomed
click PrzebiegiA
wait 3000
zoom 250
expect step3 3
expect Timer3.enabled true
expect im3.picture AW7Z
wait 2000
expect step3 5

# SzC's last pixel at 250 % and its first at 50 %.
click pszc 16 16
expect szOnC true
expect lic.value 1
zoom 50
click pszc 16 16
expect szOnC false
click pszc 0 0
expect lic.value 2

# At 400 % SzH lies far beyond the window's right edge.
zoom 400
click pszh
expect lih.value 1

zoom 100
wait 20000
expect pa false
expect z1ab.enabled true

# Beside the point button (16 x 16) the click goes to the tile under it.
zoom 133
click z1ab 20 8
expect pos1ab true
click z1ab 15 15
expect pos1ab false
expect z1ab.caption "-"
