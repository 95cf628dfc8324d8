#pragma once
// The whole program: its four windows created in their order, the desk's logic,
// the desk's timers and the counter store. The window program and the script
// runner both run this; they differ only in where time comes from and in who
// moves the focus between the windows.

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/window_focus.h"
#include "desk/pul.h"
#include "desk/timer_service.h"

namespace zormia {

class StartWindow;
class PulWindow;
class AboutBox;
class DescriptionWindow;
class CounterStore;
class OperationGate;
class SessionRecorder;

// Operations that run at set desk times among the ticks of the desk's timers:
// an exercise's instructor events (app/exercise/). Ticks due at the same time
// come first.
class TimedOperations {
  public:
    virtual ~TimedOperations() = default;
    // The desk time of the next operation due, if any.
    virtual std::optional<std::int64_t> nextDue() const = 0;
    // Runs what is due at or before `now`, the desk's time.
    virtual void runDue(std::int64_t now) = 0;
};

class Program : public QObject {
    Q_OBJECT
  public:
    enum class Mode {
        Interactive,  // wall-clock time; the windowing system moves the focus
        Scripted,     // virtual time; the script moves the focus
        Replay,       // a recording played on screen: virtual time and the focus moved by
                      // the replay, the windows shown, the trainee's input not taken
    };

    // The desk's clock: milliseconds since the program started.
    using Clock = std::function<std::int64_t()>;

    // `store` may be null (no counters kept). Creates the four windows; call
    // start() to show the start window. On screen the desk runs on `clock` (the
    // wall clock since now when none is given); elsewhere time is virtual.
    Program(Mode mode, std::unique_ptr<CounterStore> store, Clock clock = {});
    ~Program() override;

    void start();
    Mode mode() const { return mode_; }

    // Window operations as the desk's handlers use them.
    void showWindow(FormWindow* window);  // visible, in front, the active window
    void hideWindow(FormWindow* window);
    void terminate();  // post a quit request; the program ends
    // The desktop session asks the program to keep its data: the counters are
    // saved as the desk's deactivation would save them, that is when the desk is
    // the active window (it saved at its last deactivation otherwise).
    void saveForSession();
    // The desktop session ends the program (SIGTERM, SIGHUP, SIGINT):
    // saveForSession(), then the program ends. Later calls do nothing.
    void endSession();
    bool terminated() const { return terminated_; }

    WindowFocus& focus() { return focus_; }
    TimerService& timers() { return timers_; }
    Pul& desk() { return *desk_; }
    StartWindow& startWindow() { return *start_; }
    PulWindow& deskWindow() { return *pulWindow_; }
    // On screen the About and description windows are made when first asked for.
    AboutBox& aboutBox();
    DescriptionWindow& descriptionWindow();
    // A window by its instance name; null for one not made yet.
    FormWindow* window(const QString& instanceName) const { return focus_.find(instanceName); }

    // The local time of day that the clocks show.
    QTime timeOfDay() const;
    // Where the desk's time of day starts (the local time at desk time 0).
    void setEpoch(const QDateTime& epoch) { epoch_ = epoch; }
    const QDateTime& epoch() const { return epoch_; }

    // ---- the one clock of the window program ----------------------------------
    // Every operation of the trainee passes through here before it is handled:
    // the clock is read once, every timer tick due at or before that time is
    // delivered (in the order a script's `wait` delivers them), and the operation
    // is then handled at exactly that desk time, so that a tick falling due late
    // on a busy machine changes nothing about the order of ticks and operations.
    // Returns the desk time. Does nothing in virtual time.
    std::int64_t syncClock();

    // Brings the desk to desk time `t`: every tick due at or before it, in the
    // order of their times, and at each time the timed operations due then after
    // its ticks. A script's `wait` and the wall clock both come through here.
    void advanceTo(std::int64_t t);
    // The timed operations that run among the ticks (may be null).
    void setTimedOperations(TimedOperations* operations);
    // The desk time of the next tick or timed operation, whichever comes first.
    std::optional<std::int64_t> nextDue() const;
    // Told after each operation of the trainee has been handled, with its desk
    // time (on screen; an exercise checks its tasks then).
    void setOperationListener(std::function<void(std::int64_t)> listener);

    // ---- the counter store's messages ---------------------------------------------
    // Counted and kept in both modes; on screen each is then shown in a message
    // box, in a script (which has no presenter) it is answered at once.
    void reportMessage(const QString& text);
    int messages() const { return messageCount_; }
    const std::string& lastMessage() const { return lastMessage_; }
    std::function<void(const QString&)> showMessage;  // the presenter, where there is one

    // ---- recording and replay ----------------------------------------------------
    // The recorder that the trainee's operations go to (on screen; may be null).
    void setRecorder(SessionRecorder* recorder);
    // A replay hands the desk over to the trainee: from now on the program runs
    // on `clock` as the window program does, and takes the trainee's input.
    void goLive(Clock clock);
    // While a replay jumps, nothing is repainted until it is done.
    void holdPainting(bool hold);
    // The replay's own window, which takes the trainee's input while the
    // program's windows do not.
    void setReplayWindow(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void runLive();
    void buildDesk();
    void syncWallClock();
    void scheduleWallClock();
    void addBenchMarks();
    void createHelpWindows();
    bool onScreen() const { return mode_ != Mode::Scripted; }

    Mode mode_;
    TimerService timers_;
    std::unique_ptr<CounterStore> store_;
    WindowFocus focus_;
    QDateTime epoch_;        // local time when the program started
    QElapsedTimer elapsed_;  // wall-clock time since then
    Clock clock_;            // the desk's clock on screen
    QTimer wallTimer_;
    std::unique_ptr<StartWindow> start_;
    std::unique_ptr<Pul> desk_;
    std::unique_ptr<PulWindow> pulWindow_;
    std::unique_ptr<AboutBox> about_;
    std::unique_ptr<DescriptionWindow> description_;
    std::unique_ptr<FormWindow> pulForm_;
    std::unique_ptr<OperationGate> gate_;
    TimedOperations* timed_ = nullptr;
    std::function<void(std::int64_t)> operationListener_;
    bool terminated_ = false;
    bool paintingHeld_ = false;
    int messageCount_ = 0;
    std::string lastMessage_;
};

}  // namespace zormia
