#pragma once
// The program's side of the accessibility bus (AT-SPI), where screen readers and
// desktop automation talk to it. Qt's bridge answers them; this puts a guard in
// front of it that mends where Qt 6.4's bridge falls short:
//
// - Properties.GetAll, which asks an object for all its properties at once, is
//   answered here from the bridge's own answers to Get. The bridge would read an
//   argument the call does not have, and kill the program.
// - A call with fewer arguments than its interface declares, or a Get or Set of a
//   property the interface does not declare (which the bridge would take for a
//   method and read arguments that are not there), is refused with an error.
// - Lamps and the clock have roles the bridge passes on as "unknown"; they are
//   passed on as roles of the toolkit's own ("indicator", "clock"), which AT-SPI
//   provides for roles outside its list.
//
// Everything else goes to the bridge unchanged.

namespace zormia {

// The guard goes up each time the bridge comes up (it comes up when assistive
// technology asks for it). This runs once, when the application object is made;
// calling it again does nothing.
void guardAccessibilityBus();

}  // namespace zormia
