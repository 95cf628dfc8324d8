// A recording played on the desk: wherever the replay stands, by playing or by
// jumping, the program is in the state zormia-script reaches with --until at
// that moment; the trainee's input does not reach the desk meanwhile; the
// operation that ends the program is not played; and a session taken over
// records its replayed part first, so that it replays whole.

#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <sstream>

#include "app/record/replay_controller.h"
#include "app/record/replay_window.h"
#include "app/record/session_recorder.h"
#include "app/record/store_line.h"
#include "app/script/script_runner.h"
#include "desk/pul.h"
#include "tests/gui/env_override.h"
#include "tests/gui/live_desk.h"

namespace zormia {
namespace {

using namespace testing;

// Desk times: 300 st, 1300 z1cd, 2000 psa, 2600 PrzebiegiA, 6600 rclick,
// 7400 Odwołanie, 9400 psza, 9900 INFO1, 10900 activate PUL, 13400 close
// AboutBox, 16400 activate START, 17400 the end.
const char kRecording[] = R"(# Zormia 3.0: sesja na pulpicie, zapisana jako skrypt zormia-script
# Początek: 2026-12-13 09:41:07 (czas lokalny)
store sza=2 szb=""
wait 300
click START.st 88 19
wait 1000
click z1cd 7 7
wait 700
click psa 8 8
wait 600
click PrzebiegiA 10 10
wait 4000
rclick pwbla
wait 800
menu Odwoanie1
wait 2000
click psza 8 8
wait 500
menu INFO1
wait 1000
activate PUL
wait 2500
close AboutBox
wait 3000
activate START
wait 1000
expect time 17400
click START.ExplorerButton1 91 19
)";

using State = std::map<std::string, StateValue>;

State withoutClock(State state) {
    state.erase(DeskState::kClockKey);
    return state;
}

// The state zormia-script reaches with --until `ms`, on a private store as the
// recording's store line says. (Worked out before any replay is made: two
// programs in one process share the toolkit's open popup menu.)
State runScriptUntil(std::int64_t ms) {
    std::string error;
    const ReplayScript script = *ReplayScript::parse(kRecording, "recording", &error);
    Program program(Program::Mode::Scripted, PrivateStore::make(script.store, &error));
    std::ostringstream out, err;
    ScriptRunner runner(program, "recording", out, err);
    runner.setStoreHandler([](const ScriptCommand&) { return std::string(); });
    runner.setUntil(ms);
    program.start();
    std::istringstream in(kRecording);
    runner.run(in);
    return withoutClock(runner.state());
}

const std::int64_t kMoments[] = {0,    2000, 2599, 2600,  3000,  4000,
                                 5000, 7000, 9900, 13000, 13400, 17400};

std::map<std::int64_t, State>& scriptStates() {
    static std::map<std::int64_t, State> states;
    return states;
}

State scriptState(std::int64_t ms) {
    const auto it = scriptStates().find(ms);
    if (it == scriptStates().end()) {
        ADD_FAILURE() << "no state worked out for " << ms << " ms";
        return {};
    }
    return it->second;
}

// The keys whose values differ ("key=got/want ..."), empty when none do.
std::string differences(const State& got, const State& want) {
    std::string text;
    for (const auto& [key, value] : want) {
        const auto it = got.find(key);
        if (it == got.end()) {
            text += key + " missing ";
        } else if (it->second != value) {
            text += key + "=" + toJson(it->second) + "/" + toJson(value) + " ";
        }
    }
    if (got.size() != want.size()) text += "(another number of keys)";
    return text;
}

class Replay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const std::int64_t ms : kMoments) {
            if (!scriptStates().count(ms)) scriptStates()[ms] = runScriptUntil(ms);
        }
    }
    Replay() { open(); }
    // The recording opened in "Odtwarzanie", paused at its start.
    void open() {
        replay.reset();
        std::string error;
        auto script = ReplayScript::parse(kRecording, "recording.zs", &error);
        EXPECT_TRUE(script) << error;
        ReplayController::Options options;
        options.file = QStringLiteral("recording.zs");
        options.recordFile = dir.filePath(QStringLiteral("taken-over.zs"));
        options.wallClock = [this] { return wall; };
        replay = std::make_unique<ReplayController>(std::move(*script), options);
        EXPECT_TRUE(replay->start(&error)) << error;
        replay->pause();
    }
    ~Replay() override {
        replay.reset();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("config/zormia"))));
    }
    State state() { return withoutClock(DeskState(replay->program()).state()); }
    void expectStateAt(std::int64_t ms) {
        EXPECT_EQ(replay->position(), ms) << replay->window().status().toStdString();
        EXPECT_EQ(differences(state(), scriptState(ms)), "") << "at " << ms << " ms";
    }

    QTemporaryDir dir;
    // Whatever happens, the trainee's own store stays untouched.
    EnvOverride config{"XDG_CONFIG_HOME",
                       QFile::encodeName(dir.filePath(QStringLiteral("config")))};
    std::int64_t wall = 0;
    std::unique_ptr<ReplayController> replay;
};

