#pragma once
// The end of the desktop session as the program sees it. A logout or a shutdown
// ends the program with SIGTERM or SIGHUP (SIGINT from a terminal), and a session
// manager first asks it to keep its data. Either way the trainee's work must not
// be lost.
//
// The signals are caught by a handler that only writes their number to a pipe
// (async-signal-safe); the event loop reads the pipe and runs `end` once. A
// second signal while `end` runs (or after) writes to the pipe too and kills
// nothing, so a save under way is never cut short or started twice. The session
// manager's requests (QGuiApplication::commitDataRequest and saveStateRequest)
// run `keep`; ending the program after them is the session manager's own step.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace zormia {

class SessionEnd : public QObject {
  public:
    // Holds the three signals back until a SessionEnd takes them. Called first
    // thing in main, before the toolkit starts threads of its own: they keep
    // them held for good, so that the signals reach the main thread alone, and
    // one that comes while the program opens waits until it can end well.
    static void holdSignals();
    // Gives them back their default action, and lets one held meanwhile act: for
    // a program that ends before it has a session to save (a file that cannot
    // be opened).
    static void releaseSignals();

    // Catches SIGTERM, SIGHUP and SIGINT from now on, one held back meanwhile
    // too; one instance at a time.
    SessionEnd(std::function<void()> end, std::function<void()> keep);
    // Gives the three signals back their default action.
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

  private:
    void signalled();

    std::function<void()> end_;
    std::function<void()> keep_;
    QSocketNotifier* notifier_ = nullptr;
    bool ended_ = false;
};

}  // namespace zormia
