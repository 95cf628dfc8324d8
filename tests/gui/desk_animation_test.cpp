// The desk window on screen: what moves by itself (flashing lamps, the clock) is
// repainted alone, and nothing wakes the program while the desk is hidden or
// minimised. In a script nothing is repainted until a picture is taken. Time is
// the test's own: nothing here waits on the wall clock.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTime>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>
#include <optional>

#include "app/program.h"
#include "desk/pul.h"
#include "desk/qt/pul_window.h"

namespace zormia {
namespace {

// Gathers what the desk window's widgets paint, in the window's coordinates.
class Watcher : public QObject {
  public:
    explicit Watcher(QWidget* window) : window_(window) {}
    QRegion painted;
    std::map<const QWidget*, int> paints;  // paint events by widget

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == window_) {
                ++paints[widget];
                painted += static_cast<QPaintEvent*>(event)->region().translated(
                    widget->mapTo(window_, QPoint(0, 0)));
            }
        }
        return false;
    }

  private:
    QWidget* window_;
};

// The desk window on a display clock the test moves: a wake-up the window asks
// for is noted, not timed, and comes when the test moves the clock to it, so that
// a busy machine cannot delay one.
class SteppedDeskWindow : public PulWindow {
  public:
    SteppedDeskWindow(Pul& desk, DisplayClock clock, const std::int64_t& now)
        : PulWindow(desk, std::move(clock)), now_(now) {}

    std::optional<std::int64_t> due;  // on the display clock
    int wakes = 0;

    void wake() {
        due.reset();
        ++wakes;
        animate();
    }

  protected:
    void wakeAfter(int ms) override { due = now_ + ms; }
    void cancelWake() override { due.reset(); }
    bool wakePending() const override { return due.has_value(); }

  private:
    const std::int64_t& now_;
};

class DeskOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.build();
        window_.setAnimated(true);
        show([this] { window_.show(); });
        // A request on the line block: the direction lamps at both ends flash.
        desk_.click(ElementId::pwbla);
        ASSERT_TRUE(desk_.ALed44.blink() && desk_.ALed52.blink());
        QApplication::processEvents();  // the click's own repaint
        qApp->installEventFilter(&watcher_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&watcher_);
        desk_.model().setListener({});
    }

    // Shows the window and lets it be painted whole.
    void show(const std::function<void()>& how) {
        how();
        QApplication::processEvents();
        ASSERT_TRUE(window_.windowHandle() && window_.windowHandle()->isExposed());
        QApplication::processEvents();
    }
    // Moves the clock on by `ms`, delivering each wake-up due on the way at its
    // moment, with the repaints it asks for.
    void advance(std::int64_t ms) {
        const std::int64_t end = now_ + ms;
        while (window_.due && *window_.due <= end) {
            now_ = *window_.due;
            window_.wake();
            QApplication::processEvents();
        }
        now_ = end;
    }

    QRect place(ElementId id) {
        QWidget* w = window_.elementWidget(id);
        return QRect(w->mapTo(&window_, QPoint(0, 0)), w->size());
    }
    void restartCounting() {
        window_.wakes = 0;
        watcher_.painted = QRegion();
        watcher_.paints.clear();
    }
    int paints(ElementId id) { return watcher_.paints[window_.elementWidget(id)]; }

    TimerService timers_;
    Pul desk_{timers_, nullptr};
    // The local time's seconds turn 300 ms before the display clock's.
    std::int64_t now_ = 0;
    DisplayClock clock_{[this] { return now_; },
                        [this] { return QTime(10, 0, 0, 300).addMSecs(static_cast<int>(now_)); }};
    SteppedDeskWindow window_{desk_, clock_, now_};
    Watcher watcher_{&window_};
};

