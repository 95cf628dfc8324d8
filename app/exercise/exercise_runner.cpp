/*
 * Plays an exercise in virtual time for the script tool. The set-up runs through the ScriptRunner,
 * then an ExerciseSession is prepared and begun, and the solution is played by moving the
 * program's clock to each step's time, so that the events due by then run before the step. The
 * status returned comes from the first failing step, from an event failure the session reports, or
 * is 0.
 */
#include "app/exercise/exercise_runner.h"

#include "app/program.h"
#include "app/script/script_runner.h"

namespace zormia {

ExerciseRunner::ExerciseRunner(Program& program, ScriptRunner& runner, const ExerciseFile& exercise,
                               std::string name)
    : program_(program), runner_(runner), exercise_(exercise), name_(std::move(name)) {}

ExerciseRunner::~ExerciseRunner() = default;

void ExerciseRunner::setSolution(std::vector<ExerciseStep> steps, std::string name) {
    solution_ = std::move(steps);
    solutionName_ = std::move(name);
}

int ExerciseRunner::run(std::ostream& err) {
    using Kind = ScriptCommand::Kind;
    // While grading, any failed line gives 2; otherwise the runner's own status for that failure
    // is returned.
    const auto failed = [&](const std::string& file, int line, const ScriptRunner::Failure& f) {
        err << file << ':' << line << ": " << f.text << '\n';
        return grading_ ? 2 : f.status;
    };
    runner_.settle();
    // The set-up, as any script runs.
    for (const ExerciseStep& step : exercise_.setup) {
        if (program_.terminated()) break;
        // With a limit, a set-up wait that would pass it advances exactly to the limit instead,
        // settles and stops with 0; the set-up measures waits from the current desk time.
        if (until_ && step.command.kind == Kind::Wait &&
            program_.timers().now() + step.command.ms > *until_) {
            program_.advanceTo(*until_);
            runner_.settle();
            return 0;
        }
        if (const auto failure = runner_.execute(step.command)) {
            return failed(name_, step.line, *failure);
        }
    }
    if (program_.terminated()) {
        err << name_ << ':' << exercise_.startLine << ": the set-up has ended the program\n";
        return 2;
    }
    session_ = std::make_unique<ExerciseSession>(exercise_, program_, runner_);
    if (const auto error = session_->prepare()) {
        err << name_ << ':' << *error << '\n';
        return 2;
    }
    session_->begin();
    const std::int64_t start = session_->startTime();

    // The solution, the events merged in by time.
    const std::vector<ExerciseStep>& steps = solution_ ? *solution_ : exercise_.solution;
    const std::string& file = solution_ ? solutionName_ : name_;
    std::int64_t at = 0;  // the solution's time, from start
    const auto eventFailed = [&]() -> std::optional<int> {
        if (!session_->eventFailure()) return std::nullopt;
        err << name_ << ':' << *session_->eventFailure() << '\n';
        return 2;
    };
    for (const ExerciseStep& step : steps) {
        if (program_.terminated()) break;
        const ScriptCommand& c = step.command;
        if (c.kind == Kind::Wait) {
            // In the solution the limit is compared with start + at + ms: with start 1000, at 300,
            // a wait of 500 and a limit of 1600, 1800 > 1600, so the clock stops at 1600.
            if (until_ && start + at + c.ms > *until_) {
                program_.advanceTo(*until_);
                runner_.settle();
                return eventFailed().value_or(0);
            }
            at += c.ms;
            program_.advanceTo(start + at);
            runner_.settle();
            if (auto status = eventFailed()) return *status;
            continue;
        }
        program_.advanceTo(start + at);  // the events of this time come first
        if (auto status = eventFailed()) return *status;
        if (program_.terminated()) break;
        if (const auto failure = runner_.execute(c)) return failed(file, step.line, *failure);
        // Only operations tell the session to evaluate; checks and `expect` lines do not.
        if (isOperation(c.kind)) session_->operationDone();
    }
    // One more advance and settle after the last step lets the events due at the solution's last
    // moment run before finish ends the session there.
    if (!program_.terminated()) {
        program_.advanceTo(start + at);
        runner_.settle();
        if (auto status = eventFailed()) return *status;
    }
    session_->finish();
    return 0;
}

}  // namespace zormia
