// The window program records its session as a script while the trainee works,
// driven here through its windows with the events the windowing system delivers,
// on a clock the test sets; every recording is then replayed by zormia-script,
// whose final checks must all hold.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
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
    static std::string centreClick(const std::string& name, QWidget* element) {
        const QPoint c = element->rect().center();
        return "click " + name + " " + std::to_string(c.x()) + " " + std::to_string(c.y());
    }
    void quit() { click(start("ExplorerButton1")); }
    // A choice from the desk's menu bar, with the mouse: the submenu, then its item.
    void chooseFromMenu(const char* submenu, const char* item) {
        QMenuBar* bar = program->deskWindow().menuBar();
        QAction* sub = program->deskWindow().menuAction(QString::fromLatin1(submenu));
        click(bar, bar->actionGeometry(sub).center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* action = program->deskWindow().menuAction(QString::fromLatin1(item));
        click(menu, menu->actionGeometry(action).center());
    }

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
    chooseFromMenu("OPROGRAMIE1", "INFO1");  // the About window, made now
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

}  // namespace
}  // namespace zormia
