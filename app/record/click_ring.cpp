/*
 * Marks where a click landed, over the window that holds the clicked element. The static show()
 * keeps one ring per top-level window, created on first use, and maps the element into window
 * coordinates. showAt() then covers the window and restarts a half-second timer that hides the
 * ring.
 */
#include "app/record/click_ring.h"

#include <QPainter>

namespace zormia {

ClickRing::ClickRing(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide_.setSingleShot(true);
    hide_.setInterval(500);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

void ClickRing::show(QWidget* element, QPoint local) {
    if (!element) return;
    QWidget* window = element->window();
    // A ring already in this window is reused, so a new click moves it and restarts its timer.
    ClickRing* ring = window->findChild<ClickRing*>(QString(), Qt::FindDirectChildrenOnly);
    if (!ring) ring = new ClickRing(window);
    // Example: an element at (40,10) in its window with local (5,5) puts the dot at (45,15).
    const QPoint origin = element == window ? QPoint() : element->mapTo(window, QPoint());
    ring->showAt(QRect(origin, element->size()), origin + local);
}

void ClickRing::showAt(QRect element, QPoint point) {
    element_ = element;
    point_ = point;
    // The ring takes the parent's whole rect again on each show, so a resized window stays
    // covered.
    setGeometry(parentWidget()->rect());
    raise();
    QWidget::show();
    update();
    hide_.start();
}

void ClickRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int margin = 5;
    // A 5 px margin on each side turns a 20×10 element into a 30×20 ellipse. The wider white pen
    // drawn first leaves a pale edge around the coloured ring.
    const QRectF ring = QRectF(element_).adjusted(-margin, -margin, margin, margin);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 220), 5));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(230, 0, 120), 3));
    p.drawEllipse(ring);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 0, 120));
    p.drawEllipse(QPointF(point_), 3.0, 3.0);
}

}  // namespace zormia
