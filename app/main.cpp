// zormia: the desk simulator in its windows, on the wall clock. Every session is
// recorded as a zormia-script script (app/record/), and a recording plays back
// on the desk.
//
//   zormia [--record FILE | --no-record] [--replay FILE [--speed N]] [EXERCISE]
//
// EXERCISE, a script with an exercise's own lines (app/exercise/), opens with
// its set-up done and the window "Ćwiczenie" above the desk; any other script
// given so is replayed on the desk, as with --replay.

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

#include "app/exercise/exercise_controller.h"
#include "app/exercise/exercise_file.h"
#include "app/program.h"
#include "app/record/replay_controller.h"
#include "app/record/replay_window.h"
#include "app/record/session_recorder.h"
#include "app/record/store_line.h"
#include "app/session_end.h"
#include "store/qt/file_counter_store.h"

namespace {

struct Options {
    bool record = true;
    QString recordFile;  // empty: the folder of sessions
    QString replayFile;
    QString file;   // a file given without an option: an exercise, else a replay
    int speed = 0;  // 0: not given
};

const char kUsage[] =
    "Użycie: zormia [--record PLIK | --no-record] [--replay PLIK [--speed N]] [ĆWICZENIE]\n"
    "  --record PLIK   nagrywa sesję do PLIKU zamiast do folderu sesji\n"
    "                  ($XDG_STATE_HOME/zormia/sessions/)\n"
    "  --no-record     nie nagrywa sesji\n"
    "  --replay PLIK   odtwarza nagraną sesję na pulpicie; \"Przejmij\" pozwala\n"
    "                  pracować dalej od dowolnej chwili (jako nowa, nagrywana sesja)\n"
    "  --speed N       prędkość odtwarzania: 1, 2, 4, 8, 16 albo 60 (domyślnie 1)\n"
    "  ĆWICZENIE       plik ćwiczenia (.zs): pulpit otwiera się z wykonanym\n"
    "                  przygotowaniem i oknem \"Ćwiczenie\"; plik bez ćwiczenia\n"
    "                  zostaje odtworzony jak z --replay\n";

int fail(const QString& text) {
    std::fprintf(stderr, "zormia: %s\n%s", text.toLocal8Bit().constData(), kUsage);
    return 2;
}

// A file that cannot be opened, said also in a window: the program may have
// been started from a file manager, where nobody reads the standard error.
int failToOpen(const QString& text) {
    std::fprintf(stderr, "zormia: %s\n", text.toLocal8Bit().constData());
    zormia::SessionEnd::releaseSignals();  // a logout does not wait for the box
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        QMessageBox::critical(nullptr, QStringLiteral("Zormia"), text, QMessageBox::Ok);
    }
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A logout that comes while the program opens is handled once it has opened.
    zormia::SessionEnd::holdSignals();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zormia"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zormia"));  // the menu entry's name

    // What the toolkit did not take of the command line.
    Options options;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == QStringLiteral("--record") && i + 1 < args.size()) {
            options.recordFile = args[++i];
        } else if (arg == QStringLiteral("--no-record")) {
            options.record = false;
        } else if (arg == QStringLiteral("--replay") && i + 1 < args.size()) {
            options.replayFile = args[++i];
        } else if (arg == QStringLiteral("--speed") && i + 1 < args.size()) {
            bool number = false;
            options.speed = args[++i].toInt(&number);
            const auto& speeds = zormia::ReplayWindow::kSpeeds;
            if (!number || std::find(std::begin(speeds), std::end(speeds), options.speed) ==
                               std::end(speeds)) {
                return fail(QStringLiteral("prędkość odtwarzania to 1, 2, 4, 8, 16 albo 60"));
            }
        } else if (!arg.startsWith(QLatin1Char('-')) && options.file.isEmpty()) {
            options.file = arg;
        } else {
            return fail(QStringLiteral("nieznany argument: %1").arg(arg));
        }
    }
    if (!options.record && !options.recordFile.isEmpty()) {
        return fail(QStringLiteral("--record i --no-record wykluczają się"));
    }
    if (!options.file.isEmpty() && !options.replayFile.isEmpty()) {
        return fail(QStringLiteral("podaj ćwiczenie albo --replay, nie oba"));
    }
    // An exercise opened on the desk; any other script is replayed.
    if (!options.file.isEmpty()) {
        QFile file(options.file);
        if (!file.open(QIODevice::ReadOnly)) {
            return failToOpen(QStringLiteral("nie można otworzyć pliku %1: %2")
                                  .arg(options.file, file.errorString()));
        }
        const std::string text = file.readAll().toStdString();
        if (!zormia::ExerciseFile::isExercise(text)) {
            options.replayFile = options.file;
        } else {
            std::string error;
            auto exercise = zormia::ExerciseFile::parse(
                text, QFile::encodeName(options.file).toStdString(), &error);
            if (!exercise) {
                return failToOpen(QStringLiteral("nie można otworzyć ćwiczenia: %1")
                                      .arg(QString::fromStdString(error)));
            }
            zormia::ExerciseController::Options exerciseOptions;
            exerciseOptions.file = options.file;
            exerciseOptions.record = options.record;
            exerciseOptions.recordFile = options.recordFile;
            zormia::ExerciseController controller(std::move(*exercise), exerciseOptions);
            if (!controller.start(&error)) {
                return failToOpen(QStringLiteral("nie można otworzyć ćwiczenia: %1")
                                      .arg(QString::fromStdString(error)));
            }
            zormia::SessionEnd sessionEnd([&controller] { controller.endSession(); },
                                          [&controller] { controller.program().saveForSession(); });
            return QApplication::exec();
        }
    }
    if (options.speed != 0 && options.replayFile.isEmpty()) {
        return fail(QStringLiteral("--speed działa tylko z --replay"));
    }

    // A recording played on the desk, on a private counter store; a session
    // taken over from it is recorded as --record or --no-record say.
    if (!options.replayFile.isEmpty()) {
        std::string error;
        auto script = zormia::ReplayScript::read(options.replayFile, &error);
        if (!script) {
            std::fprintf(stderr, "zormia: nie można odtworzyć nagrania: %s\n", error.c_str());
            return 2;
        }
        zormia::ReplayController::Options replayOptions;
        replayOptions.file = options.replayFile;
        replayOptions.speed = std::max(1, options.speed);
        replayOptions.record = options.record;
        replayOptions.recordFile = options.recordFile;
        zormia::ReplayController replay(std::move(*script), replayOptions);
        if (!replay.start(&error)) {
            std::fprintf(stderr, "zormia: nie można odtworzyć nagrania: %s\n", error.c_str());
            return 2;
        }
        // A logout ends the replay; a session taken over from it ends as any.
        zormia::SessionEnd sessionEnd([&replay] { replay.endSession(); },
                                      [&replay] {
                                          if (replay.takenOver()) replay.program().saveForSession();
                                      });
        return QApplication::exec();
    }

    // The counter store as the desk first finds it, read before anything of
    // the program reads or writes it.
    zormia::ScriptCommand storeLine;
    if (options.record) storeLine = zormia::readStoreLine(zormia::FileCounterStore::defaultPath());

    std::unique_ptr<zormia::SessionRecorder> recorder;  // outlives the program
    zormia::Program program(zormia::Program::Mode::Interactive,
                            std::make_unique<zormia::FileCounterStore>());
    if (options.record) {
        recorder = zormia::SessionRecorder::open(program, options.recordFile, program.epoch());
        if (recorder) {
            recorder->begin(program.epoch(), storeLine);
            program.setRecorder(recorder.get());
        }
    }
    // A logout, a shutdown or Ctrl+C saves the counters before the program ends.
    zormia::SessionEnd sessionEnd([&program] { program.endSession(); },
                                  [&program] { program.saveForSession(); });
    program.start();
    return QApplication::exec();
}
