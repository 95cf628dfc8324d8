#pragma once
// A desktop of its own for the tests that drive the real program with real mouse
// events: a private Xvfb with the openbox window manager, xdotool for the mouse
// and the keys. Tests skip (with the reason) where these are not installed.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace zormia::x11 {

class Desktop {
  public:
    // What is missing to run the desktop ("" when nothing is).
    static std::string missingTools();

    // Starts Xvfb on the first free display of ZORMIA_TEST_DISPLAYS ("73-79" by
    // default) and openbox on it. False, with the reason, when it cannot.
    bool start(std::string* why);
    ~Desktop();

    // The display, once start() found a free one ("" before, or when there was none).
    const QString& display() const { return display_; }
    // The environment of a program started on this desktop.
    QProcessEnvironment environment() const;

    // An X tool (xdotool, xprop, xwininfo) on this display; its output, or
    // nothing when it failed.
    std::optional<QString> tool(const QString& name, const QStringList& args,
                                int timeoutMs = 30000) const;
    std::optional<QString> xdotool(const QStringList& args, int timeoutMs = 30000) const {
        return tool(QStringLiteral("xdotool"), args, timeoutMs);
    }
    // The first visible window whose name matches `regex`, waited for, and then
    // for the window manager to have placed it: the same geometry three times
    // running, at least `minWidth` wide.
    std::optional<QString> waitForWindow(const QString& regex, int minWidth = 0,
                                         int timeoutMs = 60000) const;
    // A click (or a press and release of `button`) at `x`, `y` of `window`.
    bool click(const QString& window, int x, int y, int button = 1) const;

  private:
    QString display_;
    QProcess xvfb_;
    QProcess openbox_;
};

// Polls `done` every 20 ms, letting this process's events run, until it holds
// or `timeoutMs` passed. Whether it held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 60000);

// Whether the file has a line starting with `prefix` (after `from` such lines).
bool hasLine(const QString& path, const std::string& prefix, int count = 1);

}  // namespace zormia::x11
