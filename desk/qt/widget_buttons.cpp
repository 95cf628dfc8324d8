/*
 * Paints the desk's button elements: hemisphere, point, arrow, toggle and push buttons. Each
 * widget draws through paintInDeskPixels(), in the desk's own pixels, so the zoom scales the
 * drawing. Where a takeLook() override exists, it copies the caption or down state from the desk's
 * state into the widget and returns false when nothing shown has changed. The pressed look comes
 * from QAbstractButton::isDown(). The toggle is also drawn sunk while the desk's state holds it
 * down. The hemisphere keeps one pixmap per look and redraws it only when it no longer fits the
 * widget's size and pixel ratio.
 */
#include "desk/qt/widget_buttons.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

namespace zormia {
namespace {

// Colour of the outermost line on the bottom and right of a raised button, outside its bevel.
const QColor kButtonDarkEdge{64, 64, 64};

// The Windows-style 2-pixel edge of a square button: raised while up, sunken
// while pressed.
void drawButtonEdge(QPainter& p, const QRect& r, bool pressed) {
    // Pressed: two nested lowered bevels give the 2-pixel sunken edge.
    if (pressed) {
        drawBevel(p, r, Bevel::Lowered);
        drawBevel(p, r.adjusted(1, 1, -1, -1), Bevel::Lowered);
    } else {
        // Up: first a dark 1-pixel line along the bottom and right. The raised bevel then goes one
        // pixel short on those sides, so the dark line stays outside it.
        p.fillRect(r.left(), r.bottom(), r.width(), 1, kButtonDarkEdge);
        p.fillRect(r.right(), r.top(), 1, r.height(), kButtonDarkEdge);
        drawBevel(p, r.adjusted(0, 0, -1, -1), Bevel::Raised);
    }
}

QString captionOf(const ElementState& s) {
    return QString::fromStdString(s.caption);
}

}  // namespace

// ---- HemisphereButton ------------------------------------------------------------

HemisphereButton::HemisphereButton(ElementId id, const DeskModel& model, QWidget* parent)
    : QAbstractButton(parent), ElementWidget(id, model) {
    // With no focus, a click on the button does not take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setUp(this);
}

// Draws one look at the given pixel ratio. Up and down differ only in the dome's offset and in
// where its light spot sits.
QPixmap HemisphereButton::render(bool pressed, qreal ratio) const {
    const ElementAttrs& a = row().attrs;
    const QColor bright = toQColor(a.colour, Qt::white);
    const QColor dark = toQColor(a.colour2, Qt::black);
    QPixmap pixmap = surfaceFor(size(), ratio);
    QPainter p(&pixmap);
    paintInDeskPixels(p);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that 1-pixel arcs fall on pixel centres.
    const QRectF outer = QRectF(deskRect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // The lowered bevel: shadow on the upper-left half, highlight on the lower right.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBevelShadow, 1.0));
    // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. 45..225
    // degrees is the upper-left half; 225..405 is the lower right.
    p.drawArc(outer, 45 * 16, 180 * 16);
    p.setPen(QPen(kBevelHighlight, 1.0));
    p.drawArc(outer, 225 * 16, 180 * 16);

    // The dome: its light comes from the upper left; pressed, the light spot
    // moves towards the middle and the whole dome sinks by a pixel.
    const QRectF dome =
        QRectF(deskRect()).adjusted(1, 1, -1, -1).translated(pressed ? 0.5 : 0, pressed ? 0.5 : 0);
    // Worked example for a 22×22 button. Up: the dome is (1,1,20,20), the light centre is at
    // 1+20×0.32 = 7.4 on both axes, and the gradient radius is 16. Pressed: the dome moves to
    // (1.5,1.5), the centre to 10.5, and the radius shrinks to 14.
    const double spot = pressed ? 0.45 : 0.32;
    const QPointF centre(dome.left() + dome.width() * spot, dome.top() + dome.height() * spot);
    QRadialGradient shade(centre, std::max(dome.width(), dome.height()) * (pressed ? 0.7 : 0.8));
    shade.setColorAt(0.0, bright);
    shade.setColorAt(1.0, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(dome);
    return pixmap;
}

void HemisphereButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal ratio = paintRatio(p);
    // A reference to the kept look, so the render below is stored in the member. Later paints
    // reuse it until the size or the ratio changes.
    QPixmap& look = isDown() ? down_ : up_;
    if (!keptLookFits(look, size(), ratio)) look = render(isDown(), ratio);
    p.drawPixmap(0, 0, look);
}

// ---- PointButton -----------------------------------------------------------------

PointButton::PointButton(ElementId id, const DeskModel& model, QWidget* parent)
    : QAbstractButton(parent), ElementWidget(id, model) {
    setFocusPolicy(Qt::NoFocus);
    setFont(rowFont(row().attrs));
    setUp(this);
}

// Returns false when the caption is unchanged; otherwise it stores the new text.
bool PointButton::takeLook() {
    const QString caption = captionOf(state());
    if (caption == text()) return false;
    setText(caption);
    return true;
}

void PointButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInDeskPixels(p);
    const bool pressed = isDown();
    p.fillRect(deskRect(), kButtonFace);
    drawButtonEdge(p, deskRect(), pressed);
    p.setPen(Qt::black);
    // Pressed, the text moves one pixel down and right, in step with the sunken edge.
    p.drawText(deskRect().translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, text());
}

// ---- ArrowButton -----------------------------------------------------------------

ArrowButton::ArrowButton(ElementId id, const DeskModel& model, QWidget* parent)
    : QAbstractButton(parent), ElementWidget(id, model) {
    setFocusPolicy(Qt::NoFocus);
    setUp(this);
}

void ArrowButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInDeskPixels(p);
    p.setRenderHint(QPainter::Antialiasing);
    // Worked example for a 20×10 arrow. mid is 5 and shaft is 2, so the shaft runs from y 3 to 7.
    // The head starts at x 9, spans y 1 to 9 and ends in its tip at (19,5).
    const double w = deskSize().width(), h = deskSize().height();
    const double mid = h / 2;
    const double shaft = h / 5;  // half the shaft's height
    const double headStart = w * 0.45;
    // Pointing right; mirrored for an arrow pointing left.
    QPainterPath arrow;
    arrow.moveTo(1, mid - shaft);
    arrow.lineTo(headStart, mid - shaft);
    arrow.lineTo(headStart, 1);
    arrow.lineTo(w - 1, mid);
    arrow.lineTo(headStart, h - 1);
    arrow.lineTo(headStart, mid + shaft);
    arrow.lineTo(1, mid + shaft);
    arrow.closeSubpath();
    // translate(w,0) followed by scale(-1,1) maps x to w−x, so the tip drawn at w−1 lands at x 1.
    if (row().attrs.direction == Direction::Left) {
        p.translate(w, 0);
        p.scale(-1, 1);
    }
    if (isDown()) p.translate(1, 1);
    // The outline is the fill colour at half brightness (darker(200)). Teal is the fallback passed
    // to toQColor for a row without a colour.
    p.setPen(QPen(toQColor(row().attrs.colour, toQColor(colour::teal)).darker(200), 1.0));
    p.setBrush(toQColor(row().attrs.colour, toQColor(colour::teal)));
    p.drawPath(arrow);
}

