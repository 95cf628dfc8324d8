#pragma once
// An exercise as the trainee works it, on any of the program's clocks: the
// window program on the wall clock, zormia-script and a replay in virtual time.
// The one evaluator of the tasks, the faults and the special operations, both
// on the desk and headless:
//
//  - evaluation happens at begin() (exercise time 0, before anything else at
//    that time), after every operation (the trainee's or an instructor's event)
//    and after every tick of the desk's timers Timer1 ... Timer8 after begin(),
//    one evaluation per tick even when two timers tick at the same time;
//  - at an evaluation the first task not yet done is done when all its goals
//    hold, and then the next one is tried, and so on; a task with `within MS` not
//    done by MS (done later or not at all) is late;
//  - an avoid is hit at an evaluation where its condition holds and did not hold
//    at the one before (holding at begin() is a hit at 0), the hits of one
//    evaluation in the order of the avoid lines;
//  - special operations are listed as they happen (a use counted on a use
//    counter, a seal broken or put back, a click that reached a release button's
//    handler), instructor events' ones too;
//  - instructor events run at their times through the program's clock
//    (Program::setTimedOperations): the ticks due at that time first;
//  - the exercise ends at the first evaluation at which every task is done, or
//    when finish() is called (the trainee ends it, or the solution ends);
//    nothing after the end counts, and no event runs after it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/exercise/exercise_file.h"
#include "app/program.h"
#include "app/script/desk_state.h"

namespace zormia {

class ScriptRunner;

struct ExerciseReport {
    struct Task {
        std::string text;
        bool done = false;
        std::optional<std::int64_t> at;  // exercise time it was done at
        bool late = false;
        std::optional<std::int64_t> within;
    };
    struct Hit {
        std::string text;
        std::int64_t at = 0;
    };
    struct Special {
        std::string operation;  // "sza" ... "dkoy", "zwa1" ... "zwh2", "zwa" ... "zwh"
        std::int64_t at = 0;
    };
    std::string title;
    bool completed = false;  // every task done
    std::int64_t time = 0;   // the exercise time of the end (or now, before it)
    std::vector<Task> tasks;
    std::vector<Hit> avoided;
    std::vector<Special> special;

    // Every task done and no avoid hit.
    bool passed() const { return completed && avoided.empty(); }
    // The report as one JSON object on one line: title, completed, time, tasks
    // (task, done, at, late), avoided (text, at), special (operation, at).
    std::string json() const;
};

class ExerciseSession : public TimedOperations {
  public:
    // `runner` runs the instructor's events on `program`.
    ExerciseSession(const ExerciseFile& exercise, Program& program, ScriptRunner& runner);
    ~ExerciseSession() override;
    ExerciseSession(const ExerciseSession&) = delete;
    ExerciseSession& operator=(const ExerciseSession&) = delete;

    // Finds the key of every goal and avoid and the element of every event once.
    // The reason ("LINE: unknown key 'x'") when one cannot be found.
    std::optional<std::string> prepare();

    // The trainee takes over at the desk's time now: exercise time 0.
    void begin();
    bool begun() const { return begun_; }
    // An operation was handled at desk time `at` (the desk's time now when not given).
    void operationDone(std::optional<std::int64_t> at = std::nullopt);
    // The exercise ends now unless it has ended: the trainee ends it, or the
    // solution has ended. On the wall clock, what fell due by now happens first
    // (and may end it).
    void finish();
    bool ended() const { return ended_; }

    std::int64_t startTime() const { return start_; }
    // The report as it stands (the end's once ended).
    const ExerciseReport& report() const { return report_; }
    // The first task not yet done (nothing once all are).
    std::optional<std::size_t> currentTask() const;
    // An instructor's event that could not be run ("LINE: why"); the events after
    // it still run.
    const std::optional<std::string>& eventFailure() const { return eventFailure_; }

    // Told after every evaluation that changed the report, and once at the end
    // (after every tick due at the end's time).
    std::function<void()> changed;
    std::function<void()> endedNow;

    // TimedOperations: the events, and the end announced after its time's ticks.
    std::optional<std::int64_t> nextDue() const override;
    void runDue(std::int64_t now) override;

  private:
    struct Condition {
        StateProbe probe;
        const StateValue* want;
    };
    void evaluate(std::int64_t at, bool afterTick);
    void end(std::int64_t at, bool afterTick);
    void announceEnd();
    std::int64_t now() const;

    const ExerciseFile& exercise_;
    Program& program_;
    ScriptRunner& runner_;
    std::vector<std::vector<Condition>> goals_;  // per task
    std::vector<Condition> avoids_;
    std::vector<char> held_;  // each avoid's condition at the evaluation before
    std::vector<int> deskTimers_;
    ExerciseReport report_;
    std::size_t nextTask_ = 0;
    std::size_t nextEvent_ = 0;
    std::int64_t start_ = 0;
    bool prepared_ = false;
    bool begun_ = false;
    bool ended_ = false;
    bool endPending_ = false;  // ended at a tick: announced after that time's ticks
    std::optional<std::string> eventFailure_;
};

}  // namespace zormia
