// An exercise worked on the desk (the window program on a clock the test moves,
// clicks delivered as the windowing system delivers them): the window
// "Ćwiczenie" follows the tasks, the instructor's event runs at its time, the
// report opens at the end and is saved as PDF and JSON, and the recording grades
// headless, and replays on the desk, to the very report the trainee saw.

#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/exercise/exercise_controller.h"
#include "app/exercise/exercise_session.h"
#include "app/exercise/exercise_window.h"
#include "app/exercise/report_window.h"
#include "app/program.h"
#include "app/record/replay_controller.h"
#include "app/record/session_recorder.h"
#include "tests/gui/live_desk.h"

namespace zormia {
namespace {

using namespace testing;

const char kExercise[] = R"(store sza=3 szb=0 szc=0 szd=0 szg=0 szh=0 dkog=0 dpod=0 dpov=0 dkoy=0
title "Ćwiczenie próbne: zwolnienie przebiegu"
brief "Nastawiono przebieg od B; zwolnić go przyciskiem zwb."
click START.st
click psb
start
at 4000 click psza
task "Zamknij semafor B" within 10000
goal ALed8.on true
task "Zdejmij plombę zwb"
goal pzwb.visible false
task "Zwolnij przebieg zwb"
goal pb false
goal ub true
task "Załóż plombę zwb"
goal pzwb.visible true
avoid szOnA true "Sygnał zastępczy na A"
)";

class ExerciseDesk : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        std::string error;
        auto exercise = ExerciseFile::parse(kExercise, "desk.zs", &error);
        ASSERT_TRUE(exercise) << error;
        ExerciseController::Options options;
        options.file = QStringLiteral("desk.zs");
        options.recordFile = recording();
        options.wallClock = [this] { return now; };
        controller = std::make_unique<ExerciseController>(std::move(*exercise), options);
        ASSERT_TRUE(controller->start(&error)) << error;
        controller->program().showMessage = nullptr;
        QApplication::processEvents();
    }
    QString recording() const { return dir.filePath(QStringLiteral("session.zs")); }
    void at(std::int64_t ms) {
        now = ms;
        controller->program().syncClock();
        QApplication::processEvents();
    }
    QWidget* desk(const char* name) { return deskElement(controller->program(), name); }

    QTemporaryDir dir;
    std::int64_t now = 0;
    std::unique_ptr<ExerciseController> controller;
};

TEST_F(ExerciseDesk, TasksCheckedLiveAndTheRecordingGradesToTheSameReport) {
    ExerciseWindow& window = controller->window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ćwiczenie"));
    EXPECT_EQ(window.currentTaskText(), QStringLiteral("Zamknij semafor B (do 00:10)"));
    EXPECT_TRUE(controller->program().deskWindow().isVisible());  // the set-up opened it

    at(1500);
    click(desk("psb"));  // B to stop
    EXPECT_EQ(window.currentTaskText(), QStringLiteral("Zdejmij plombę zwb"));
    EXPECT_EQ(window.doneText(), QStringLiteral("00:01  Zamknij semafor B"));
    at(4200);  // the instructor's event at 4 s: SzA, a fault
    EXPECT_TRUE(controller->program().desk().szOnA);
    chooseFromMenu(controller->program().deskWindow(), "Zdjcieplomb1", "zwb1");
    at(6000);
    click(desk("zwb"));
    at(15000);  // SzA has gone out by itself meanwhile
    chooseFromMenu(controller->program().deskWindow(), "Zaoenieplomb1", "zwb2");
    QApplication::processEvents();

    ASSERT_TRUE(controller->session().ended());
    ReportWindow* report = controller->reportWindow();
    ASSERT_TRUE(report && report->isVisible());
    const std::string live = report->report().json();
    EXPECT_EQ(
        live,
        R"({"title":"Ćwiczenie próbne: zwolnienie przebiegu","completed":true,"time":15000,"tasks":[{"task":"Zamknij semafor B","done":true,"at":1500,"late":false},{"task":"Zdejmij plombę zwb","done":true,"at":4200,"late":false},{"task":"Zwolnij przebieg zwb","done":true,"at":6000,"late":false},{"task":"Załóż plombę zwb","done":true,"at":15000,"late":false}],"avoided":[{"text":"Sygnał zastępczy na A","at":4000}],"special":[{"operation":"sza","at":4000},{"operation":"zwb1","at":4200},{"operation":"zwb","at":6000},{"operation":"zwb2","at":15000}]})");
    EXPECT_TRUE(report->text().contains(QStringLiteral("wykonane o 00:06")));
    EXPECT_TRUE(report->text().contains(QStringLiteral("00:04 — sygnał zastępczy SzA")));
    EXPECT_TRUE(window.timeText().contains(QStringLiteral("00:15")));

    // Headless, the recording gives the same report.
    const ScriptRun graded =
        runScript({QStringLiteral("--grade"), recording()}, dir.filePath(QStringLiteral("c")));
    EXPECT_EQ(graded.status, 1) << graded.err;  // a fault was hit
    EXPECT_EQ(graded.out, live + "\n");
    // On the desk the recording replays with "Ćwiczenie" following the tasks, to
    // the same report.
    {
        std::string error;
        auto script = ReplayScript::read(recording(), &error);
        ASSERT_TRUE(script) << error;
        ReplayController::Options options;
        options.file = recording();
        options.record = false;
        options.wallClock = [this] { return now; };
        ReplayController replay(std::move(*script), options);
        ASSERT_TRUE(replay.start(&error)) << error;
        replay.pause();
        replay.jumpTo(7000);
        ASSERT_TRUE(replay.exerciseSession() && replay.exerciseWindow());
        EXPECT_FALSE(replay.exerciseSession()->ended());
        EXPECT_EQ(replay.exerciseWindow()->currentTaskText(), QStringLiteral("Załóż plombę zwb"));
        replay.jumpTo(replay.total());
        QApplication::processEvents();
        ASSERT_TRUE(replay.exerciseSession()->ended());
        ASSERT_TRUE(replay.reportWindow());
        EXPECT_EQ(replay.reportWindow()->report().json(), live);
    }
    // Saved: JSON is that line, PDF has the Polish text.
    const QString json = dir.filePath(QStringLiteral("raport.json"));
    QString error;
    ASSERT_TRUE(saveReport(report->report(), json, &error)) << error.toStdString();
    EXPECT_EQ(fileLines(json), std::vector<std::string>{live});
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    ASSERT_TRUE(saveReport(report->report(), pdf, &error)) << error.toStdString();
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.read(5) == "%PDF-");
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QProcess text;
        text.start(pdftotext, {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QString got = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* expected :
             {"Raport z ćwiczenia", "Ćwiczenie próbne: zwolnienie przebiegu", "Załóż plombę zwb",
              "zdjęcie plomby z przycisku zwb", "Sygnał zastępczy na A"}) {
            EXPECT_TRUE(got.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << got.toStdString();
        }
    }
}