// ---- ToggleButton ----------------------------------------------------------------

ToggleButton::ToggleButton(ElementId id, const DeskModel& model, QWidget* parent)
    : QAbstractButton(parent), ElementWidget(id, model) {
    setFocusPolicy(Qt::NoFocus);
    setFont(rowFont(row().attrs));
    setAttribute(Qt::WA_Hover);  // a flat button shows its edge under the pointer
    setUp(this);
}

// Returns true when the caption or the kept down state changed. Only a change of the down state
// sends an accessibility event, marking the checked state as changed.
bool ToggleButton::takeLook() {
    const ElementState& s = state();
    const QString caption = captionOf(s);
    if (caption == text() && s.down == shownDown_) return false;
    setText(caption);
    if (s.down != shownDown_) {
        shownDown_ = s.down;
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent event(this, checked);
        QAccessible::updateAccessibility(&event);
    }
    return true;
}

void ToggleButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInDeskPixels(p);
    const QRect area = deskRect();
    // Sunk while the desk's state holds the button down or while the mouse presses it. A
    // translucent white wash over the parent marks it. Only a button that is not sunk shows the
    // raised bevel under the pointer.
    const bool sunk = shownDown_ || isDown();
    if (sunk) {
        p.fillRect(area, QColor(255, 255, 255, 110));
        drawBevel(p, area, Bevel::Lowered);
    } else if (underMouse()) {
        drawBevel(p, area, Bevel::Raised);
    }
    p.setPen(Qt::black);
    p.drawText(area.translated(sunk ? 1 : 0, sunk ? 1 : 0), Qt::AlignCenter, text());
}

// ---- PushButton ------------------------------------------------------------------

PushButton::PushButton(ElementId id, const DeskModel& model, QWidget* parent)
    : QPushButton(parent), ElementWidget(id, model) {
    setFont(rowFont(row().attrs));
    setUp(this);
}

// QStylePainter draws at the widget's real size, not in desk pixels, so the caption's pixel size
// is scaled by hand. For example, fontPx 12 at zoom 1.5 gives 18; the max keeps the size at least
// 1.
void PushButton::setZoom(qreal zoom) {
    ElementWidget::setZoom(zoom);
    QFont type = rowFont(row().attrs);
    type.setPixelSize(std::max(1, static_cast<int>(std::lround(row().attrs.fontPx * zoom))));
    setFont(type);
}

void PushButton::paintEvent(QPaintEvent*) {
    // The style's look of an enabled button, whether or not this one is.
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Forcing State_Enabled, together with choosing the Active or Inactive colour group, keeps a
    // disabled button from taking the style's disabled look.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    p.drawControl(QStyle::CE_PushButton, option);
}

bool PushButton::takeLook() {
    const QString caption = captionOf(state());
    if (caption == text()) return false;
    setText(caption);
    return true;
}

}  // namespace zormia
