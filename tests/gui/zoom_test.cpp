// The zoom of the desk: the steps of the keys and the wheel, the fit, where
// clicks land, the desk drawn at 100 % exactly as before, and a zoom that
// changes nothing but the view.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTime>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "app/program.h"
#include "desk/pul.h"
#include "desk/qt/pul_window.h"
#include "desk/qt/widget_support.h"
#include "tests/common/elements.h"

namespace zormia {
namespace {

using testing::deskMiddle;
using testing::idOf;

// The elements the desk hides at its start, shown by the tests that look at
// the whole desk.
const char* const kHiddenPanels[] = {"symulator", "Panel55", "Panel56", "Panel57",
                                     "Panel63",   "Panel64", "jszd"};

// A shown desk window on a desk whose clock stands still.
class Zoom : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.build();
        window_.setWindowState(Qt::WindowNoState);
        window_.resize(760, 560);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QApplication::setActiveWindow(&window_);
    }
    void TearDown() override { desk_.model().setListener({}); }

    QScrollArea* scroll() { return window_.findChild<QScrollArea*>(QStringLiteral("PULScroll")); }
    QWidget* canvas() { return window_.canvas(); }
    // The widget a click at the desk's point `desk` (in its own pixels) reaches.
    QWidget* under(QPoint desk) {
        const double zoom = window_.zoomPercent() / 100.0;
        return canvas()->childAt(QPoint(static_cast<int>((desk.x() + 0.5) * zoom),
                                        static_cast<int>((desk.y() + 0.5) * zoom)));
    }
    void keys(QKeySequence sequence) {
        QTest::keySequence(&window_, sequence);
        QApplication::processEvents();
    }

    TimerService timers_;
    Pul desk_{timers_, nullptr};
    DisplayClock clock_{[] { return std::int64_t{0}; }, [] { return QTime(10, 8, 42); }};
    PulWindow window_{desk_, clock_};
};

