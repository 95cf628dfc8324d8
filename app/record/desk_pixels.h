#pragma once
// Points on the desk in scripts and recordings are in the desk's own pixels, as
// the desk is drawn at 100 %, whatever the zoom of the desk window or the scale
// of the screen: a zoom is a view, not an operation. These two are the only
// places where an element-local point of a desk element crosses between the
// window (as zoomed) and a script: the recorder (operation_gate.cpp) and the
// script runner's clicks (script_runner.cpp, which the replay on the desk uses
// too). At 100 % both are the identity.

#include <QPoint>
#include <QWidget>

#include "desk/catalogue.h"
#include "desk/qt/pul_window.h"

namespace zormia {

// The desk element whose widget `widget` is, if it is one.
inline std::optional<ElementId> deskElementOf(const PulWindow& desk, const QWidget* widget) {
    const auto id = elementByName(widget->objectName().toStdString());
    if (!id || desk.elementWidget(*id) != widget) return std::nullopt;
    return id;
}

// An element-local point where the trainee clicked (as zoomed), as recorded: a
// point inside the element stays inside it, so that the click replays on the
// same element at any zoom.
inline QPoint recordedDeskPoint(const PulWindow& desk, const QWidget* element, QPoint zoomedLocal) {
    if (const auto id = deskElementOf(desk, element)) return desk.deskPoint(*id, zoomedLocal);
    return desk.toDeskPixels(zoomedLocal);
}

// A recorded element-local point, where a replayed click lands (as zoomed).
inline QPoint replayedDeskPoint(const PulWindow& desk, const QWidget* element, QPoint deskLocal) {
    if (const auto id = deskElementOf(desk, element)) return desk.elementPoint(*id, deskLocal);
    return desk.fromDeskPixels(deskLocal);
}

}  // namespace zormia