// The trainee ends the exercise: the tasks not done are in the report, the
// recording closes there and grades to the same report.
TEST_F(ExerciseDesk, EndedByTheTrainee) {
    at(2500);
    click(desk("psb"));
    at(7000);
    click(controller->window().finishButton());
    ASSERT_TRUE(controller->session().ended());
    const std::string live = controller->reportWindow()->report().json();
    EXPECT_NE(live.find("\"completed\":false,\"time\":7000"), std::string::npos) << live;
    EXPECT_FALSE(controller->window().finishButton()->isEnabled());
    // Later clicks are no longer recorded.
    at(8000);
    click(desk("z1ab"));
    QApplication::processEvents();
    for (const std::string& line : fileLines(recording())) {
        EXPECT_EQ(line.find("click z1ab"), std::string::npos);
    }
    const ScriptRun graded =
        runScript({QStringLiteral("--grade"), recording()}, dir.filePath(QStringLiteral("c")));
    EXPECT_EQ(graded.status, 1) << graded.err;
    EXPECT_EQ(graded.out, live + "\n");
}

// The desktop session ends the program in the middle of the exercise (a logout,
// a shutdown, Ctrl+C): the exercise ends there as if the trainee had ended it,
// the recording closes with that report and grades to it, and the program does
// end, although "Ćwiczenie" refuses to close while the exercise runs.
TEST_F(ExerciseDesk, EndedWithTheDesktopSession) {
    at(2500);
    click(desk("psb"));
    at(3000);
    EXPECT_EQ(exitCodeOfLoopAfter([this] { controller->endSession(); }), 0);
    ASSERT_TRUE(controller->session().ended());
    EXPECT_TRUE(controller->program().terminated());
    EXPECT_EQ(controller->reportWindow(), nullptr);  // nobody is there to read it
    const std::string live = controller->session().report().json();
    EXPECT_NE(live.find("\"completed\":false,\"time\":3000"), std::string::npos) << live;
    const std::vector<std::string> lines = fileLines(recording());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "# Raport ćwiczenia na pulpicie: " + live),
              lines.end());
    const ScriptRun graded =
        runScript({QStringLiteral("--grade"), recording()}, dir.filePath(QStringLiteral("c")));
    EXPECT_EQ(graded.status, 1) << graded.err;
    EXPECT_EQ(graded.out, live + "\n");
}

}  // namespace
}  // namespace zormia
