// The real program on an X server with a window manager, worked with real mouse
// clicks and keys (xdotool) at real moments, its event loop held busy for a
// while so that ticks of the desk's timers fall due late: whatever the timing,
// its recording must replay through zormia-script with every final check
// holding. Also: a program killed mid-session, and a replay taken over.

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/record/replay_window.h"
#include "desk/catalogue.h"
#include "desk/qt/pul_window.h"
#include "tests/common/script_run.h"
#include "tests/x11/x11_desktop.h"

namespace zormia {
namespace {

using testing::fileLines;
using testing::runScript;
using testing::ScriptRun;
using x11::hasLine;
using x11::waitUntil;

// How long zormia-script may take here, with a whole desktop running beside it.
constexpr int kScriptTimeoutMs = 300000;

// Where things are in the program's windows, in their client areas, as the same
// windows lie on this desktop.
struct Places {
    std::map<std::string, QPoint> desk;  // the centre of each desk element
    std::map<std::string, QPoint> menu;  // the entries of the menu bar
    QPoint takeOver;                     // "Przejmij" in Odtwarzanie
};

class X11 : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        skipReason() = x11::Desktop::missingTools();
        if (!skipReason().empty()) return;
        desktop() = std::make_unique<x11::Desktop>();
        if (!desktop()->start(&skipReason())) return;
        qputenv("DISPLAY", desktop()->display().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "x11_tests";
        static char* argv[] = {name, nullptr};
        application() = std::make_unique<QApplication>(argc, argv);
        places() = measure();
    }
    static void TearDownTestSuite() {
        application().reset();
        desktop().reset();
    }
    void SetUp() override {
        if (!skipReason().empty()) GTEST_SKIP() << skipReason();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        if (zormia.state() != QProcess::NotRunning) {
            zormia.kill();
            zormia.waitForFinished();
        }
    }

    static std::string& skipReason() {
        static std::string reason;
        return reason;
    }
    static std::unique_ptr<x11::Desktop>& desktop() {
        static std::unique_ptr<x11::Desktop> d;
        return d;
    }
    static std::unique_ptr<QApplication>& application() {
        static std::unique_ptr<QApplication> app;
        return app;
    }
    static Places& places() {
        static Places p;
        return p;
    }

    // The desk and Odtwarzanie shown here once, as the window manager lays them
    // out, to know where their elements lie.
    static Places measure() {
        Places p;
        Program program(Program::Mode::Scripted, nullptr);
        PulWindow& pul = program.deskWindow();
        pul.showMaximized();
        waitUntil([&] { return pul.windowHandle() && pul.windowHandle()->isExposed(); }, 30000);
        for (const ElementSpec& row : catalogue().subspan(1)) {
            const QWidget* element = pul.elementWidget(*elementByName(row.name));
            p.desk[std::string(row.name)] = element->mapTo(&pul, element->rect().center());
        }
        for (const char* item : {"Symulator1", "OPROGRAMIE1"}) {
            QAction* action = pul.menuAction(QString::fromLatin1(item));
            p.menu[item] =
                pul.menuBar()->mapTo(&pul, pul.menuBar()->actionGeometry(action).center());
        }
        pul.hide();
        ReplayWindow replay;
        replay.show();
        waitUntil([&] { return replay.windowHandle() && replay.windowHandle()->isExposed(); },
                  30000);
        p.takeOver =
            replay.takeOverButton()->mapTo(&replay, replay.takeOverButton()->rect().center());
        replay.hide();
        QApplication::processEvents();
        return p;
    }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // zormia with `args`, on this desktop, with settings and state of its own.
    void startZormia(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), desktop()->display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), file("config"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), file("state"));
        for (const char* theme :
             {"XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR"}) {
            env.remove(QString::fromLatin1(theme));
        }
        zormia.setProcessEnvironment(env);
        zormia.setProcessChannelMode(QProcess::ForwardedChannels);
        zormia.start(QStringLiteral(ZORMIA_BINARY), args);
        ASSERT_TRUE(zormia.waitForStarted(30000));
    }
    // A window of the program once the window manager has placed it (the desk
    // maximised).
    QString window(const char* regex) {
        const QString pattern = QString::fromUtf8(regex);
        const int width = pattern.startsWith(QStringLiteral("^Tremix")) ? 1200 : 0;
        const auto w = desktop()->waitForWindow(pattern, width);
        return w ? *w : QString();
    }
    void clickDesk(const QString& pul, const char* element, int button = 1) {
        const QPoint at = places().desk.at(element);
        desktop()->click(pul, at.x(), at.y(), button);
    }
    bool ended(int timeoutMs = 60000) {
        return waitUntil([&] { return zormia.state() == QProcess::NotRunning; }, timeoutMs);
    }
    // zormia-script on `script`, with settings of its own.
    ScriptRun replay(const QString& script) {
        return runScript({script}, file("script-config"), kScriptTimeoutMs);
    }

    QTemporaryDir dir;
    QProcess zormia;
};

