/*
 * Computes where each desk element's widget sits at a given zoom, decides a flashing lamp's phase
 * from the desk clock, and creates the widget class that matches an element's kind. zoomedPlace
 * walks the parent chain to find an element's position on the whole desk. It rounds those
 * desk-wide edges at the zoom, then subtracts the parent's rounded origin, so that neighbouring
 * widgets share their edges.
 */
#include "desk/qt/element_widgets.h"

#include <cmath>

#include "desk/qt/accessibility.h"
#include "desk/qt/widget_buttons.h"
#include "desk/qt/widget_clock.h"
#include "desk/qt/widget_counter.h"
#include "desk/qt/widget_labels.h"
#include "desk/qt/widget_lamp.h"
#include "desk/qt/widget_panels.h"
#include "desk/qt/widget_pictures.h"

namespace zormia {

bool flashPhaseLit(std::int64_t elapsedMs, int intervalMs) {
    // A zero or negative interval counts as always lit, so no division by zero follows.
    if (intervalMs <= 0) return true;
    // A flashing lamp changes its look every interval: lit for one interval, grey
    // for the next, lit again from the desk clock's start.
    const std::int64_t period = 2 * static_cast<std::int64_t>(intervalMs);
    // In C++, % keeps the sign of elapsedMs, so a negative time is moved into [0, period). For
    // example, -150 ms with a 100 ms interval gives -150 + 200 = 50, which is lit.
    std::int64_t phase = elapsedMs % period;
    if (phase < 0) phase += period;
    return phase < intervalMs;
}

namespace {

// The top left corner of an element in the desk's own pixels, from the top left
// of the desk.
QPoint deskOrigin(ElementId id) {
    QPoint origin;
    // Adds each element's offset on the way up the parent chain and stops at index 0, the canvas,
    // whose own x and y are left out.
    for (int i = static_cast<int>(id); i != 0; i = catalogue()[i].parent) {
        origin += QPoint(catalogue()[i].x, catalogue()[i].y);
    }
    return origin;
}

int zoomedEdge(int deskEdge, qreal zoom) {
    // Rounds halves up: 4.5 becomes 5, and -2.5 becomes -2.
    return static_cast<int>(std::floor(deskEdge * zoom + 0.5));
}

}  // namespace

QRect zoomedPlace(ElementId id, QSize deskSize, qreal zoom) {
    const ElementSpec& row = elementRow(id);
    if (zoom == 1.0) return QRect(QPoint(row.x, row.y), deskSize);
    const QPoint at = deskOrigin(id);
    // The parent's desk origin; the canvas is placed relative to nothing.
    const QPoint parent = id == ElementId::Canvas ? QPoint() : at - QPoint(row.x, row.y);
    const int left = zoomedEdge(at.x(), zoom), top = zoomedEdge(at.y(), zoom);
    const int right = zoomedEdge(at.x() + deskSize.width(), zoom);
    const int bottom = zoomedEdge(at.y() + deskSize.height(), zoom);
    // Width and height are differences of rounded edges, not rounded sizes. At x 3 with width 5
    // and zoom 1.5, left is 5 (4.5 rounded), right is 12, and the width is 7, though 5 × 1.5 is
    // 7.5.
    return QRect(left - zoomedEdge(parent.x(), zoom), top - zoomedEdge(parent.y(), zoom),
                 right - left, bottom - top);
}

QWidget* createElementWidget(ElementId id, const DeskModel& model, const DisplayClock& clock,
                             QWidget* parent) {
    installElementAccessibility();
    switch (elementRow(id).kind) {
        case ElementKind::Canvas:
            return new CanvasWidget(id, model, parent);
        case ElementKind::Panel:
            return new PanelWidget(id, model, parent);
        case ElementKind::GradPanel:
            return new GradPanelWidget(id, model, parent);
        case ElementKind::Tile:
            return new TileWidget(id, model, parent);
        case ElementKind::Lamp:
        case ElementKind::BarLamp:
            return new LampWidget(id, model, clock, parent);
        case ElementKind::Button:
            return new HemisphereButton(id, model, parent);
        case ElementKind::PointButton:
            return new PointButton(id, model, parent);
        case ElementKind::Counter:
            return new CounterWidget(id, model, parent);
        case ElementKind::Label:
            return new LabelWidget(id, model, parent);
        case ElementKind::Label3D:
            return new Label3DWidget(id, model, parent);
        case ElementKind::SealBar:
            return new SealBarWidget(id, model, parent);
        case ElementKind::ArrowButton:
            return new ArrowButton(id, model, parent);
        case ElementKind::BoxLabel:
            return new BoxLabelWidget(id, model, parent);
        case ElementKind::Triangle:
            return new TriangleWidget(id, model, parent);
        case ElementKind::Shape:
            return new ShapeWidget(id, model, parent);
        case ElementKind::Clock:
            return new ClockWidget(id, model, clock, parent);
        case ElementKind::ToggleButton:
            return new ToggleButton(id, model, parent);
        case ElementKind::PushButton:
            return new PushButton(id, model, parent);
    }
    // Reached only for a kind the switch does not list; the caller then gets null.
    return nullptr;
}

}  // namespace zormia
