// The exercises of examples/ graded with a wrong solution each: the report
// names the task that was missed, and the grade is 1.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "tests/gui/live_desk.h"

namespace zormia {
namespace {

struct WrongSolution {
    const char* exercise;  // in examples/
    const char* solution;
    const char* missed;  // the first task not done
};

const WrongSolution kWrong[] = {
    // No end block after the arrival.
    {"01_departure_toward_stacja_b.zs",
     "wait 2000\nclick pwbla\nclick ppoz2\nclick psd\nclick psc\nclick PrzebiegC\nwait 60000\n",
     "Po przybyciu pociągu do Stacji B daj blokadę końcową (KoY); blokada w stanie zasadniczym"},
    // The route into track 1 instead of track 3.
    {"02_arrival_from_stacja_b.zs",
     "wait 4000\nclick ppoz1\nclick pdpo2\nclick z1ab\nclick psg\nwait 30000\n",
     "Nastaw przebieg wjazdowy od semafora G na tor 3"},
    // P never cleared.
    {"03_through_track_1_past_p.zs", "wait 1000\nclick psh\nclick PrzebiegiH\nwait 40000\n",
     "Wyprawić pociąg za semafor P; tor 1 wolny"},
    // SzD without dPoD: the line is never occupied.
    {"04_departure_on_substitute_signal_d.zs",
     "wait 1000\nclick pwbla\nclick ppoz2\nclick pszd\nclick jszd\nwait 30000\n",
     "Zajmij szlak przyciskiem pomocniczym dPoD"},
    // The seal broken, the route released, the seal never put back.
    {"05_cancel_route_with_sealed_release.zs",
     "wait 1000\nclick psb\nmenu zwb1\nclick zwb\nwait 5000\n", "Załóż plombę na przycisk zwb"},
    // The route released, but the seal of zwh left broken.
    {"06_section_occupied_from_simulator.zs",
     "wait 6000\nclick psh\nwait 15000\nmenu zwh1\n"
     "click zwh\nwait 5000\n",
     "Załóż plombę na przycisk zwh"},
};

TEST(ExerciseExamples, AWrongSolutionNamesTheTaskMissed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const WrongSolution& w : kWrong) {
        const QString solution = dir.filePath(QStringLiteral("wrong.zs"));
        QFile file(solution);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(w.solution);
        file.close();
        const QString exercise = QStringLiteral(ZORMIA_SOURCE_DIR "/examples/") + w.exercise;
        const testing::ScriptRun run = testing::runScript(
            {QStringLiteral("--grade"), exercise, solution}, dir.filePath(QStringLiteral("c")));
        EXPECT_EQ(run.status, 1) << w.exercise << "\n" << run.err;
        const QJsonObject report =
            QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        EXPECT_FALSE(report.value(QStringLiteral("completed")).toBool(true)) << w.exercise;
        QString missed;
        for (const QJsonValue task : report.value(QStringLiteral("tasks")).toArray()) {
            if (!task.toObject().value(QStringLiteral("done")).toBool()) {
                missed = task.toObject().value(QStringLiteral("task")).toString();
                break;
            }
        }
        EXPECT_EQ(missed.toStdString(), w.missed) << w.exercise;
    }
}

}  // namespace
}  // namespace zormia
