#!/usr/bin/env python3
"""A generated hour of desk use, as the window program records it, for the
benchmark of the replay's jump (tools/bench.py).

A seeded trainee works the desk for an hour of desk time at a steady pace: the
points, the signal buttons and train arrows, the release buttons with their
seals broken and put back from the menu, the shunting and substitute signals,
both ends of the line block, the occupancy simulator, the popup menu of Wbl,
the About window, the start window and the focus leaving the program and
coming back. Every click lands somewhere (on the element's centre); whether the
desk takes it is the desk's business, as in a real session. Nothing ends the
program.

    tools/bench_session.py FILE [MINUTES] [SEED]
"""

import random
import sys
from pathlib import Path

DESK = """z1ab z1cd psa psb psc psd psg psh SemP PrzebiegiA PrzebiegiB PrzebiegC
PrzebiegiH PrzebiegiG zwa zwb zwc zwd zwg zwh pzwa pzwb am bm cm psza pszb pszc pszd
pszg pszh jszd pwbla ppoz1 pdpod pkog pdkog pwbl2 ppoz2 pdpo2 pkoy pdkox sita sitb
sitc sitd sitg sith siz1 siz2 sit1 sit2 sit3 im6 ALed4""".split()
SEALS = [f"zw{s}{n}" for s in "abcdgh" for n in "12"]


def write_session(path, minutes=60, seed=3):
    """Writes the session; returns (operations, desk milliseconds)."""
    rng = random.Random(seed)
    end = minutes * 60 * 1000
    lines = ["# Zormia: a generated hour of desk use (tools/bench_session.py)", "store none",
             "wait 400", "click START.st 89 20"]
    now, operations = 400, 1
    about = False
    while True:
        gap = rng.randint(200, 1900)
        if now + gap > end:
            break
        now += gap
        lines.append(f"wait {gap}")
        roll = rng.random()
        if about:
            lines.append("click AboutBox.OKButton" if roll < 0.5 else "close AboutBox")
            about = False
        elif roll < 0.80:
            lines.append(f"click {rng.choice(DESK)}")
        elif roll < 0.88:
            lines.append(f"menu {rng.choice(SEALS)}")
        elif roll < 0.91:
            lines.append("rclick pwbla")
            lines.append("menu Odwoanie1")
            operations += 1
        elif roll < 0.93:
            lines.append("menu INFO1")
            about = True
        elif roll < 0.96:
            lines.append("activate START")
            lines.append("activate PUL")
            operations += 1
        elif roll < 0.98:
            lines.append("leave")
            lines.append("return")
            operations += 1
        else:
            lines.append("menu Symulator1")
        operations += 1
    lines.append(f"wait {end - now}")
    Path(path).write_text("\n".join(lines) + "\n")
    return operations, end


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    ops, ms = write_session(sys.argv[1], *(int(a) for a in sys.argv[2:4]))
    print(f"{ops} operations over {ms / 60000:.0f} min of desk time")
