// The window program records its session as a script while the trainee works,
// driven here through its windows with the events the windowing system delivers,
// on a clock the test sets; every recording is then replayed by zormia-script,
// whose final checks must all hold.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <algorithm>

#include "app/about_windows.h"
#include "app/record/session_recorder.h"
#include "app/record/store_line.h"
#include "desk/pul.h"
#include "tests/gui/live_desk.h"

namespace zormia {
namespace {

using namespace testing;

class Recording : public ::testing::Test {
  protected:
    // A session on a store that starts as `store` says (a line of a script).
    void startSession(const std::string& store = "store none") {
        ASSERT_TRUE(dir.isValid());
        const ParsedLine parsed = parseScriptLine(store);
        ASSERT_TRUE(std::holds_alternative<ScriptCommand>(parsed));
        storeLine = std::get<ScriptCommand>(parsed);
        std::string error;
        auto counters = PrivateStore::make(storeLine, &error);
        ASSERT_TRUE(counters) << error;
        program = std::make_unique<Program>(Program::Mode::Interactive, std::move(counters),
                                            clock.clock());
        program->showMessage = nullptr;  // counted; no message box waits for an answer
        recorder = std::make_unique<SessionRecorder>(*program, SessionFile::createAt(path()));
        recorder->begin(program->epoch(), storeLine);
        program->setRecorder(recorder.get());
        program->start();
        QApplication::processEvents();
    }
    QString path() const { return dir.filePath(QStringLiteral("session.zs")); }
    // The operations recorded so far, without the waits, comments and checks.
    std::vector<std::string> operations() {
        QApplication::processEvents();  // what has been handled is written
        std::vector<std::string> ops;
        for (const std::string& line : fileLines(path())) {
            if (line.empty() || line[0] == '#' || line.rfind("wait ", 0) == 0 ||
                line.rfind("expect ", 0) == 0 || line.rfind("store", 0) == 0) {
                continue;
            }
            ops.push_back(line);
        }
        return ops;
    }
    ScriptRun replay(const QStringList& extra = {}) {
        QApplication::processEvents();
        return runScript(extra + QStringList{path()}, dir.filePath(QStringLiteral("config")));
    }
    void at(std::int64_t ms) { clock.now = ms; }
    QWidget* desk(const char* name) { return deskElement(*program, name); }
    QWidget* start(const char* name) { return formElement(&program->startWindow(), name); }
    void openDesk() { click(start("st")); }
    void quit() { click(start("ExplorerButton1")); }

    QTemporaryDir dir;
    ManualClock clock;
    ScriptCommand storeLine;
    std::unique_ptr<SessionRecorder> recorder;  // goes after the program
    std::unique_ptr<Program> program;
};

TEST_F(Recording, ASessionThroughTheWindowsReplaysWithEveryCheckHolding) {
    // "szb" of another type: the first activation of the desk shows a message.
    startSession("store sza=5 szb=\"\" szc=1");
    at(300);
    openDesk();
    at(1250);
    click(desk("z1cd"));  // points 1cd to minus
    at(2000);
    click(desk("psa"));  // A to track 3
    at(2600);
    click(desk("PrzebiegiA"));  // the train starts: Timer3 runs
    at(9100);
    press(desk("pwbla"), QPoint(5, 5), Qt::RightButton);
    release(desk("pwbla"), QPoint(5, 5), Qt::RightButton);
    auto* popup = program->deskWindow().popupMenu();
    ASSERT_TRUE(popup->isVisible());
    at(9900);
    click(popup, popup->actionGeometry(popup->actions().front()).center());
    at(12000);
    click(desk("psza"));
    at(12400);
    chooseFromMenu(program->deskWindow(), "OPROGRAMIE1", "INFO1");  // the About window, made now
    at(13000);
    click(formElement(&program->aboutBox(), "OKButton"));
    at(30555);
    click(desk("pwbla"));
    at(31000);
    quit();
    ASSERT_TRUE(program->terminated());

    const std::string ending = centreClick("START.ExplorerButton1", start("ExplorerButton1"));
    EXPECT_EQ(operations(),
              (std::vector<std::string>{
                  centreClick("START.st", start("st")), centreClick("z1cd", desk("z1cd")),
                  centreClick("psa", desk("psa")), centreClick("PrzebiegiA", desk("PrzebiegiA")),
                  "rclick pwbla", "menu Odwoanie1", centreClick("psza", desk("psza")), "menu INFO1",
                  centreClick("AboutBox.OKButton", formElement(&program->aboutBox(), "OKButton")),
                  centreClick("pwbla", desk("pwbla")), "activate START", ending}));
    const std::vector<std::string> lines = fileLines(path());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), ending);
    EXPECT_EQ(lines[lines.size() - 2].rfind("expect ", 0), 0u) << "the checks stand before it";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "expect messages 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "expect time 31000"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "store sza=5 szb=\"\" szc=1"), lines.end());

    const ScriptRun run = replay();
    EXPECT_EQ(run.status, 0) << run.err;
}

