/*
 * Paints the desk's analogue clock. The border, face and 60 scale marks are drawn once into face_
 * and redrawn only when the widget's size or pixel ratio changes. Each paint copies that face and
 * then draws the time text and the three hands over it. All of these come from one shownTime()
 * read.
 */
#include "desk/qt/widget_clock.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace zormia {
namespace {
const QColor kScale{255, 255, 255};
const QColor kHands{255, 255, 0};
const QColor kSecondHand{255, 0, 0};
const QColor kText{255, 255, 255};
constexpr int kTextPx = 11;
}  // namespace

ClockWidget::ClockWidget(ElementId id, const DeskModel& model, const DisplayClock& clock,
                         QWidget* parent)
    : QWidget(parent), ElementWidget(id, model), clock_(clock) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setUp(this);
}

QTime ClockWidget::shownTime() const {
    // Uses the display clock's localTime when one is set, else the system time. Rebuilding the
    // QTime drops the milliseconds, so the text and the hands move in whole seconds.
    const QTime t = clock_.localTime ? clock_.localTime() : QTime::currentTime();
    return QTime(t.hour(), t.minute(), t.second());
}

void ClockWidget::renderFace(qreal ratio) {
    face_ = surfaceFor(size(), ratio);
    QPainter p(&face_);
    paintInDeskPixels(p);
    const int width = deskSize().width(), height = deskSize().height();
    p.fillRect(deskRect(), toQColor(row().attrs.colour, toQColor(colour::navy)));
    drawBevel(p, deskRect(), Bevel::Lowered);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width / 2.0, height / 2.0);
    // Leaves 3 pixels inside the smaller side for the bevel; a 60×60 clock gets radius 27.
    const double radius = std::min(width, height) / 2.0 - 3;
    // Each mark starts at twelve o'clock, and the painter then turns 6 degrees. Every fifth mark
    // is an hour mark: longer (4.5 against 2) and thicker.
    for (int i = 0; i < 60; ++i) {
        const bool hour = i % 5 == 0;
        p.setPen(QPen(kScale, hour ? 1.6 : 0.8));
        p.drawLine(QPointF(0, -radius), QPointF(0, -radius + (hour ? 4.5 : 2)));
        p.rotate(6.0);
    }
}

void ClockWidget::paintEvent(QPaintEvent*) {
    const QTime t = shownTime();
    QPainter p(this);
    const qreal ratio = paintRatio(p);
    if (!keptLookFits(face_, size(), ratio)) renderFace(ratio);
    p.drawPixmap(0, 0, face_);

    // The time as text in the lower half of the face, under the hands.
    paintInDeskPixels(p);
    const int width = deskSize().width(), height = deskSize().height();
    p.setFont(deskFont(kTextPx, false));
    p.setPen(kText);
    // The text band starts at 58 % of the height; at a height of 60, y is 34 and the band is 15
    // high.
    const QRect textRect(0, height * 58 / 100, width, kTextPx + 4);
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, t.toString(QStringLiteral("HH:mm:ss")));

    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width / 2.0, height / 2.0);
    const double radius = std::min(width, height) / 2.0 - 3;
    const auto hand = [&](double degrees, double length, double halfWidth, const QColor& colour) {
        p.save();
        p.rotate(degrees);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // A kite from 2 pixels below the centre out to the tip at −length, closing 3.5 pixels
        // below the centre.
        const QPointF shape[] = {{-halfWidth, 2}, {0, -length}, {halfWidth, 2}, {0, 3.5}};
        p.drawConvexPolygon(shape, 4);
        p.restore();
    };
    // Worked example at 3:30:00: the hour hand is at 30×(3+0.5) = 105 degrees and the minute hand
    // at 6×30 = 180. The second hand steps 6 degrees per second.
    hand(30.0 * (t.hour() % 12 + t.minute() / 60.0), radius * 0.55, 2.2, kHands);
    hand(6.0 * (t.minute() + t.second() / 60.0), radius * 0.85, 1.7, kHands);
    p.save();
    p.rotate(6.0 * t.second());
    p.setPen(QPen(kSecondHand, 1.0));
    p.drawLine(QPointF(0, 5), QPointF(0, -radius * 0.92));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(kHands);
    // The hub is drawn last, over the roots of the hands.
    p.drawEllipse(QPointF(0, 0), 1.8, 1.8);
}

}  // namespace zormia
