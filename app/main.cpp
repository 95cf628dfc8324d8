// zormia: the desk simulator in its windows, on the wall clock. Every session is
// recorded as a zormia-script script (app/record/), and a recording plays back
// on the desk.
//
//   zormia [--record FILE | --no-record] [--replay FILE [--speed N]]

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "app/program.h"
#include "app/record/session_recorder.h"
#include "app/record/store_line.h"
#include "store/qt/file_counter_store.h"

namespace {

struct Options {
    bool record = true;
    QString recordFile;  // empty: the folder of sessions
};

const char kUsage[] =
    "Użycie: zormia [--record PLIK | --no-record]\n"
    "  --record PLIK   nagrywa sesję do PLIKU zamiast do folderu sesji\n"
    "                  ($XDG_STATE_HOME/zormia/sessions/)\n"
    "  --no-record     nie nagrywa sesji\n";

int fail(const QString& text) {
    std::fprintf(stderr, "zormia: %s\n%s", text.toLocal8Bit().constData(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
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
        } else {
            return fail(QStringLiteral("nieznany argument: %1").arg(arg));
        }
    }
    if (!options.record && !options.recordFile.isEmpty()) {
        return fail(QStringLiteral("--record i --no-record wykluczają się"));
    }

    // The counter store as the desk first finds it, read before anything of
    // the program reads or writes it.
    zormia::ScriptCommand storeLine;
    if (options.record) storeLine = zormia::readStoreLine(zormia::FileCounterStore::defaultPath());

    std::unique_ptr<zormia::SessionRecorder> recorder;  // outlives the program
    zormia::Program program(zormia::Program::Mode::Interactive,
                            std::make_unique<zormia::FileCounterStore>());
    if (options.record) {
        auto file = options.recordFile.isEmpty()
                        ? zormia::SessionFile::createIn(zormia::SessionFile::defaultFolder(),
                                                        program.epoch())
                        : zormia::SessionFile::createAt(options.recordFile);
        if (file) {
            recorder = std::make_unique<zormia::SessionRecorder>(program, std::move(file));
            recorder->begin(program.epoch(), storeLine);
            program.setRecorder(recorder.get());
        }
    }
    program.start();
    return QApplication::exec();
}
