#include "desk/qt/pul_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTime>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "desk/menus.h"
#include "desk/qt/desk_font.h"
#include "desk/qt/widget_support.h"

namespace zormia {
namespace {

// The zoom steps of the keys and the wheel, in per cent.
constexpr int kZoomSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
// One notch of a mouse wheel.
constexpr int kWheelNotch = 120;

int floorDivide(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return static_cast<int>(quotient);
}

}  // namespace

PulWindow::PulWindow(Pul& desk, DisplayClock clock) : desk_(desk), clock_(std::move(clock)) {
    setObjectName(QStringLiteral("PUL"));
    setWindowTitle(QStringLiteral("Tremix stacji \"ZORMIA\""));
    setFont(deskFont(11));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PULScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    QPalette palette = scroll_->palette();
    palette.setColor(QPalette::Window, QColor(0x83, 0x60, 0x9F));
    scroll_->setPalette(palette);
    scroll_->setBackgroundRole(QPalette::Window);
    scroll_->setAutoFillBackground(true);
    setCentralWidget(scroll_);

    desk_.model().setListener([this](ElementId id) { elementChanged(id); });

    animationTimer_.setSingleShot(true);
    animationTimer_.setTimerType(Qt::PreciseTimer);
    connect(&animationTimer_, &QTimer::timeout, this, &PulWindow::animate);

    // Restored, the window's outer bounds are 435 x 428 at (300, 241); it opens
    // maximised.
    setGeometry(300, 241, 435, 428);
    setWindowState(Qt::WindowMaximized);
}

void PulWindow::build() {
    if (built_) return;
    built_ = true;
    buildMenus();
    buildElements();
    if (zoomPercent_ != 100) layOut(zoomPercent_ / 100.0);
    scroll_->setWidget(canvas());
    buildZoomControls();
}

void PulWindow::prepare() {
    build();
    // At the density of the screen the desk will show on, so that what is made
    // here is what its first paint draws.
    // A strip at a time: a picture of the whole desk would only raise the
    // program's peak memory.
    const qreal ratio = devicePixelRatioF();
    constexpr int kStrip = 66;
    const QSize desk = canvas()->size();
    QImage image(QSize(desk.width(), kStrip) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (int top = 0; top < desk.height(); top += kStrip) {
        canvas()->render(&image, QPoint(0, 0), QRegion(0, top, desk.width(), kStrip));
    }
}

void PulWindow::showEvent(QShowEvent* event) {
    build();
    QMainWindow::showEvent(event);
    startOrStopAnimation();
    // The desk opens maximised. Where no window manager carries that out (a bare
    // X server), the window takes the screen's free area itself: at once when it
    // appears without a frame around it (nobody manages it), or a little later
    // when a window manager framed it but left it at its restored size.
    if (!maximiseChecked_ && windowHandle()) windowHandle()->installEventFilter(this);
    QTimer::singleShot(300, this, [this] {
        const QScreen* screen = this->screen();
        if (!screen || !isVisible() || !(windowState() & Qt::WindowMaximized)) return;
        if (frameGeometry().width() < screen->availableGeometry().width() / 2) {
            setGeometry(screen->availableGeometry());
        }
    });
}

bool PulWindow::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl and the wheel zoom the desk a step a notch, about the pointer.
    if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            wheelTurn_ += wheel->angleDelta().y();
            const int notches = wheelTurn_ / kWheelNotch;
            wheelTurn_ -= notches * kWheelNotch;
            if (notches != 0) zoomStep(notches, wheel->position().toPoint());
            return true;
        }
        wheelTurn_ = 0;
    }
    if (watched == windowHandle() && event->type() == QEvent::Expose && !maximiseChecked_ &&
        windowHandle()->isExposed()) {
        maximiseChecked_ = true;
        windowHandle()->removeEventFilter(this);
        const QScreen* screen = this->screen();
        // Taken before the expose paints, so that the first paint is at full size.
        if (screen && (windowState() & Qt::WindowMaximized) &&
            windowHandle()->frameMargins().isNull() &&
            frameGeometry().width() < screen->availableGeometry().width() / 2) {
            setGeometry(screen->availableGeometry());
            // The scroll area drops its scroll bars now (a queued call of its
            // own), not after they have been painted once.
            QCoreApplication::sendPostedEvents(scroll_, QEvent::MetaCall);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void PulWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    startOrStopAnimation();
}

void PulWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) startOrStopAnimation();
}

void PulWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    std::vector<std::pair<std::string_view, QMenu*>> submenus;
    auto nameOf = [](std::string_view s) { return QString::fromUtf8(s.data(), s.size()); };
    for (const MenuItemSpec& item : kMainMenu) {
        const QString name = nameOf(item.name);
        const QString caption = nameOf(item.caption).replace(u'&', QStringLiteral("&&"));
        const bool isSubmenu =
            std::any_of(std::begin(kMainMenu), std::end(kMainMenu),
                        [&](const MenuItemSpec& m) { return m.parent == item.name; });
        QAction* action = nullptr;
        if (isSubmenu) {
            QMenu* menu = bar->addMenu(caption);
            menu->setObjectName(name);
            action = menu->menuAction();
            submenus.emplace_back(item.name, menu);
        } else if (item.parent.empty()) {
            action = bar->addAction(caption);
        } else {
            auto parent = std::find_if(submenus.begin(), submenus.end(),
                                       [&](const auto& s) { return s.first == item.parent; });
            action = parent->second->addAction(caption);
        }
        action->setObjectName(name);
        actions_.push_back(action);
        if (!isSubmenu) {
            const std::string itemName(item.name);
            connect(action, &QAction::triggered, this,
                    [this, itemName] { desk_.choose(itemName); });
        }
    }

    popup_ = new QMenu(this);
    popup_->setObjectName(nameOf(kPopupMenuName));
    for (const MenuItemSpec& item : kPopupMenu) {
        QAction* action = popup_->addAction(nameOf(item.caption));
        action->setObjectName(nameOf(item.name));
        actions_.push_back(action);
        const std::string itemName(item.name);
        connect(action, &QAction::triggered, this, [this, itemName] { desk_.choose(itemName); });
    }
}

QAction* PulWindow::menuAction(const QString& name) const {
    for (QAction* action : actions_) {
        if (action->objectName() == name) return action;
    }
    return nullptr;
}

void PulWindow::buildElements() {
    const auto rows = catalogue();
    for (int i = 0; i < kElementCount; ++i) {
        const auto id = static_cast<ElementId>(i);
        QWidget* parent = i == 0 ? nullptr : widgets_[rows[i].parent];
        QWidget* widget = createElementWidget(id, desk_.model(), clock_, parent);
        widgets_[i] = widget;
        views_[i] = dynamic_cast<ElementView*>(widget);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            connect(button, &QAbstractButton::clicked, this, [this, id] { desk_.click(id); });
        }
        // A widget comes out of createElementWidget() in its element's look: only
        // the lamps that flash from the start are noted here.
        const ElementState& s = desk_.model().state(id);
        if (s.on && s.blink) flashing_.push_back(id);
    }
    // A right click on the Wbl button opens its popup menu at the pointer.
    QWidget* wbl = elementWidget(ElementId::pwbla);
    wbl->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wbl, &QWidget::customContextMenuRequested, this,
            [this, wbl](const QPoint& pos) { popup_->popup(wbl->mapToGlobal(pos)); });
}

void PulWindow::elementChanged(ElementId id) {
    if (!built_) return;  // build() takes the state as it is then
    const int i = static_cast<int>(id);
    if (views_[i]) views_[i]->sync();
    const ElementKind kind = elementRow(id).kind;
    if (kind != ElementKind::Lamp && kind != ElementKind::BarLamp) return;
    const ElementState& s = desk_.model().state(id);
    const auto it = std::find(flashing_.begin(), flashing_.end(), id);
    const bool flashes = s.on && s.blink;
    if (flashes && it == flashing_.end()) {
        flashing_.push_back(id);
        scheduleAnimation();
    } else if (!flashes && it != flashing_.end()) {
        flashing_.erase(it);
        scheduleAnimation();
    }
}

void PulWindow::setAnimated(bool animated) {
    animated_ = animated;
    startOrStopAnimation();
}

bool PulWindow::onScreen() const {
    return animated_ && isVisible() && !isMinimized();
}

// Hidden or minimised, nothing on the desk is seen: the program does not wake
// for it then. Shown again, the desk is repainted whole, lamps in the phase and
// the clock at the time of that moment.
void PulWindow::startOrStopAnimation() {
    if (!onScreen()) {
        cancelWake();
    } else if (!wakePending()) {
        lampsCheckedAt_ = clock_.elapsedMs();  // the window repaints whole as it shows
        scheduleAnimation();
    }
}

