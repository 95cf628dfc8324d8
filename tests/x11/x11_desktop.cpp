/*
 * Runs a private X desktop for the tests. start() picks a free display number and launches Xvfb on
 * it, then waits until the server owns its lock and answers xprop. It then starts openbox and
 * waits until the root window reports a window manager. Every X tool runs through tool(), which
 * gives it environment() so DISPLAY names that server and returns its trimmed output only on a
 * clean zero exit. waitForWindow() and click() are built on xdotool, and waitUntil() is the
 * polling loop all these waits share.
 */
#include "tests/x11/x11_desktop.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include "tests/common/script_run.h"

namespace zormia::x11 {

// Looks each tool up on PATH: with none missing the result is empty, otherwise a message such as
// "openbox, xprop not installed".
std::string Desktop::missingTools() {
    std::string missing;
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            missing += missing.empty() ? "" : ", ";
            missing += tool;
        }
    }
    return missing.empty() ? std::string() : missing + " not installed";
}

bool Desktop::start(std::string* why) {
    // The default range is 73 to 79; ZORMIA_TEST_DISPLAYS of "90-95" gives 90 through 95. A value
    // without exactly one dash keeps the default, and a part that is not a number reads as 0.
    int first = 73, last = 79;
    const QString range = qEnvironmentVariable("ZORMIA_TEST_DISPLAYS");
    if (const auto parts = range.split(u'-'); parts.size() == 2) {
        first = parts[0].toInt();
        last = parts[1].toInt();
    }
    // Stops at the first display that gets a running server; a display whose lock file or socket
    // already exists belongs to another server and is skipped.
    for (int n = first; n <= last && display_.isEmpty(); ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
            continue;
        }
        // Xvfb's stderr goes straight to the test's stderr, so a server that fails shows its
        // reason there.
        xvfb_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!xvfb_.waitForStarted(10000)) continue;
        // Up once its socket is there and its lock names this very server: two
        // runs starting at once may both have found the display free, and the
        // one that lost it ends.
        const auto owner = [&] {
            QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
            // An unreadable lock gives 0, which never equals a running server's process id, so the
            // wait goes on.
            if (!lock.open(QIODevice::ReadOnly)) return qint64(0);
            return lock.readAll().trimmed().toLongLong();
        };
        const bool up = waitUntil(
            [&] {
                // waitForFinished(1) ends the wait early when Xvfb has exited, so a server that
                // lost the display is not waited on for the full 20 s.
                return xvfb_.waitForFinished(1) ||
                       (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
                        owner() == xvfb_.processId());
            },
            20000);
        // up alone is not enough, because the wait also ends when Xvfb exits; the state tells a
        // live server from a dead one.
        if (up && xvfb_.state() == QProcess::Running) {
            display_ = QStringLiteral(":%1").arg(n);
        } else {
            xvfb_.terminate();  // it takes its lock with it
            // Five seconds to end on terminate, then a kill; the final wait reaps the process so
            // xvfb_ can start again on the next number.
            if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
            xvfb_.waitForFinished();
        }
    }
    if (display_.isEmpty()) {
        *why = "no free X display";
        return false;
    }
    // The server answers only some moments after its socket is there; a window
    // manager that comes too early cannot open the display and ends.
    if (!waitUntil(
            [&] { return tool(QStringLiteral("xprop"), {QStringLiteral("-root")}).has_value(); },
            30000)) {
        *why = "the X server on " + display_.toStdString() + " does not answer";
        return false;
    }
    // openbox with its own settings, not the user's.
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir::tempPath() + "/zormia-no-openbox-config");
    openbox_.setProcessEnvironment(env);
    openbox_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    const bool managed = waitUntil(
        [&] {
            // _NET_SUPPORTING_WM_CHECK on the root only holds a window id once a window manager
            // has claimed the screen; the 5 s limit per xprop keeps one hung call from using up
            // the 30 s.
            const auto xprop =
                tool(QStringLiteral("xprop"),
                     {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, 5000);
            return xprop && xprop->contains(QStringLiteral("window id"));
        },
        30000);
    if (!managed) {
        *why = "openbox did not start";
        return false;
    }
    return true;
}

// Stops openbox before Xvfb; a process still running 5 s after terminate is killed and then
// reaped.
Desktop::~Desktop() {
    for (QProcess* p : {&openbox_, &xvfb_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

// The test's own environment with DISPLAY replaced; before start() has found a display, DISPLAY is
// set to an empty string.
QProcessEnvironment Desktop::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    return env;
}

std::optional<QString> Desktop::tool(const QString& name, const QStringList& args,
                                     int timeoutMs) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(name, args);
    // A tool that runs past timeoutMs is killed and counts as failed, like a crash or a non-zero
    // exit; trimming drops the newline, so an xdotool window id comes back bare.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

std::optional<QString> Desktop::waitForWindow(const QString& regex, int minWidth,
                                              int timeoutMs) const {
    std::optional<QString> found;
    waitUntil(
        [&] {
            const auto out = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), regex});
            // A failed or empty search counts as not found yet; with several matches, the first id
            // listed is taken.
            if (out && !out->isEmpty()) found = out->split(u'\n').first();
            return found.has_value();
        },
        timeoutMs);
    // Each of the two waits gets the full timeoutMs, so the whole call can take up to twice that.
    if (!found) return found;
    QString last;
    int same = 0;
    const bool placed = waitUntil(
        [&] {
            const auto geometry = xdotool({QStringLiteral("getwindowgeometry"), *found});
            if (!geometry) return false;
            const int width = QRegularExpression(QStringLiteral("Geometry: (\\d+)x"))
                                  .match(*geometry)
                                  .captured(1)
                                  .toInt();
            // same counts polls that repeat the previous geometry at a wide enough width; any
            // change, or a width below minWidth, resets it to 0. The first poll never matches
            // because last starts empty, so reaching 2 takes three equal readings about 80 ms
            // apart.
            same = *geometry == last && width >= minWidth ? same + 1 : 0;
            last = *geometry;
            QThread::msleep(80);
            return same >= 2;
        },
        timeoutMs);
    // A window that is found but never settles in time still gives nothing.
    if (!placed) return std::nullopt;
    return found;
}

// xdotool moves the pointer to x, y relative to the window's corner and then clicks button, in X
// numbering (1 is left, 3 is right).
bool Desktop::click(const QString& window, int x, int y, int button) const {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                    QString::number(x), QString::number(y), QStringLiteral("click"),
                    QString::number(button)})
        .has_value();
}

// done is checked before the timer, so a condition that already holds returns true even with
// timeoutMs 0. Between checks, pending Qt events run for up to 10 ms when an application object
// exists.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(20);
    }
    return true;
}

bool hasLine(const QString& path, const std::string& prefix, int count) {
    int seen = 0;
    for (const std::string& line : testing::fileLines(path)) {
        // rfind at position 0 is a starts-with test. The result is true once count matching lines
        // are seen, so count 2 with a single matching line gives false.
        if (line.rfind(prefix, 0) == 0 && ++seen >= count) return true;
    }
    return false;
}

}  // namespace zormia::x11