TEST_F(Replay, JumpsForwardAndBackGiveTheStateOfTheScriptUpToThatMoment) {
    EXPECT_EQ(replay->total(), 17400);
    for (const std::int64_t ms : {5000, 2600, 2599, 9900, 0, 13400, 7000}) {
        replay->jumpTo(ms);
        expectStateAt(ms);
    }
}

// At the end the recording would end the program: that click is not played,
// the desk stays, with the checks before it holding.
TEST_F(Replay, TheOperationThatEndsTheProgramIsNotPlayed) {
    replay->jumpTo(17400);
    EXPECT_FALSE(replay->program().terminated());
    EXPECT_TRUE(replay->finished());
    EXPECT_TRUE(replay->program().startWindow().isVisible());
    EXPECT_NE(replay->window().status().indexOf(QStringLiteral("wiersz 28")), -1)
        << replay->window().status().toStdString();
    expectStateAt(17400);
    replay->jumpTo(3000);  // and back again
    EXPECT_FALSE(replay->finished());
    expectStateAt(3000);
}

// Playing follows the wall clock at the speed chosen.
TEST_F(Replay, PlayingFollowsTheWallClockAtItsSpeed) {
    replay->setSpeed(4);
    replay->play();
    wall = 1000;
    replay->catchUp();
    expectStateAt(4000);
    replay->setSpeed(60);
    wall = 1150;
    replay->catchUp();
    expectStateAt(13000);
    replay->pause();
    wall = 5000;
    replay->catchUp();
    expectStateAt(13000);
    replay->play();
    wall = 6000;
    replay->catchUp();
    EXPECT_TRUE(replay->finished());
    EXPECT_FALSE(replay->playing());
    expectStateAt(17400);
}

// The trainee's clicks do not reach the desk while it replays; the replay's own
// window still takes them, also while the popup menu the replay opened is up.
TEST_F(Replay, TheTraineesInputDoesNotReachTheDesk) {
    replay->jumpTo(2000);
    Program& program = replay->program();
    ASSERT_TRUE(program.deskWindow().isVisible());
    click(deskElement(program, "z1ab"));
    click(deskElement(program, "pwbla"));
    program.startWindow().windowHandle()->close();
    EXPECT_FALSE(program.terminated());
    expectStateAt(2000);

    replay->jumpTo(7000);
    QMenu* popup = program.deskWindow().popupMenu();
    ASSERT_TRUE(popup->isVisible());
    auto* play = replay->window().findChild<QPushButton*>(QStringLiteral("play"));
    click(play);
    EXPECT_TRUE(replay->playing());
    EXPECT_TRUE(popup->isVisible()) << "the replay's popup menu stays until the replay closes it";
    replay->pause();
    expectStateAt(7000);
}

