#pragma once
// Points on the desk in scripts and recordings are in the desk's own pixels, as
// the desk is drawn at 100 %, whatever the zoom of the desk window or the scale
// of the screen: a zoom is a view, not an operation. These two are the only
// places where an element-local point of a desk element crosses between the
// window (as zoomed) and a script: the recorder (operation_gate.cpp) and the
// script runner's clicks (script_runner.cpp, which the replay on the desk uses
// too). At 100 % both are the identity; with a zoom they are
// PulWindow::toDeskPixels and PulWindow::fromDeskPixels.

#include <QPoint>

namespace zormia {

class PulWindow;

// An element-local point where the trainee clicked (as zoomed), as recorded.
inline QPoint recordedDeskPoint(const PulWindow& /*desk*/, QPoint zoomedLocal) {
    return zoomedLocal;
}

// A recorded element-local point, where a replayed click lands (as zoomed).
inline QPoint replayedDeskPoint(const PulWindow& /*desk*/, QPoint deskLocal) {
    return deskLocal;
}

}  // namespace zormia
