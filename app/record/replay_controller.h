#pragma once
// A recording played on the desk: the program's own windows, in virtual time
// that follows the wall clock at the speed chosen, with the window
// "Odtwarzanie" above them (replay_window.h).
//
// The replay runs the recording's commands through the script runner, so a
// click lands as in zormia-script: a real mouse click handed to the window,
// shown where it lands for half a second. The trainee's own input to the desk's
// windows is not taken meanwhile. A jump runs the recording from its start in
// virtual time at once, on a fresh program and a fresh private store (a jump
// forward goes on from where the replay stands), then plays on from there. An
// operation that would end the program is not played: the replay stops at it.
// "Przejmij" hands the desk to the trainee exactly as it stands: the program
// runs live from that desk time on and records a new session whose first lines
// are the replayed part, closed by the checks of that moment. A replay and a
// session taken over from it run on a private counter store that starts as the
// recording's store line says, never on the trainee's own.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/record/replay_script.h"

namespace zormia {

class ExerciseSession;
class ExerciseWindow;
class Program;
class ReplayWindow;
class ReportWindow;
class ScriptRunner;
class SessionRecorder;

class ReplayController : public QObject {
    Q_OBJECT
  public:
    struct Options {
        QString file;  // the recording, for the messages and the new session's header
        int speed = 1;
        bool record = true;  // record the session taken over
        QString recordFile;  // where (empty: the folder of sessions)
        // Milliseconds of the wall clock, which the replay follows and the desk
        // runs on once taken over (a monotonic clock when not given).
        std::function<std::int64_t()> wallClock;
    };

    ReplayController(ReplayScript script, Options options);
    ~ReplayController() override;

    // Builds the program, shows its windows and "Odtwarzanie", and starts
    // playing. False, with the reason, when the private store cannot be made.
    bool start(std::string* error);

    void play();
    void pause();
    // Brings the replay to the wall clock's moment now; the replay's own timer
    // does so whenever the next step, tick or second falls due.
    void catchUp();
    void setSpeed(int speed);
    // Runs what happens up to desk time `ms` at once and goes on from there.
    void jumpTo(std::int64_t ms);
    void takeOver();
    // The desktop session ends the program (a logout, a shutdown, Ctrl+C). A
    // replay just stops; a session taken over ends as the program's end ends
    // it: its exercise as if the trainee had ended it, its recording closed
    // with the state of that moment, the counters saved.
    void endSession();

    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    bool takenOver() const { return takenOver_; }
    std::int64_t position() const;
    std::int64_t total() const { return script_.end; }
    Program& program() { return *program_; }
    ReplayWindow& window() { return *window_; }
    SessionRecorder* recorder() { return recorder_.get(); }
    // A recording of an exercise: its session, the window "Ćwiczenie" that
    // follows it, and the report once it has ended (null otherwise).
    ExerciseSession* exerciseSession() { return session_.get(); }
    ExerciseWindow* exerciseWindow() { return exerciseWindow_.get(); }
    ReportWindow* reportWindow() { return report_.get(); }

  private:
    bool rebuild(std::string* error);
    void whenIdle(std::function<void()> action);
    // Runs every step at or before desk time `t` (not the one that would end
    // the program), the timers brought to each step's time first, then to `t`.
    void runUntil(std::int64_t t, bool fast);
    void runStep(const ReplayStep& step, bool fast);
    void schedule();
    void advance();  // catchUp() within a step
    void halt();     // pause() within a step
    std::int64_t deskNow() const;
    void showPosition();
    void stopAt(const QString& why);
    // The exercise's start, once the set-up has run and the replay reaches it.
    void beginIfDue(std::int64_t t);
    void exerciseEnded();
    void quit();

    ReplayScript script_;
    Options options_;
    std::unique_ptr<ReplayWindow> window_;
    std::unique_ptr<SessionRecorder> recorder_;  // the session taken over; outlives the program
    std::unique_ptr<Program> program_;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<ExerciseSession> session_;  // after runner_: it runs the events through it
    std::unique_ptr<ExerciseWindow> exerciseWindow_;
    std::unique_ptr<ReportWindow> report_;
    std::ostringstream runnerOut_, runnerErr_;
    std::size_t next_ = 0;  // the step to run next
    bool playing_ = false;
    bool finished_ = false;  // at the end, or at what cannot be played
    bool mismatch_ = false;  // a check of the recording did not hold
    bool takenOver_ = false;
    bool endingSession_ = false;
    // Within one of the replay's own steps (a run, a jump, a rebuild), which
    // let the event loop run: the trainee's choices wait until it is done.
    int busy_ = 0;
    struct Busy {
        explicit Busy(int& depth) : depth_(depth) { ++depth_; }
        ~Busy() { --depth_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        int& depth_;
    };
    int speed_ = 1;
    std::int64_t base_ = 0;      // the desk time at the wall time below
    std::int64_t baseWall_ = 0;  // when playing started or the speed changed
    QElapsedTimer monotonic_;
    QTimer wake_;
};

}  // namespace zormia
