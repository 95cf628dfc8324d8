// The interlocking's start-up values and the locking of the point buttons.

#include "desk/pul.h"

namespace zormia {

// Runs once, when the desk is created: every variable takes its start-up value
// (the route-lock flags and the point positions true, everything else false or 0;
// the use counters get their stored values when the desk is first activated). It
// draws nothing: the desk's start-up look already shows this state.
void Pul::FormCreate() {
#define FLAG(name, startup) name = startup;
#define NUMBER(name, startup) name = startup;
#define BLOCK(name, direction, flag) direction.flag = false;
#define COUNTER(name, display) name = 0;
#include "desk/variables.def"
}

// The points can be thrown only while no route over them holds its lock. Routes
// from D take no part.
void Pul::UpdatePointButtons() {
    z1ab.setEnabled(ua && ub && uc && ug && ugc && uh);
    z1cd.setEnabled(ua && ub && ug && uh);
}

}  // namespace zormia