TEST_F(X11, ASessionWithRealClicksAndABusySpellReplaysExactly) {
    const QString session = file("session.zs");
    startZormia({QStringLiteral("--record"), session});
    const QString start = window("^Stacja");
    ASSERT_FALSE(start.isEmpty());
    desktop()->click(start, 307, 97);  // "Chętnie popracuję"
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "click START.st"); }));
    const QString pul = window("^Tremix");
    ASSERT_FALSE(pul.isEmpty());
    // A route from A toward Stacja C, and the train started: Timer3 ticks.
    clickDesk(pul, "z1cd");
    clickDesk(pul, "psa");
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "click psa"); }));
    clickDesk(pul, "PrzebiegiA");
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "click PrzebiegiA"); }));
    QThread::msleep(1300);

    // The program holds still while clicks queue up and ticks fall due.
    ASSERT_EQ(::kill(static_cast<pid_t>(zormia.processId()), SIGSTOP), 0);
    clickDesk(pul, "psza");
    clickDesk(pul, "pszb");
    clickDesk(pul, "pzwa");  // on the seal bar
    QThread::msleep(2600);
    ASSERT_EQ(::kill(static_cast<pid_t>(zormia.processId()), SIGCONT), 0);
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "click pzwa"); }));

    // The popup menu of Wbl and its entry, the first under the pointer.
    clickDesk(pul, "pwbla", 3);
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "rclick pwbla"); }));
    QThread::msleep(300);
    desktop()->xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("25"),
                        QStringLiteral("10"), QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "menu Odwoanie1"); }));
    // An entry of the menu bar.
    const QPoint simulator = places().menu.at("Symulator1");
    desktop()->click(pul, simulator.x(), simulator.y());
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "menu Symulator1"); }));
    clickDesk(pul, "sit1");
    // The start window brought forward by the window manager.
    desktop()->xdotool({QStringLiteral("windowactivate"), start});
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "activate START"); }));
    desktop()->xdotool({QStringLiteral("windowactivate"), pul});
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "activate PUL"); }));
    // The desk closed with Alt+F4 through the window manager, and opened again.
    desktop()->xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "close PUL"); }));
    desktop()->click(start, 307, 97);
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "click START.st", 2); }));

    // Another application takes the focus, and gives it back.
    QWidget other;
    other.setWindowTitle(QStringLiteral("inny program"));
    other.resize(200, 100);
    other.show();
    const QString otherWindow = window("^inny program$");
    ASSERT_FALSE(otherWindow.isEmpty());
    desktop()->xdotool({QStringLiteral("windowactivate"), otherWindow});
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "leave"); }));
    desktop()->xdotool({QStringLiteral("windowactivate"), window("^Tremix")});
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "return"); }));
    other.hide();

    QThread::msleep(700);
    // The start window, behind the desk, brought forward to take the last click.
    desktop()->xdotool({QStringLiteral("windowactivate"), start});
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "activate START", 2); }));
    desktop()->click(start, 119, 98);  // "Nie chce mi się."
    ASSERT_TRUE(ended());
    EXPECT_EQ(zormia.exitCode(), 0);

    const auto recorded = fileLines(session);
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().rfind("click START.ExplorerButton1", 0), 0u) << recorded.back();
    const ScriptRun run = replay(session);
    EXPECT_EQ(run.status, 0) << run.err;
}

// Killed in mid-session, the program leaves a file that replays up to its last
// operation.
TEST_F(X11, AKilledProgramsFileReplaysUpToItsLastOperation) {
    const QString session = file("killed.zs");
    startZormia({QStringLiteral("--record"), session});
    const QString start = window("^Stacja");
    ASSERT_FALSE(start.isEmpty());
    desktop()->click(start, 307, 97);
    const QString pul = window("^Tremix");
    ASSERT_FALSE(pul.isEmpty());
    clickDesk(pul, "z1cd");
    clickDesk(pul, "psa");
    clickDesk(pul, "psza");
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "click psza"); }));
    ASSERT_EQ(::kill(static_cast<pid_t>(zormia.processId()), SIGKILL), 0);
    ASSERT_TRUE(ended());

    auto recorded = fileLines(session);
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().rfind("click psza", 0), 0u);
    QFile checked(file("killed-checked.zs"));
    ASSERT_TRUE(checked.open(QIODevice::WriteOnly));
    for (const std::string& line : recorded) checked.write((line + "\n").c_str());
    checked.write("expect pos1cd false\nexpect pa true\nexpect szOnA true\nexpect sza 1\n");
    checked.close();
    const ScriptRun run = replay(checked.fileName());
    EXPECT_EQ(run.status, 0) << run.err;
}