TEST_F(DeskOnScreen, OnlyTheFlashingLampsAndTheClockAreRepainted) {
    restartCounting();
    advance(1100);                // two flashes and one second of the clock
    EXPECT_EQ(window_.wakes, 3);  // the flashes at 500 and 1000 ms, the second at 700 ms
    const QRegion lamps = QRegion(place(ElementId::ALed44)) + place(ElementId::ALed52);
    const QRegion moving = lamps + place(ElementId::DRClock1);
    EXPECT_TRUE(watcher_.painted.intersects(place(ElementId::ALed44)));
    EXPECT_TRUE(watcher_.painted.intersects(place(ElementId::ALed52)));
    EXPECT_TRUE(watcher_.painted.intersects(place(ElementId::DRClock1)));
    EXPECT_TRUE((watcher_.painted - moving).isEmpty())
        << "painted beyond the lamps and the clock: "
        << (watcher_.painted - moving).boundingRect().x() << ","
        << (watcher_.painted - moving).boundingRect().y();
}

// Lamps of different intervals flash side by side: each is repainted when its
// own look turns, not whenever a lamp of a shorter interval does.
TEST_F(DeskOnScreen, ALampIsRepaintedOnlyWhenItsOwnPhaseTurns) {
    // The field signal's upper yellow flashes once a second, the direction lamps
    // twice.
    desk_.ALed20.setBlink(true);
    desk_.ALed20.setOn(true);
    QApplication::processEvents();
    restartCounting();
    advance(2100);  // ALed20 turns at 1000 and 2000 ms, ALed44 every 500 ms
    EXPECT_EQ(paints(ElementId::ALed20), 2);
    EXPECT_EQ(paints(ElementId::ALed44), 4);
    EXPECT_EQ(paints(ElementId::DRClock1), 2);
}

TEST_F(DeskOnScreen, NothingWakesTheProgramWhileTheDeskIsHiddenOrMinimised) {
    restartCounting();
    advance(600);
    EXPECT_GT(window_.wakes, 0) << "shown, the lamps flash";

    for (const bool minimise : {false, true}) {
        SCOPED_TRACE(minimise ? "minimised" : "hidden");
        if (minimise) {
            window_.showMinimized();
        } else {
            window_.hide();
        }
        QApplication::processEvents();
        restartCounting();
        EXPECT_FALSE(window_.due) << "a wake-up is pending";
        for (const QTimer* timer : window_.findChildren<QTimer*>()) {
            EXPECT_FALSE(timer->isActive()) << timer->parent()->objectName().toStdString();
        }
        advance(1100);
        EXPECT_EQ(window_.wakes, 0);
        EXPECT_TRUE(watcher_.painted.isEmpty());

        // Shown again, the lamps flash on.
        show([this] { window_.showMaximized(); });
        restartCounting();
        advance(600);
        EXPECT_GT(window_.wakes, 0);
        EXPECT_TRUE(watcher_.painted.intersects(place(ElementId::ALed44)));
    }
}

TEST(ScriptedDesk, PaintsNothingUntilAPictureIsTakenAndThePictureIsCurrent) {
    Program program(Program::Mode::Scripted, nullptr);
    program.start();
    program.showWindow(program.window(QStringLiteral("PUL")));
    QApplication::processEvents();
    PulWindow& window = program.deskWindow();
    Watcher watcher(&window);
    qApp->installEventFilter(&watcher);

    // Wbl: the direction lamp at ZORMIA flashes yellow; Poz at Stacja B makes it
    // burn steadily.
    program.desk().click(ElementId::pwbla);
    program.desk().click(ElementId::ppoz2);
    QApplication::processEvents();
    EXPECT_TRUE(watcher.painted.isEmpty());
    qApp->removeEventFilter(&watcher);

    QWidget* lamp = window.elementWidget(ElementId::ALed44);
    const QImage shot = window.grab().toImage();
    const QPoint centre = lamp->mapTo(&window, lamp->rect().center());
    EXPECT_EQ(shot.pixel(centre) & 0xFFFFFF, qRgb(255, 255, 0) & 0xFFFFFF);
}

}  // namespace
}  // namespace zormia
