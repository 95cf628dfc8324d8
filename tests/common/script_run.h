#pragma once
// zormia-script run as a program of its own, and the lines of the files it and
// the window program write: for the tests of the widgets and for those on a
// real desktop alike (so nothing here needs Qt Test).

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace zormia::testing {

// zormia-script run on `args` with a configuration folder of its own: its exit
// status (-1 when it did not exit or crashed) and what it wrote. It runs on its
// own offscreen screen, never on the display of the test.
struct ScriptRun {
    int status = -1;
    std::string out, err;
};
inline ScriptRun runScript(const QStringList& args, const QString& configHome,
                           int timeoutMs = 180000) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZORMIA_SCRIPT_BINARY), args);
    ScriptRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// The lines of a file now, without their ends ('\n'); none when it cannot be read.
inline std::vector<std::string> fileLines(const QString& path) {
    std::vector<std::string> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n')) lines.push_back(line.toStdString());
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace zormia::testing
