/*
 * Builds the replay's control window, which stays above the desk, and turns the trainee's clicks,
 * speed choices and slider moves into signals. The replay drives the window back through setTotal,
 * setPosition, setPlaying, setSpeed, setFinished and setStatus. The slider counts desk
 * milliseconds from 0 to the total. The updating_ flag marks moves made by those setters, so that
 * only the trainee's own moves emit jumpRequested. A drag only updates the time label until
 * release, and setPosition leaves a held slider alone, so replay ticks never fight the trainee's
 * hand.
 */
#include "app/record/replay_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/record/replay_script.h"

namespace zormia {
namespace {

// A click on the slider's groove jumps there, not a page toward it.
class JumpToClickStyle : public QProxyStyle {
  public:
    // Only the absolute-set hint changes: it returns the left button, so a left click on the
    // groove puts the handle straight at that point. Every other hint comes from the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

ReplayWindow::ReplayWindow() {
    setObjectName(QStringLiteral("Odtwarzanie"));
    setWindowTitle(QStringLiteral("Odtwarzanie"));
    // Qt::Window makes this parentless widget a top-level window, and the other flags keep it
    // above the desk with only a title and a close button.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    play_ = new QPushButton(QStringLiteral("Odtwarzaj"), this);
    play_->setObjectName(QStringLiteral("play"));
    connect(play_, &QPushButton::clicked, this, &ReplayWindow::playPauseClicked);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(play_);
    speedRow->addSpacing(12);
    speedRow->addWidget(new QLabel(QStringLiteral("Prędkość:"), this));
    speeds_ = new QButtonGroup(this);
    speeds_->setExclusive(true);
    // Each button's id in the group is its speed, so idClicked hands speedChosen the multiplier
    // itself, and setSpeed finds the button by the same number.
    for (const int speed : kSpeeds) {
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("%1×").arg(speed));
        button->setObjectName(QStringLiteral("speed%1").arg(speed));
        button->setCheckable(true);
        button->setToolTip(
            QStringLiteral("Odtwarzanie %1 razy szybciej niż w rzeczywistości").arg(speed));
        // The 1× button gets its own tooltip in place of the general one set just above.
        if (speed == 1) button->setToolTip(QStringLiteral("Odtwarzanie w rzeczywistym tempie"));
        speeds_->addButton(button, speed);
        speedRow->addWidget(button);
    }
    speedRow->addStretch();
    connect(speeds_, &QButtonGroup::idClicked, this, &ReplayWindow::speedChosen);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("position"));
    auto* style = new JumpToClickStyle;
    // The style is parented to the window so that it is deleted with it, since setStyle does not
    // take ownership of the style.
    style->setParent(this);
    slider_->setStyle(style);
    slider_->setMinimumWidth(320);
    // The units are milliseconds: the arrow keys move one second and Page Up or Page Down move
    // ten.
    slider_->setSingleStep(1000);
    slider_->setPageStep(10000);
    slider_->setToolTip(QStringLiteral("Przesuń, aby przejść do dowolnej chwili nagrania"));
    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("time"));
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(slider_, 1);
    timeRow->addWidget(time_);
    // Dragging shows the moment under the slider; letting go jumps there.
    connect(slider_, &QSlider::sliderMoved, this, [this](int ms) { showTime(ms); });
    // A drag ends here with one jump to the released value, since valueChanged below ignores
    // changes while the handle is down.
    connect(slider_, &QSlider::sliderReleased, this,
            [this] { emit jumpRequested(slider_->value()); });
    connect(slider_, &QSlider::valueChanged, this, [this](int ms) {
        // Changes made by keys or the wheel jump at once. Changes made by setTotal or setPosition
        // carry updating_ and are ignored.
        if (!updating_ && !slider_->isSliderDown()) emit jumpRequested(ms);
    });

    takeOver_ = new QPushButton(QStringLiteral("Przejmij"), this);
    takeOver_->setObjectName(QStringLiteral("takeOver"));
    takeOver_->setToolTip(
        QStringLiteral("Zatrzymaj odtwarzanie i pracuj dalej na pulpicie od tej chwili"));
    connect(takeOver_, &QPushButton::clicked, this, &ReplayWindow::takeOverClicked);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(takeOver_);
    lastRow->addWidget(status_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(speedRow);
    layout->addLayout(timeRow);
    layout->addLayout(lastRow);

    // Starts at 1×, with an empty total and paused, so the label, the button and the checked speed
    // agree before the replay sets anything.
    setSpeed(1);
    setTotal(0);
    setPlaying(false);
}

void ReplayWindow::setTotal(std::int64_t ms) {
    total_ = ms;
    // setRange can clamp the current value and emit valueChanged, and updating_ keeps that from
    // becoming a jump.
    updating_ = true;
    // QSlider holds an int, so a total beyond INT32_MAX milliseconds (about 24.8 days) pins the
    // range there.
    slider_->setRange(0, static_cast<int>(std::min<std::int64_t>(ms, INT32_MAX)));
    updating_ = false;
    showTime(slider_->value());
}

void ReplayWindow::setPosition(std::int64_t ms) {
    if (slider_->isSliderDown()) return;  // the trainee holds it
    updating_ = true;
    slider_->setValue(static_cast<int>(std::min<std::int64_t>(ms, INT32_MAX)));
    updating_ = false;
    // The label shows the full 64-bit time even where the slider's value was capped.
    showTime(ms);
}

void ReplayWindow::showTime(std::int64_t ms) {
    // Example: 75030 ms over a 90000 ms total reads "01:15 / 01:30" in the mm:ss form.
    time_->setText(minutesAndSeconds(ms) + QStringLiteral(" / ") + minutesAndSeconds(total_));
}

void ReplayWindow::setPlaying(bool playing) {
    play_->setText(playing ? QStringLiteral("Wstrzymaj") : QStringLiteral("Odtwarzaj"));
    play_->setToolTip(playing ? QStringLiteral("Wstrzymaj odtwarzanie")
                              : QStringLiteral("Odtwarzaj nagranie od tej chwili"));
}

void ReplayWindow::setSpeed(int speed) {
    // A speed outside kSpeeds has no button, so the checked one stays as it is.
    if (QAbstractButton* button = speeds_->button(speed)) button->setChecked(true);
}

void ReplayWindow::setFinished(bool finished) {
    // Only the play button is disabled at the end; the slider and Przejmij stay usable.
    play_->setEnabled(!finished);
}

void ReplayWindow::setStatus(const QString& text) {
    status_->setText(text);
}

QString ReplayWindow::status() const {
    return status_->text();
}

QPoint ReplayWindow::sliderEnd() const {
    // This is a point two pixels in from the slider's right edge at half its height, mapped into
    // the window's coordinates.
    return slider_->mapTo(this, QPoint(slider_->width() - 2, slider_->height() / 2));
}

void ReplayWindow::closeEvent(QCloseEvent* event) {
    // Accepting lets the window close, and the owner learns of the close only through closed.
    event->accept();
    emit closed();
}

}  // namespace zormia