// "Przejmij": the trainee goes on live from the moment shown. The new session's
// file begins with the replayed part, closed by the checks of that moment, and
// replays whole through zormia-script.
TEST_F(Replay, ASessionTakenOverReplaysWhole) {
    replay->jumpTo(9000);
    wall = 20000;
    replay->takeOver();
    Program& program = replay->program();
    program.showMessage = nullptr;
    EXPECT_EQ(program.mode(), Program::Mode::Interactive);
    EXPECT_FALSE(replay->window().isVisible());
    wall = 20500;  // desk time 9500
    click(deskElement(program, "z1ab"));
    wall = 21000;
    click(deskElement(program, "pszb"));
    wall = 21300;
    click(formElement(&program.startWindow(), "ExplorerButton1"));
    ASSERT_TRUE(program.terminated());

    const std::vector<std::string> lines = fileLines(dir.filePath(QStringLiteral("taken-over.zs")));
    std::vector<std::string> head;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#' || line.rfind("expect ", 0) == 0) continue;
        head.push_back(line);
    }
    EXPECT_EQ(head, (std::vector<std::string>{
                        "store sza=2 szb=\"\"",
                        "wait 300",
                        "click START.st 88 19",
                        "wait 1000",
                        "click z1cd 7 7",
                        "wait 700",
                        "click psa 8 8",
                        "wait 600",
                        "click PrzebiegiA 10 10",
                        "wait 4000",
                        "rclick pwbla",
                        "wait 800",
                        "menu Odwoanie1",
                        "wait 1600",
                        "wait 500",
                        centreClick("z1ab", deskElement(program, "z1ab")),
                        "wait 500",
                        centreClick("pszb", deskElement(program, "pszb")),
                        "wait 300",
                        "activate START",
                        centreClick("START.ExplorerButton1",
                                    formElement(&program.startWindow(), "ExplorerButton1"))}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "expect time 9000"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "expect time 10300"), lines.end());

    const ScriptRun run = runScript({dir.filePath(QStringLiteral("taken-over.zs"))},
                                    dir.filePath(QStringLiteral("script-config")));
    EXPECT_EQ(run.status, 0) << run.err;
}

// Painting held back while the replay jumps: a window whose update was held
// back then paints every later change, as the windowing system does not
// necessarily expose it again (else the desk would stay frozen on screen).
TEST_F(Replay, TheDeskPaintsItsChangesAgainOnceAJumpIsDone) {
    replay->jumpTo(9000);
    Program& program = replay->program();
    PulWindow& desk = program.deskWindow();
    ASSERT_TRUE(desk.isVisible());
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    desk.installEventFilter(&counter);

    program.holdPainting(true);
    desk.update();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "held back";
    program.holdPainting(false);
    const int released = counter.paints;
    desk.update();
    QApplication::processEvents();
    EXPECT_GT(counter.paints, released) << "a change after the jump was not painted";
}

// The desktop session ends the program (a logout, a shutdown, Ctrl+C): a replay
// just ends and records nothing, as closing "Odtwarzanie" does.
TEST_F(Replay, ClosingItOrTheEndOfTheDesktopSessionEndsTheProgram) {
    const struct {
        const char* name;
        std::function<void(ReplayController&)> end;
    } cases[] = {{"\"Odtwarzanie\" closed", [](ReplayController& r) { r.window().close(); }},
                 {"the desktop session ends", [](ReplayController& r) { r.endSession(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        replay->play();
        wall += 3000;
        EXPECT_EQ(exitCodeOfLoopAfter([&] { c.end(*replay); }), 0);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("taken-over.zs"))));
    }
}

// A session taken over from a replay ends with the desktop session as the
// program's end ends it: its recording closed with the state of that moment, so
// that it replays whole.
TEST_F(Replay, ASessionTakenOverEndsWithTheDesktopSession) {
    const QString taken = dir.filePath(QStringLiteral("taken-over.zs"));
    replay->jumpTo(9000);
    wall = 20000;
    replay->takeOver();
    Program& program = replay->program();
    program.showMessage = nullptr;
    wall = 20500;
    click(deskElement(program, "pszb"));
    wall = 21000;  // desk time 10000
    EXPECT_EQ(exitCodeOfLoopAfter([this] { replay->endSession(); }), 0);
    EXPECT_TRUE(program.terminated());
    const std::vector<std::string> lines = fileLines(taken);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "expect time 10000"), lines.end());
    const ScriptRun run = runScript({taken}, dir.filePath(QStringLiteral("script-config")));
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace zormia