namespace {
std::int64_t flashInterval(const ElementState& s) {
    return std::max(1, s.interval);
}
}  // namespace

// What moves on the desk by itself: a flashing lamp changes its look at whole
// multiples of its interval on the display clock, the clock's hands at whole
// seconds of the local time. One timer wakes the program just after the next
// such moment and repaints only what changed then: the lamps whose look turned
// since the last wake, the clock at a new second. On screen the display clock
// is the wall clock, so lamps flashing in whole or half seconds change together
// with the second hand: with lamps flashing the program wakes twice a second.
void PulWindow::scheduleAnimation() {
    if (!onScreen()) {
        cancelWake();
        return;
    }
    const std::int64_t now = clock_.elapsedMs();
    std::int64_t nextFlash = INT64_MAX;
    for (ElementId id : flashing_) {
        const std::int64_t interval = flashInterval(desk_.model().state(id));
        nextFlash = std::min(nextFlash, (now / interval + 1) * interval);
    }
    const QTime time = clock_.localTime ? clock_.localTime() : QTime::currentTime();
    nextSecond_ = now + 1000 - time.msec();
    // A millisecond late rather than early: the look is taken at paint time.
    wakeAfter(static_cast<int>(std::min(nextFlash, nextSecond_) - now + 1));
}

void PulWindow::animate() {
    const std::int64_t now = clock_.elapsedMs();
    for (ElementId id : flashing_) {
        const std::int64_t interval = flashInterval(desk_.model().state(id));
        if (now / interval != lampsCheckedAt_ / interval) elementWidget(id)->update();
    }
    lampsCheckedAt_ = now;
    if (now >= nextSecond_) elementWidget(ElementId::DRClock1)->update();
    scheduleAnimation();
}

// ---- zoom ----------------------------------------------------------------------

void PulWindow::buildZoomControls() {
    // Keys of the window, not entries of its menus: the menus stay as they are.
    const auto bind = [this](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(QKeySequence(QKeySequence::ZoomIn), [this] { zoomStep(1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomStep(1); });
    bind(QKeySequence(QKeySequence::ZoomOut), [this] { zoomStep(-1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoomToActualSize(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_9), [this] { zoomToFit(); });
    scroll_->viewport()->installEventFilter(this);

    // The percentage shown for a second at the top of the view. It lies over the
    // desk without being part of it: clicks go through it to the desk.
    zoomOverlay_ = new QLabel(scroll_);
    zoomOverlay_->setObjectName(QStringLiteral("zoomOverlay"));
    zoomOverlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    zoomOverlay_->setFocusPolicy(Qt::NoFocus);
    zoomOverlay_->setFont(deskFont(16, true));
    zoomOverlay_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 170); border-radius: 6px; "
                       "padding: 6px 14px; }"));
    zoomOverlay_->hide();
    zoomOverlayTimer_.setSingleShot(true);
    zoomOverlayTimer_.setInterval(1000);
    connect(&zoomOverlayTimer_, &QTimer::timeout, zoomOverlay_, &QWidget::hide);
}

void PulWindow::setZoomPercent(int percent) {
    applyZoom(percent, QPoint());
}

void PulWindow::applyZoom(int percent, QPoint anchor) {
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoomPercent_) return;
    const qreal before = zoomPercent_ / 100.0;
    const qreal after = percent / 100.0;
    zoomPercent_ = percent;
    if (built_) {
        QScrollBar* across = scroll_->horizontalScrollBar();
        QScrollBar* down = scroll_->verticalScrollBar();
        const QPointF deskPoint = (QPointF(across->value(), down->value()) + anchor) / before;
        layOut(after);
        // The scroll bars come and go now, so that the view has its new size
        // before it is scrolled.
        QCoreApplication::sendPostedEvents(scroll_, QEvent::MetaCall);
        across->setValue(static_cast<int>(std::lround(deskPoint.x() * after - anchor.x())));
        down->setValue(static_cast<int>(std::lround(deskPoint.y() * after - anchor.y())));
    }
}

