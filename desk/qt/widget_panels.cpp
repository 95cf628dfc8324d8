/*
 * Paints the desk's flat elements from their catalogue rows and model state: the canvas
 * background, plain panels, gradient panels and outlined rectangles. Constructors whose widget
 * covers its whole area mark it opaque before setUp() places and names it. The panel and shape
 * painters first scale the painter to desk pixels, so fills, bevels and outlines are laid out at
 * the element's 100 % size and stretched over the zoomed widget. The gradient panel alone keeps a
 * drawn pixmap and copies from it the part each paint event asks for.
 */
#include "desk/qt/widget_panels.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

namespace zormia {

CanvasWidget::CanvasWidget(ElementId id, const DeskModel& model, QWidget* parent)
    : QWidget(parent), ElementWidget(id, model) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setUp(this);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Only the exposed rectangle is filled; a row without a colour falls back to the desk's
    // background.
    p.fillRect(event->rect(), toQColor(row().attrs.colour, toQColor(colour::deskBack)));
}

PanelWidget::PanelWidget(ElementId id, const DeskModel& model, QWidget* parent)
    : QWidget(parent), ElementWidget(id, model) {
    // Opaque only with a colour: a panel without one shows its parent through, so Qt must paint
    // what lies beneath first.
    if (row().attrs.colour != kNoColour) setAttribute(Qt::WA_OpaquePaintEvent);
    setUp(this);
}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInDeskPixels(p);
    const ElementAttrs& a = row().attrs;
    if (a.colour != kNoColour) p.fillRect(deskRect(), toQColor(a.colour));
    drawBevel(p, deskRect(), a.bevel);
}

GradPanelWidget::GradPanelWidget(ElementId id, const DeskModel& model, QWidget* parent)
    : QWidget(parent), ElementWidget(id, model) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setUp(this);
}

void GradPanelWidget::render(qreal ratio) {
    const ElementAttrs& a = row().attrs;
    const QColor start = toQColor(a.colour, Qt::white);
    const QColor end = toQColor(a.colour2, Qt::black);
    // A fresh transparent surface sized in device pixels, drawn on in logical ones.
    surface_ = surfaceFor(size(), ratio);
    QPainter p(&surface_);
    paintInDeskPixels(p);
    const QRect area = deskRect();
    switch (a.shading) {
        case Shading::Down: {
            // From the start colour at the top to the end colour at the bottom.
            QLinearGradient g(0, 0, 0, area.height());
            g.setColorAt(0, start);
            g.setColorAt(1, end);
            p.fillRect(area, g);
            break;
        }
        case Shading::HorzOut: {
            // From the start colour down the middle out to the end colour at the
            // left and right edges.
            QLinearGradient g(0, 0, area.width(), 0);
            g.setColorAt(0, end);
            g.setColorAt(0.5, start);
            g.setColorAt(1, end);
            p.fillRect(area, g);
            break;
        }
        case Shading::None:
            p.fillRect(area, start);
            break;
    }
    drawBevel(p, area, a.bevel);
    const std::string& caption = state().caption;
    if (!caption.empty()) {
        p.setFont(rowFont(a));
        p.setPen(Qt::white);
        p.drawText(area, Qt::AlignCenter, QString::fromStdString(caption));
    }
}

void GradPanelWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const qreal ratio = paintRatio(p);
    // Redrawn only when the kept surface no longer matches: at ratio 1.5 a 100 x 20 widget needs a
    // 150 x 30 pixmap.
    if (!keptLookFits(surface_, size(), ratio)) render(ratio);
    // Only the part to repaint; the source is in the surface's device pixels.
    const QRectF area(event->rect());
    // The exposed rectangle (10, 0, 20, 20) at ratio 1.5 reads the surface's (15, 0, 30, 30).
    p.drawPixmap(area, surface_, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

ShapeWidget::ShapeWidget(ElementId id, const DeskModel& model, QWidget* parent)
    : QWidget(parent), ElementWidget(id, model) {
    setUp(this);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInDeskPixels(p);
    const ElementAttrs& a = row().attrs;
    const int width = deskSize().width(), height = deskSize().height();
    if (a.colour != kNoColour) p.fillRect(deskRect(), toQColor(a.colour));
    if (a.colour2 != kNoColour) {
        const QColor outline = toQColor(a.colour2);
        // The outline goes on after the fill, one pixel along each edge of the desk-sized
        // rectangle, so it covers the fill's border.
        p.fillRect(0, 0, width, 1, outline);
        p.fillRect(0, height - 1, width, 1, outline);
        p.fillRect(0, 0, 1, height, outline);
        p.fillRect(width - 1, 0, 1, height, outline);
    }
}

}  // namespace zormia
