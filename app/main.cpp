// zormia: the desk simulator in its windows, on the wall clock.

#include <QApplication>

#include "app/program.h"
#include "app/session_end.h"
#include "store/qt/file_counter_store.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zormia"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zormia"));  // the menu entry's name
    zormia::Program program(zormia::Program::Mode::Interactive,
                            std::make_unique<zormia::FileCounterStore>());
    // A logout, a shutdown or Ctrl+C saves the counters before the program ends.
    zormia::SessionEnd sessionEnd([&program] { program.endSession(); },
                                  [&program] { program.saveForSession(); });
    program.start();
    return QApplication::exec();
}
