#pragma once
// An exercise worked on the desk: `zormia EXERCISE.zs`.
//
// The program opens with the set-up done: the set-up runs at once in virtual
// time (the windows shown, their painting held), and the trainee then takes over
// on the wall clock from that desk time on, which is exercise time 0. The window
// "Ćwiczenie" stays above the desk; the tasks are checked live by the exercise's
// session (exercise_session.h), the same evaluator that zormia-script --grade
// runs; the instructor's events run at their times. At the end the report
// window opens.
//
// The session is recorded as the exercise followed by `solution` and the
// trainee's operations (their times counted from start), closed at the end of
// the exercise by the checks of that moment, so that the file replays on the
// desk and grades headless to the same report. An exercise with a store line
// runs on a private counter store that starts so; one without works on the
// trainee's own store, and its recording starts with the store as the desk
// found it.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/exercise/exercise_file.h"

namespace zormia {

class ExerciseSession;
class ExerciseWindow;
class Program;
class ReportWindow;
class ScriptRunner;
class SessionRecorder;

class ExerciseController : public QObject {
    Q_OBJECT
  public:
    struct Options {
        QString file;        // the exercise, for the messages and the recording's header
        bool record = true;  // record the session
        QString recordFile;  // where (empty: the folder of sessions)
        // Milliseconds of the wall clock, which the desk runs on once the trainee
        // takes over (a monotonic clock when not given).
        std::function<std::int64_t()> wallClock;
    };

    ExerciseController(ExerciseFile exercise, Options options);
    ~ExerciseController() override;

    // Builds the program, runs the set-up, shows the desk and "Ćwiczenie" and
    // hands the desk to the trainee. False, with the reason, when the exercise
    // cannot be run.
    bool start(std::string* error);
    // The trainee ends the exercise ("Zakończ ćwiczenie").
    void finish();
    // The desktop session ends the program (a logout, a shutdown, Ctrl+C): the
    // exercise ends there as if the trainee had ended it, so that its recording
    // closes with the report of that moment, the counters are saved as the
    // desk's deactivation saves them, and the program ends without waiting for
    // anybody to read the report.
    void endSession();

    Program& program() { return *program_; }
    ExerciseSession& session() { return *session_; }
    ExerciseWindow& window() { return *window_; }
    ReportWindow* reportWindow() { return report_.get(); }
    SessionRecorder* recorder() { return recorder_.get(); }

  private:
    void ended();

    ExerciseFile exercise_;
    Options options_;
    QElapsedTimer monotonic_;
    std::unique_ptr<SessionRecorder> recorder_;  // outlives the program
    std::unique_ptr<Program> program_;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<ExerciseSession> session_;
    std::unique_ptr<ExerciseWindow> window_;
    std::unique_ptr<ReportWindow> report_;
    std::ostringstream runnerOut_, runnerErr_;
    std::int64_t wallAtStart_ = 0;
    bool endingSession_ = false;
};

}  // namespace zormia