TEST_F(Zoom, KeysStepThroughTheZoomsAndStopAtTheEnds) {
    const int menuHeight = window_.menuBar()->height();
    const std::vector<int> up = {110, 125, 150, 175, 200, 250, 300, 400, 400};
    for (int want : up) {
        keys(QKeySequence::ZoomIn);
        EXPECT_EQ(window_.zoomPercent(), want);
    }
    const std::vector<int> down = {300, 250, 200, 175, 150, 125, 110, 100, 90, 80, 75, 67, 50, 50};
    for (int want : down) {
        keys(QKeySequence::ZoomOut);
        EXPECT_EQ(window_.zoomPercent(), want);
    }
    keys(QKeySequence(Qt::CTRL | Qt::Key_Equal));  // the same key without Shift
    EXPECT_EQ(window_.zoomPercent(), 67);
    keys(QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_EQ(window_.zoomPercent(), 100);
    // From a zoom between the steps, the next step up or down.
    window_.setZoomPercent(162);
    keys(QKeySequence::ZoomIn);
    EXPECT_EQ(window_.zoomPercent(), 175);
    window_.setZoomPercent(162);
    keys(QKeySequence::ZoomOut);
    EXPECT_EQ(window_.zoomPercent(), 150);

    // The menus keep their size and their four entries.
    EXPECT_EQ(window_.menuBar()->height(), menuHeight);
    EXPECT_EQ(window_.menuBar()->actions().size(), 4);
}

TEST_F(Zoom, SetZoomPercentClampsAndSizesTheDesk) {
    const QSize desk(elementRow(ElementId::Canvas).width, elementRow(ElementId::Canvas).height);
    const struct {
        int asked, got;
    } cases[] = {{250, 250}, {49, 50}, {-7, 50}, {401, 400}, {123, 123}, {100, 100}};
    for (const auto& c : cases) {
        window_.setZoomPercent(c.asked);
        EXPECT_EQ(window_.zoomPercent(), c.got) << c.asked;
        EXPECT_NEAR(canvas()->width(), desk.width() * c.got / 100.0, 0.5) << c.asked;
        EXPECT_NEAR(canvas()->height(), desk.height() * c.got / 100.0, 0.5) << c.asked;
    }
}

TEST_F(Zoom, DeskPixelsMapToTheZoomedWidgetAndBack) {
    // At 100 % both ways are the identity.
    for (QPoint p : {QPoint(0, 0), QPoint(16, 3), QPoint(-4, 70)}) {
        EXPECT_EQ(window_.toDeskPixels(p), p);
        EXPECT_EQ(window_.fromDeskPixels(p), p);
    }
    const struct {
        int percent;
        QPoint desk, zoomed;
    } cases[] = {
        {200, {0, 0}, {1, 1}},   {200, {3, 8}, {7, 17}},        {250, {1, 2}, {3, 6}},
        {250, {-1, 0}, {-2, 1}}, {50, {16, 17}, {8, 8}},        {67, {10, 0}, {7, 0}},
        {400, {0, 1}, {2, 6}},   {110, {100, 100}, {110, 110}},
    };
    for (const auto& c : cases) {
        window_.setZoomPercent(c.percent);
        EXPECT_EQ(window_.fromDeskPixels(c.desk), c.zoomed) << c.percent;
    }
    // Every zoomed pixel whose middle lies on a desk pixel maps back to it; going
    // out and back is the identity wherever the desk is not shrunk.
    for (int percent : {110, 125, 175, 250, 400}) {
        window_.setZoomPercent(percent);
        for (int d = -3; d < 70; ++d) {
            EXPECT_EQ(window_.toDeskPixels(window_.fromDeskPixels(QPoint(d, d))), QPoint(d, d))
                << percent << " at " << d;
            // The zoomed pixels q with d <= (q + 1/2) / zoom < d + 1, in whole numbers.
            const auto middleAt = [percent](int q, int desk) {
                return (2 * q + 1) * 100 >= 2 * desk * percent;
            };
            for (int q = d * percent / 100 - 1; !middleAt(q, d + 1); ++q) {
                if (!middleAt(q, d)) continue;
                EXPECT_EQ(window_.toDeskPixels(QPoint(q, 0)).x(), d) << percent << " at " << q;
            }
        }
    }
}

// At every zoom, the desk's point under the pointer belongs to the same element
// as at 100 %: each element lies where it is drawn, the zoomed edges rounded so
// that every pixel of the desk falls into the element it falls into at 100 %.
TEST_F(Zoom, EveryPointOfTheDeskReachesTheSameElementAtEveryZoom) {
    // The hidden panels shown, so that their buttons count too.
    for (const char* name : kHiddenPanels) desk_.model().setVisible(idOf(name), true);
    const QSize desk = canvas()->size();
    std::vector<QWidget*> at100;
    for (int y = 0; y < desk.height(); y += 2)
        for (int x = 0; x < desk.width(); x += 2) at100.push_back(under(QPoint(x, y)));
    for (int percent : {110, 125, 175, 250, 400, 133}) {
        window_.setZoomPercent(percent);
        int wrong = 0;
        auto it = at100.begin();
        for (int y = 0; y < desk.height(); y += 2) {
            for (int x = 0; x < desk.width(); x += 2, ++it) {
                if (under(QPoint(x, y)) != *it && ++wrong <= 5) {
                    ADD_FAILURE() << percent << " %: desk point " << x << ", " << y << " reaches "
                                  << under(QPoint(x, y))->objectName().toStdString()
                                  << " instead of " << (*it)->objectName().toStdString();
                }
            }
        }
        EXPECT_EQ(wrong, 0) << percent;
    }
}

TEST_F(Zoom, AClickAt250PercentWorksTheElementUnderThePointer) {
    window_.setWindowState(Qt::WindowMaximized);
    window_.setZoomPercent(250);
    QApplication::processEvents();
    // SzC, its middle pixel in the desk's own pixels.
    QWidget* button = window_.elementWidget(ElementId::pszc);
    window_.bringIntoView(button, window_.elementPoint(ElementId::pszc, QPoint(8, 8)));
    const QPoint at = button->mapTo(&window_, window_.elementPoint(ElementId::pszc, QPoint(8, 8)));
    ASSERT_EQ(window_.childAt(at), button);
    QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(desk_.szc, 1);
    EXPECT_EQ(desk_.model().state(ElementId::lic).value, 1);

    // The last pixel of a small element at 50 % is still the element's.
    window_.setZoomPercent(50);
    const QPoint corner = window_.elementPoint(ElementId::pszc, QPoint(16, 16));
    EXPECT_TRUE(button->rect().contains(corner));
    EXPECT_FALSE(button->rect().contains(window_.elementPoint(ElementId::pszc, QPoint(40, 8))));
}

TEST_F(Zoom, CtrlAndTheWheelZoomAboutThePointerAndThePlainWheelDoesNot) {
    window_.setZoomPercent(200);
    QApplication::processEvents();
    QWidget* viewport = scroll()->viewport();
    // The pointer over lamp ALed13 (R4C9), scrolled to the middle of the view,
    // with room to scroll on every side at the zooms below.
    QWidget* lamp = window_.elementWidget(ElementId::ALed13);
    const QPoint pointer = viewport->rect().center();
    const QPoint lampAt = lamp->mapTo(canvas(), lamp->rect().center());
    scroll()->horizontalScrollBar()->setValue(lampAt.x() - pointer.x());
    scroll()->verticalScrollBar()->setValue(lampAt.y() - pointer.y());
    ASSERT_EQ(viewport->childAt(pointer), lamp);
    // As the wheel's turn reaches the view once the elements under the pointer
    // have let it pass.
    const auto turn = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(QPointF(pointer), viewport->mapToGlobal(QPointF(pointer)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QApplication::processEvents();
    };
    turn(120, Qt::ControlModifier);
    EXPECT_EQ(window_.zoomPercent(), 250);
    EXPECT_EQ(viewport->childAt(pointer), lamp) << "the lamp moved away from the pointer";
    turn(-240, Qt::ControlModifier);
    EXPECT_EQ(window_.zoomPercent(), 175);
    EXPECT_EQ(viewport->childAt(pointer), lamp);
    // A touchpad's small turns add up to a step.
    for (int i = 0; i < 3; ++i) turn(40, Qt::ControlModifier);
    EXPECT_EQ(window_.zoomPercent(), 200);
    turn(120, Qt::NoModifier);
    EXPECT_EQ(window_.zoomPercent(), 200);
}

TEST_F(Zoom, FitTakesTheLargestZoomAtWhichTheWholeDeskShows) {
    const struct {
        QSize window;
        int percent;  // 0: the largest that fits, found below
    } cases[] = {{{760, 560}, 0}, {{1200, 700}, 0}, {{300, 200}, 50}, {{3300, 2300}, 400}};
    for (const auto& c : cases) {
        window_.resize(c.window);
        QApplication::processEvents();
        keys(QKeySequence(Qt::CTRL | Qt::Key_9));
        QApplication::processEvents();
        const int percent = window_.zoomPercent();
        SCOPED_TRACE(std::to_string(c.window.width()) + " x " + std::to_string(c.window.height()));
        if (c.percent != 0) {
            EXPECT_EQ(percent, c.percent);
            continue;
        }
        const QSize room = scroll()->maximumViewportSize();
        EXPECT_LE(canvas()->width(), room.width());
        EXPECT_LE(canvas()->height(), room.height());
        EXPECT_FALSE(scroll()->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(scroll()->verticalScrollBar()->isVisible());
        window_.setZoomPercent(percent + 1);
        QApplication::processEvents();
        EXPECT_TRUE(canvas()->width() > room.width() || canvas()->height() > room.height())
            << "one per cent more would fit too";
    }
}

TEST_F(Zoom, TheNewPercentageShowsOverTheDeskWithoutTakingItsClicks) {
    keys(QKeySequence::ZoomIn);
    auto* overlay = window_.findChild<QLabel*>(QStringLiteral("zoomOverlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->text(), QStringLiteral("110 %"));
    // Under the overlay the desk's own element takes the click.
    const QPoint middle = overlay->mapTo(&window_, overlay->rect().center());
    QWidget* reached = window_.childAt(middle);
    ASSERT_NE(reached, nullptr);
    EXPECT_NE(reached, overlay);
    EXPECT_TRUE(canvas()->isAncestorOf(reached) || reached == canvas());
    // Zoomed by the program rather than by the trainee, nothing shows.
    overlay->hide();
    window_.setZoomPercent(150);
    EXPECT_FALSE(overlay->isVisible());
}

// Everything the desk's handlers and timers read and write, as text.
std::string snapshot(Pul& desk, const TimerService& timers) {
    std::string text;
    for (const Pul::Variable& v : desk.variables()) {
        text += std::string(v.name) + "=" +
                std::to_string(v.flag ? static_cast<int>(*v.flag) : *v.number) + " ";
    }
    for (TimerRef* timer : desk.timers()) text += timer->enabled() ? "T" : "t";
    text += " due " + std::to_string(timers.nextDue().value_or(-1));
    for (int i = 0; i < kElementCount; ++i) {
        const ElementState& s = desk.model().state(static_cast<ElementId>(i));
        text += "|" + std::to_string(s.visible) + std::to_string(s.enabled) + std::to_string(s.on) +
                std::to_string(s.blink) + std::to_string(s.colour) + std::to_string(s.interval) +
                std::to_string(static_cast<int>(s.picture)) + std::to_string(s.startup) +
                s.caption + std::to_string(s.value) + std::to_string(s.down);
    }
    return text;
}

TEST_F(Zoom, ZoomingChangesNoStateOfTheDeskAndNoTimer) {
    // A route from A with its train under way, a request on the line block.
    desk_.click(ElementId::psa);
    desk_.click(ElementId::PrzebiegiA);
    desk_.click(ElementId::pwbla);
    timers_.advanceTo(3500);
    const std::string before = snapshot(desk_, timers_);
    for (int percent : {250, 50, 133, 400, 100}) {
        window_.setZoomPercent(percent);
        QApplication::processEvents();
        canvas()->grab();
    }
    keys(QKeySequence::ZoomIn);
    keys(QKeySequence(Qt::CTRL | Qt::Key_9));
    EXPECT_EQ(snapshot(desk_, timers_), before);
}

// The desk at 100 % as it was drawn before the zoom came: the pictures in
// tests/gui/data were made by the desk of then from the same state. The labels
// that size themselves to their text are left out: they are a pixel wider and
// taller now, so that no letter is cut.
class DrawnAsBefore : public Zoom {
  protected:
    void SetUp() override {
        Zoom::SetUp();
        for (const char* name : kHiddenPanels) desk_.model().setVisible(idOf(name), true);
        desk_.model().setDown(idOf("sitd"), true);
        desk_.model().setLampOn(idOf("ALed5"), true);
        desk_.model().setLampOn(idOf("ALed44"), true);
        desk_.model().setValue(idOf("lia"), 1234);
        desk_.model().setCaption(idOf("z1cd"), "-");
    }

    QImage render(qreal ratio) {
        QImage image(canvas()->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        canvas()->render(&image);
        image.setDevicePixelRatio(1.0);
        return image;
    }

    // The pixels that differ from `want`, outside the labels that size
    // themselves.
    int differences(const QImage& got, const QImage& want, qreal ratio) {
        if (got.size() != want.size()) return -1;
        QRegion labels;
        for (const ElementSpec& row : catalogue()) {
            const bool sized =
                (row.kind == ElementKind::Label || row.kind == ElementKind::Label3D) &&
                (row.width == 0 || row.height == 0);
            if (!sized) continue;
            QWidget* w = window_.elementWidget(idOf(row.name));
            const QRect place(w->mapTo(canvas(), QPoint(0, 0)), w->size());
            labels += QRect((place.topLeft() * ratio), place.size() * ratio).adjusted(-1, -1, 1, 1);
        }
        int count = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                if (got.pixel(x, y) != want.pixel(x, y) && !labels.contains(QPoint(x, y))) ++count;
        return count;
    }
};

TEST_F(DrawnAsBefore, AtOneHundredPercentOnScreensOf100And200Percent) {
    const struct {
        qreal ratio;
        const char* file;
    } cases[] = {{1.0, "desk-at-100.png"}, {2.0, "desk-at-100-on-200-screen.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QStringLiteral(ZORMIA_TEST_DATA "/") + QString::fromLatin1(c.file);
        // Where the desk's look changes on purpose, the pictures are made anew
        // with ZORMIA_UPDATE_PICTURES=1 (and the change looked at before it is
        // committed).
        if (qEnvironmentVariableIsSet("ZORMIA_UPDATE_PICTURES")) {
            ASSERT_TRUE(render(c.ratio).save(file));
            continue;
        }
        const QImage want(file);
        ASSERT_FALSE(want.isNull());
        EXPECT_EQ(differences(render(c.ratio), want.convertToFormat(QImage::Format_RGB32), c.ratio),
                  0);
    }
}

TEST_F(DrawnAsBefore, BackAtOneHundredPercentAfterOtherZooms) {
    const QImage fresh = render(1.0);
    for (int percent : {250, 67, 175}) {
        window_.setZoomPercent(percent);
        render(1.0);  // paints and keeps the looks of that zoom
    }
    window_.setZoomPercent(100);
    EXPECT_EQ(render(1.0), fresh);
}

// At 200 % the window shows the desk twice as large from its top left corner:
// each lamp's middle, at twice its place in the desk, shows the lamp's colour.
TEST(ZoomedDeskWindow, ShowsEveryLampAtTwiceItsPlaceFromTheTopLeft) {
    Program program(Program::Mode::Scripted, nullptr);
    program.start();
    program.showWindow(program.window(QStringLiteral("PUL")));
    PulWindow& window = program.deskWindow();
    window.setZoomPercent(200);
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("PULScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << "the desk fits at 200 %";
    const QPoint origin = scroll->viewport()->mapTo(&window, QPoint(0, 0));
    const QRect view(origin, scroll->viewport()->size());
    int probed = 0;
    for (const ElementSpec& row : catalogue()) {
        if (row.kind != ElementKind::Lamp) continue;
        const ElementId id = idOf(row.name);
        const QPoint middle = deskMiddle(id);
        const QPoint at = origin + middle * 2;
        if (!view.contains(at) || !window.elementWidget(id)->isVisible()) continue;
        const ElementState& s = program.desk().model().state(id);
        const QRgb want = s.on ? (s.colour & 0xFFFFFF) : 0xC0C0C0;
        EXPECT_EQ(shot.pixel(at) & 0xFFFFFF, want) << row.name;
        ++probed;
    }
    EXPECT_GE(probed, 8);
}

}  // namespace
}  // namespace zormia