// The mouse pressed on one element and released on another is no click; a
// click that lands on an element that takes none (a seal bar over its release
// button, a point button locked by a route) is recorded as it landed and does
// nothing in the replay either.
TEST_F(Recording, ClicksAreRecordedAsTheyLanded) {
    startSession();
    at(100);
    openDesk();
    at(500);
    press(desk("psa"), QPoint(8, 8));
    release(desk("psb"), QPoint(8, 8));
    at(900);
    click(desk("pzwa"), QPoint(3, 2));
    at(1200);
    click(desk("z1cd"));
    at(1500);
    click(desk("psa"));  // the route toward Stacja C locks the points
    ASSERT_FALSE(desk("z1ab")->isEnabled());
    at(2000);
    click(desk("z1ab"), QPoint(2, 3));
    EXPECT_EQ(operations(),
              (std::vector<std::string>{centreClick("START.st", start("st")), "click pzwa 3 2",
                                        centreClick("z1cd", desk("z1cd")),
                                        centreClick("psa", desk("psa")), "click z1ab 2 3"}));
    EXPECT_TRUE(program->desk().pa);
    EXPECT_TRUE(program->desk().pos1ab);
    at(2600);
    quit();
    const ScriptRun run = replay();
    EXPECT_EQ(run.status, 0) << run.err;
}

// A close from the title bar makes the window the active one first; closing the
// start window ends the session, its checks standing before the close.
TEST_F(Recording, ClosesFromTheTitleBar) {
    startSession("store sza=2");
    at(100);
    openDesk();
    at(300);
    chooseFromMenu(program->deskWindow(), "OPROGRAMIE1", "INFO1");
    at(700);
    click(desk("psza"));  // the desk is the active window again
    at(1200);
    program->aboutBox().windowHandle()->close();
    EXPECT_FALSE(program->aboutBox().isVisible());
    // The description window's "ZAMKNIJ" closes it too: one click, no close.
    at(2000);
    chooseFromMenu(program->deskWindow(), "OPROGRAMIE1", "Opis1");
    at(2500);
    click(formElement(&program->descriptionWindow(), "Button1"));
    EXPECT_FALSE(program->descriptionWindow().isVisible());
    at(5000);
    program->startWindow().windowHandle()->close();
    ASSERT_TRUE(program->terminated());
    EXPECT_EQ(
        operations(),
        (std::vector<std::string>{
            centreClick("START.st", start("st")), "menu INFO1", "activate PUL",
            centreClick("psza", desk("psza")), "activate AboutBox", "close AboutBox", "menu Opis1",
            centreClick("op.Button1", formElement(&program->descriptionWindow(), "Button1")),
            "activate START", "close START"}));
    const std::vector<std::string> lines = fileLines(path());
    EXPECT_EQ(lines[lines.size() - 2].rfind("expect ", 0), 0u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "expect sza 3"), lines.end());
    const ScriptRun run = replay();
    EXPECT_EQ(run.status, 0) << run.err;
}

// The desk's popup menu closed by Escape, the focus leaving the program (which
// closes the popup menu) and coming back, and the windowing system moving the
// focus to another of the program's windows.
TEST_F(Recording, FocusMovesAndThePopupMenu) {
    startSession();
    at(100);
    openDesk();
    QMenu* popup = program->deskWindow().popupMenu();
    at(400);
    press(desk("pwbla"), QPoint(4, 4), Qt::RightButton);
    release(desk("pwbla"), QPoint(4, 4), Qt::RightButton);
    ASSERT_TRUE(popup->isVisible());
    at(700);
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    at(900);
    press(desk("pwbla"), QPoint(4, 4), Qt::RightButton);
    release(desk("pwbla"), QPoint(4, 4), Qt::RightButton);
    at(1400);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(popup->isVisible()) << "the popup menu closes as the focus leaves";
    at(6000);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    at(6300);
    program->startWindow().windowHandle()->requestActivate();
    QApplication::processEvents();
    EXPECT_EQ(program->focus().active(), &program->startWindow());
    EXPECT_EQ(operations(),
              (std::vector<std::string>{centreClick("START.st", start("st")), "rclick pwbla",
                                        "activate PUL", "rclick pwbla", "leave", "return",
                                        "activate START"}));
    at(7000);
    quit();
    const ScriptRun run = replay();
    EXPECT_EQ(run.status, 0) << run.err;
}

