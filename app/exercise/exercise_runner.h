#pragma once
// An exercise run by zormia-script in virtual time: the set-up, `start`, then
// the solution merged by time with the instructor's events (the ticks due at a
// time first, then the events of that time, then the trainee's operation), until
// the end of the solution. The evaluation is the session's (exercise_session.h),
// as on the desk.
//
// The solution runs to its end as any script does, with its `expect` lines
// checked, also after the exercise has ended; what it does after the end counts
// for nothing, and no event runs after it. The exercise's end when the solution
// ends is the exercise time of the solution's last moment (after its last wait),
// once the events due at or before that moment have run.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/exercise/exercise_file.h"
#include "app/exercise/exercise_session.h"

namespace zormia {

class Program;
class ScriptRunner;

class ExerciseRunner {
  public:
    // `name` is the exercise file's name in messages.
    ExerciseRunner(Program& program, ScriptRunner& runner, const ExerciseFile& exercise,
                   std::string name);
    ~ExerciseRunner();

    // A separate solution file played instead of the exercise's own section.
    void setSolution(std::vector<ExerciseStep> steps, std::string name);
    // Grading: an `expect` that fails means the solution did not replay as
    // recorded, which makes the file one that cannot be graded (status 2).
    void setGrading(bool grading) { grading_ = grading; }
    // Runs only what happens at or before desk time `ms` (zormia-script --until).
    void setUntil(std::optional<std::int64_t> ms) { until_ = ms; }

    // Runs the whole exercise; the exit status of its script (0 every line ran
    // and every check held, 1 a check failed, 2 a line that cannot be run), with
    // "FILE:LINE: why" on `err`.
    int run(std::ostream& err);

    // The session once run() has reached `start` (null before).
    const ExerciseSession* session() const { return session_.get(); }

  private:
    Program& program_;
    ScriptRunner& runner_;
    const ExerciseFile& exercise_;
    std::string name_;
    std::optional<std::vector<ExerciseStep>> solution_;
    std::string solutionName_;
    bool grading_ = false;
    std::optional<std::int64_t> until_;
    std::unique_ptr<ExerciseSession> session_;
};

}  // namespace zormia