// A recording played on the desk at 60x and taken over: the trainee goes on,
// and the new session, its replayed part first, replays whole.
TEST_F(X11, AReplayTakenOverRecordsASessionThatReplays) {
    const QString recording = file("recording.zs");
    {
        QFile f(recording);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "store sza=4\nwait 500\nclick START.st\nwait 1000\nclick z1cd\nwait 800\n"
            "click psa\nwait 600\nclick PrzebiegiA\nwait 3000\nrclick pwbla\nwait 900\n"
            "menu Odwoanie1\nwait 25000\nclick psza\nwait 4000\n");
    }
    const QString taken = file("taken.zs");
    startZormia({QStringLiteral("--replay"), recording, QStringLiteral("--speed"),
                 QStringLiteral("60"), QStringLiteral("--record"), taken});
    const QString odtwarzanie = window("^Odtwarzanie$");
    ASSERT_FALSE(odtwarzanie.isEmpty());
    // The trainee's clicks on the desk do nothing while it replays.
    const QString pul = window("^Tremix");
    ASSERT_FALSE(pul.isEmpty());
    clickDesk(pul, "z1ab");
    QThread::msleep(400);
    desktop()->click(odtwarzanie, places().takeOver.x(), places().takeOver.y());
    ASSERT_TRUE(waitUntil([&] { return hasLine(taken, "expect time"); }));
    clickDesk(pul, "pszb");
    ASSERT_TRUE(waitUntil([&] { return hasLine(taken, "click pszb"); }));
    desktop()->xdotool({QStringLiteral("windowactivate"), window("^Stacja")});
    ASSERT_TRUE(waitUntil([&] { return hasLine(taken, "activate START"); }));
    desktop()->click(window("^Stacja"), 119, 98);
    ASSERT_TRUE(ended());

    const auto recorded = fileLines(taken);
    EXPECT_TRUE(std::find(recorded.begin(), recorded.end(), "store sza=4") != recorded.end());
    EXPECT_TRUE(std::find(recorded.begin(), recorded.end(), "click START.st") != recorded.end());
    EXPECT_FALSE(hasLine(taken, "click z1ab")) << "the click during the replay did not count";
    const ScriptRun run = replay(taken);
    EXPECT_EQ(run.status, 0) << run.err;
}

// An exercise on the real desk: "Ćwiczenie" above it, the instructor's event at
// its time, the trainee's real click, the report window at the end, and the
// recording grading headless to the report the trainee saw.
TEST_F(X11, AnExerciseOnTheDeskEndsWithItsReportAndGradesTheSame) {
    const QString exercise = file("exercise.zs");
    {
        QFile f(exercise);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "store none\ntitle \"Ćwiczenie na ekranie\"\nbrief \"Nastaw przebieg od A.\"\n"
            "click START.st\nstart\nat 1000 menu zwb1\ntask \"Plomba zwb zdjęta\"\n"
            "goal pzwb.visible false\ntask \"Przebieg od A\"\ngoal pa true\n"
            "avoid szOnA true \"SzA\"\n");
    }
    const QString session = file("exercise-session.zs");
    startZormia({QStringLiteral("--record"), session, exercise});
    ASSERT_FALSE(window("wiczenie$").isEmpty());
    const QString pul = window("^Tremix");
    ASSERT_FALSE(pul.isEmpty());
    QThread::msleep(1500);  // the instructor's event has run
    clickDesk(pul, "z1cd");
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "click z1cd"); }));
    clickDesk(pul, "psa");
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "click psa"); }));
    ASSERT_FALSE(window("^Raport z ").isEmpty());
    ASSERT_TRUE(waitUntil([&] { return hasLine(session, "# Raport ćwiczenia na pulpicie: "); }));
    std::string live;
    for (const std::string& line : fileLines(session)) {
        const std::string mark = "# Raport ćwiczenia na pulpicie: ";
        if (line.rfind(mark, 0) == 0) live = line.substr(mark.size());
    }
    EXPECT_NE(live.find("\"completed\":true"), std::string::npos) << live;
    EXPECT_NE(live.find("{\"operation\":\"zwb1\",\"at\":1000}"), std::string::npos) << live;
    zormia.kill();
    zormia.waitForFinished();

    const ScriptRun graded =
        runScript({QStringLiteral("--grade"), session}, file("grade-config"), kScriptTimeoutMs);
    ASSERT_NE(graded.status, -1) << "zormia-script --grade did not end normally";
    EXPECT_EQ(graded.status, 0) << graded.err;
    EXPECT_EQ(graded.out, live + "\n");
}

}  // namespace
}  // namespace zormia

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
