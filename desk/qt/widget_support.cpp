#include "desk/qt/widget_support.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>

#include "desk/qt/accessibility.h"

namespace zormia {

void drawBevel(QPainter& p, const QRect& r, Bevel bevel) {
    if (bevel == Bevel::None || r.width() < 2 || r.height() < 2) return;
    const QColor& topLeft = bevel == Bevel::Raised ? kBevelHighlight : kBevelShadow;
    const QColor& bottomRight = bevel == Bevel::Raised ? kBevelShadow : kBevelHighlight;
    // One-pixel rectangles rather than lines: exact pixels whatever the pen.
    p.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    p.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    p.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

qreal paintRatio(const QPainter& p) {
    // The engine's device is the one painted on: the screen's backing store, or
    // the image of QWidget::render() (p.device() would name the widget itself).
    if (const QPaintEngine* engine = p.paintEngine(); engine && engine->paintDevice()) {
        return engine->paintDevice()->devicePixelRatioF();
    }
    return p.device() ? p.device()->devicePixelRatioF() : 1.0;
}

namespace {
QSize surfacePixels(QSize size, qreal ratio) {
    return QSize(static_cast<int>(std::ceil(size.width() * ratio - 1e-9)),
                 static_cast<int>(std::ceil(size.height() * ratio - 1e-9)));
}
}  // namespace

QPixmap surfaceFor(QSize size, qreal ratio) {
    QPixmap pixmap(surfacePixels(size, ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

bool keptLookFits(const QPixmap& look, QSize size, qreal ratio) {
    return !look.isNull() && look.devicePixelRatio() == ratio &&
           look.size() == surfacePixels(size, ratio);
}

void scaleTo(QPainter& p, QSize from, QSize to) {
    if (from == to || from.isEmpty()) return;
    p.scale(static_cast<qreal>(to.width()) / from.width(),
            static_cast<qreal>(to.height()) / from.height());
}

void ElementWidget::setUp(QWidget* self) {
    self_ = self;
    const ElementSpec& r = row();
    self->setObjectName(QString::fromUtf8(r.name.data(), static_cast<qsizetype>(r.name.size())));
    deskSize_ = QSize(r.width, r.height);
    self->setGeometry(r.x, r.y, r.width, r.height);
    if (!r.attrs.hint.empty()) {
        self->setToolTip(
            QString::fromUtf8(r.attrs.hint.data(), static_cast<qsizetype>(r.attrs.hint.size())));
    }
    takeLook();
    const ElementState& s = state();
    self->setEnabled(s.enabled);
    if (!self->isWindow()) self->setVisible(s.visible);
    updateAccessibleName();
}

void ElementWidget::setZoom(qreal zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    place();
}

void ElementWidget::setDeskSize(QSize size) {
    if (size == deskSize_) return;
    deskSize_ = size;
    place();
}

void ElementWidget::place() {
    if (!self_) return;  // not set up yet
    const QRect place = zoomedPlace(id_, deskSize_, zoom_);
    if (id_ == ElementId::Canvas) {
        self_->resize(place.size());
    } else {
        self_->setGeometry(place);
    }
}

void ElementWidget::paintInDeskPixels(QPainter& p) const {
    scaleTo(p, deskSize_, self_->size());
}

void ElementWidget::updateAccessibleName() {
    renameElement(self_, id_, state());
}

void ElementWidget::sync() {
    const ElementState& s = state();
    // Only the widget's own flags: a widget under a hidden parent is not visible,
    // yet it is not hidden itself and shows again with its parent. A window (the
    // canvas before the desk window takes it in) is its owner's to show.
    if (!self_->isWindow() && self_->isHidden() == s.visible) self_->setVisible(s.visible);
    if (self_->testAttribute(Qt::WA_Disabled) == s.enabled) self_->setEnabled(s.enabled);
    if (takeLook()) self_->update();
    updateAccessibleName();
}

}  // namespace zormia