// Buttons fired by the keyboard are replayed as clicks at their centres;
// Escape closes the About window as its close box does.
TEST_F(Recording, TheKeyboard) {
    startSession();
    at(100);
    start("st")->setFocus();
    QTest::keyClick(program->startWindow().windowHandle(), Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_TRUE(program->deskWindow().isVisible());
    at(500);
    chooseFromMenu(program->deskWindow(), "OPROGRAMIE1", "INFO1");
    at(900);
    QTest::keyClick(program->aboutBox().windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(program->aboutBox().isVisible());
    at(1300);
    chooseFromMenu(program->deskWindow(), "OPROGRAMIE1", "INFO1");
    at(1700);
    QTest::keyClick(program->aboutBox().windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(program->aboutBox().isVisible());
    QWidget* ok = formElement(&program->aboutBox(), "OKButton");
    EXPECT_EQ(operations(), (std::vector<std::string>{centreClick("START.st", start("st")),
                                                      "menu INFO1", "close AboutBox", "menu INFO1",
                                                      centreClick("AboutBox.OKButton", ok)}));
    at(2000);
    click(start("st"));
    at(2100);
    start("ExplorerButton1")->setFocus();
    QTest::keyClick(program->startWindow().windowHandle(), Qt::Key_Space);
    ASSERT_TRUE(program->terminated());
    const std::vector<std::string> lines = fileLines(path());
    EXPECT_EQ(lines.back(), centreClick("START.ExplorerButton1", start("ExplorerButton1")));
    EXPECT_EQ(lines[lines.size() - 2].rfind("expect ", 0), 0u);
    const ScriptRun run = replay();
    EXPECT_EQ(run.status, 0) << run.err;
}

// Ticks that fell due while the machine was busy go before the click that comes
// in after them, in the session as in its replay; operations at one desk time
// have no wait between them.
TEST_F(Recording, TicksFallenDueLateReplayInTheirPlace) {
    startSession();
    at(100);
    openDesk();
    at(1000);
    click(desk("psza"));
    at(16500);  // SzA's fifteen ticks were due meanwhile
    click(desk("psza"));
    click(desk("pszb"));
    EXPECT_EQ(program->desk().sza, 2);
    at(16900);
    quit();
    std::vector<std::string> waits;
    for (const std::string& line : fileLines(path())) {
        if (line.rfind("wait ", 0) == 0) waits.push_back(line);
    }
    EXPECT_EQ(waits, (std::vector<std::string>{"wait 100", "wait 900", "wait 15500", "wait 400"}));
    const ScriptRun run = replay();
    EXPECT_EQ(run.status, 0) << run.err;
}

// A zoom is a view: clicks on a zoomed desk are recorded in the desk's own
// pixels, a point inside an element stays inside it however the zoomed edges
// were rounded, and the recording replays at 100 %.
TEST_F(Recording, ClicksOnAZoomedDeskAreRecordedInTheDesksOwnPixels) {
    startSession();
    at(100);
    openDesk();
    PulWindow& window = program->deskWindow();
    struct Case {
        int zoom;
        const char* element;
        QPoint deskPoint;  // where the click lands, in the desk's own pixels
        bool farCorner;    // the zoomed widget's last pixel instead
    };
    const Case cases[] = {{250, "z1cd", {4, 6}, false},
                          {67, "psa", {0, 0}, true},
                          {175, "pszc", {0, 0}, true},
                          {400, "PrzebiegiA", {11, 12}, false}};
    std::vector<std::string> expected{centreClick("START.st", start("st"))};
    std::int64_t now = 100;
    for (const Case& c : cases) {
        window.setZoomPercent(c.zoom);
        QWidget* element = desk(c.element);
        const ElementSpec& row = elementRow(*elementByName(c.element));
        const QSize deskSize(row.width, row.height);
        const QPoint zoomed = c.farCorner ? QPoint(element->width() - 1, element->height() - 1)
                                          : window.fromDeskPixels(c.deskPoint);
        window.bringIntoView(element, zoomed);
        at(now += 700);
        click(element, zoomed);
        const QPoint recorded =
            c.farCorner ? QPoint(deskSize.width() - 1, deskSize.height() - 1) : c.deskPoint;
        expected.push_back(clickLine(c.element, recorded));
    }
    EXPECT_TRUE(program->desk().pa) << "the clicks worked the zoomed desk";
    EXPECT_EQ(operations(), expected);
    at(now += 500);
    quit();
    const ScriptRun run = replay();
    EXPECT_EQ(run.status, 0) << run.err;
}

// The final checks catch a replay that went otherwise: a recording with one
// operation left out fails at the first key that differs.
TEST_F(Recording, AReplayThatDiffersFailsItsChecks) {
    startSession();
    at(100);
    openDesk();
    at(400);
    click(desk("z1ab"));
    at(800);
    quit();
    std::vector<std::string> lines = fileLines(path());
    const auto z1ab = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("click z1ab", 0) == 0;
    });
    ASSERT_NE(z1ab, lines.end());
    lines.erase(z1ab);
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const std::string& line : lines) file.write((line + "\n").c_str());
    file.close();
    const ScriptRun run = replay();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("expected"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zormia