// Every element takes its zoomed place; the desk is painted once afterwards,
// not once for every element that moved.
void PulWindow::layOut(qreal zoom) {
    QWidget* desk = canvas();
    const bool updates = desk->updatesEnabled();
    desk->setUpdatesEnabled(false);
    for (ElementView* view : views_) {
        if (view) view->setZoom(zoom);
    }
    desk->setUpdatesEnabled(updates);
}

// In whole numbers: the middle of zoomed pixel q lies at (2q + 1) / 2, which is
// desk pixel floor((2q + 1) * 100 / (2 * percent)); the middle of desk pixel d
// lies on zoomed pixel floor((2d + 1) * percent / 200).
QPoint PulWindow::toDeskPixels(QPoint zoomedLocal) const {
    const auto map = [this](int q) {
        return floorDivide((2 * std::int64_t{q} + 1) * 100, 2 * std::int64_t{zoomPercent_});
    };
    return QPoint(map(zoomedLocal.x()), map(zoomedLocal.y()));
}

QPoint PulWindow::fromDeskPixels(QPoint deskLocal) const {
    const auto map = [this](int d) {
        return floorDivide((2 * std::int64_t{d} + 1) * zoomPercent_, 200);
    };
    return QPoint(map(deskLocal.x()), map(deskLocal.y()));
}

QPoint PulWindow::elementPoint(ElementId id, QPoint deskLocal) const {
    const QPoint zoomed = fromDeskPixels(deskLocal);
    const auto* element = dynamic_cast<const ElementWidget*>(views_[static_cast<int>(id)]);
    const QWidget* widget = elementWidget(id);
    if (!element || !widget || !QRect(QPoint(0, 0), element->deskSize()).contains(deskLocal)) {
        return zoomed;
    }
    return QPoint(std::clamp(zoomed.x(), 0, std::max(0, widget->width() - 1)),
                  std::clamp(zoomed.y(), 0, std::max(0, widget->height() - 1)));
}

QPoint PulWindow::deskPoint(ElementId id, QPoint zoomedLocal) const {
    const QPoint desk = toDeskPixels(zoomedLocal);
    const auto* element = dynamic_cast<const ElementWidget*>(views_[static_cast<int>(id)]);
    const QWidget* widget = elementWidget(id);
    if (!element || !widget || !widget->rect().contains(zoomedLocal)) return desk;
    const QSize size = element->deskSize();
    return QPoint(std::clamp(desk.x(), 0, std::max(0, size.width() - 1)),
                  std::clamp(desk.y(), 0, std::max(0, size.height() - 1)));
}

void PulWindow::zoomStep(int steps, QPoint anchor) {
    int percent = zoomPercent_;
    for (; steps > 0; --steps) {
        const int* next = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), percent);
        if (next != std::end(kZoomSteps)) percent = *next;
    }
    for (; steps < 0; ++steps) {
        const int* next = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), percent);
        if (next != std::begin(kZoomSteps)) percent = *(next - 1);
    }
    applyZoom(percent, anchor);
    showZoom();
}

void PulWindow::zoomToActualSize() {
    applyZoom(100, QPoint());
    showZoom();
}

void PulWindow::zoomToFit() {
    build();
    // The view as it is without scroll bars, and the desk at 100 %.
    const QSize room = scroll_->maximumViewportSize();
    const ElementSpec& desk = elementRow(ElementId::Canvas);
    applyZoom(std::min(room.width() * 100 / desk.width, room.height() * 100 / desk.height),
              QPoint());
    showZoom();
}

void PulWindow::showZoom() {
    emit zoomChosen(zoomPercent_);
    if (!zoomOverlay_) return;
    zoomOverlay_->setText(QLocale(QLocale::Polish).toString(zoomPercent_) + QStringLiteral(" %"));
    zoomOverlay_->adjustSize();
    const QRect view = scroll_->viewport()->geometry();
    zoomOverlay_->move(view.center().x() - zoomOverlay_->width() / 2, view.top() + 12);
    zoomOverlay_->show();
    zoomOverlay_->raise();
    zoomOverlayTimer_.start();
}

void PulWindow::bringIntoView(const QWidget* element, QPoint local) {
    if (!built_ || !canvas()->isAncestorOf(element)) return;
    QCoreApplication::sendPostedEvents(scroll_, QEvent::MetaCall);
    const QPoint at = element->mapTo(canvas(), local);
    scroll_->ensureVisible(at.x(), at.y(), 8, 8);
}

}  // namespace zormia
