#include "desk/qt/widget_labels.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "desk/catalogue.h"

namespace zormia {
namespace {

constexpr int kMostCondensed = 80;  // per cent of the type's normal width

// Flags for a label's text: wrapped and centred where the row asks, else one
// line from the top left.
int textFlags(const ElementAttrs& a) {
    return a.centred ? Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap
                     : Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

LabelWidget::LabelWidget(ElementId id, const DeskModel& model, QWidget* parent, QSize margin)
    : QWidget(parent), ElementWidget(id, model), margin_(margin) {
    setFont(rowFont(row().attrs));
    setUp(this);
}

namespace {

// The room a line of text takes in `type`: its advance, or as far as its last
// letter's ink reaches where that is further (the stem of a "b" or "D" can
// stand a pixel past the advance), and the type's full height, so that no
// letter is cut at its right edge or below its baseline.
QSize textSize(const QFont& type, const QString& text) {
    const QFontMetrics metrics(type);
    const int width =
        std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
    return QSize(width, metrics.height());
}

}  // namespace

bool LabelWidget::takeLook() {
    const QString text = QString::fromStdString(state().caption);
    if (text == text_) return false;
    text_ = text;
    const ElementSpec& r = row();
    if (r.width == 0 || r.height == 0) {
        // The desk's own type is narrower than its stand-in: a text that would run
        // out of its panel on the right is set a little condensed instead. The
        // size is in the desk's own pixels; the zoom scales it with the rest.
        QFont type = rowFont(r.attrs);
        QSize size = textSize(type, text_) + margin_;
        const int room = catalogue()[r.parent].width - r.x;
        if (r.width == 0 && size.width() > room && room > 0) {
            type.setStretch(std::max(kMostCondensed, room * 100 / size.width()));
            size = textSize(type, text_) + margin_;
        }
        setFont(type);
        setDeskSize(
            QSize(r.width != 0 ? r.width : size.width(), r.height != 0 ? r.height : size.height()));
    }
    return true;
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInDeskPixels(p);
    const ElementAttrs& a = row().attrs;
    if (a.colour2 != kNoColour) p.fillRect(deskRect(), toQColor(a.colour2));
    p.setPen(toQColor(a.colour, Qt::black));
    p.drawText(deskRect(), textFlags(a), text_);
}

Label3DWidget::Label3DWidget(ElementId id, const DeskModel& model, QWidget* parent)
    : LabelWidget(id, model, parent, QSize(1, 1)) {}

void Label3DWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInDeskPixels(p);
    const ElementAttrs& a = row().attrs;
    if (a.colour2 != kNoColour) p.fillRect(deskRect(), toQColor(a.colour2));
    const int flags = textFlags(a);
    const QRect textRect = deskRect().adjusted(1, 1, 0, 0);
    p.setPen(kBevelHighlight);
    p.drawText(textRect.translated(-1, -1), flags, text_);
    p.setPen(toQColor(a.colour, Qt::black));
    p.drawText(textRect, flags, text_);
}

SealBarWidget::SealBarWidget(ElementId id, const DeskModel& model, QWidget* parent)
    : QWidget(parent), ElementWidget(id, model) {
    setFont(rowFont(row().attrs));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setUp(this);
}

void SealBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInDeskPixels(p);
    const ElementAttrs& a = row().attrs;
    p.fillRect(deskRect(), toQColor(a.colour2, Qt::black));
    p.setPen(toQColor(a.colour, Qt::black));
    p.drawText(deskRect(), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(state().caption));
}

BoxLabelWidget::BoxLabelWidget(ElementId id, const DeskModel& model, QWidget* parent)
    : QWidget(parent), ElementWidget(id, model) {
    setFont(rowFont(row().attrs));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setUp(this);
}

bool BoxLabelWidget::takeLook() {
    const QString text = QString::fromStdString(state().caption);
    if (text == text_) return false;
    text_ = text;
    return true;
}

void BoxLabelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInDeskPixels(p);
    p.fillRect(deskRect(), Qt::black);
    p.fillRect(deskRect().adjusted(2, 2, -2, -2), Qt::white);
    p.setPen(Qt::black);
    p.drawText(deskRect(), Qt::AlignCenter, text_);
}

}  // namespace zormia
