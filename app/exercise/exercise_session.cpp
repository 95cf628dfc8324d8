/*
 * Grades an exercise live against the program's state. prepare turns every goal and avoid key into
 * a probe on a DeskState and checks that the events name known elements, menu items and windows;
 * begin records the start time and hooks the timer tick listener, the desk's special-operation
 * callback and the program's timed operations. evaluate moves through the tasks in order while
 * every goal of the current one holds, records each avoid as it starts to hold, and ends the
 * session once the last task is done. nextDue and runDue let the program run the instructor's
 * events and a deferred end at their desk times.
 */
#include "app/exercise/exercise_session.h"

#include <algorithm>
#include <cstdio>

#include "app/record/program_input.h"
#include "app/script/script_runner.h"
#include "desk/menus.h"
#include "desk/pul.h"

namespace zormia {

// Strings go through toJson on a StateValue; a task not done has "at":null.
std::string ExerciseReport::json() const {
    std::string out = "{\"title\":" + toJson(StateValue(title)) +
                      ",\"completed\":" + (completed ? "true" : "false") +
                      ",\"time\":" + std::to_string(time) + ",\"tasks\":[";
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const Task& t = tasks[i];
        if (i > 0) out += ',';
        out += "{\"task\":" + toJson(StateValue(t.text)) +
               ",\"done\":" + (t.done ? "true" : "false") +
               ",\"at\":" + (t.at ? std::to_string(*t.at) : std::string("null")) +
               ",\"late\":" + (t.late ? "true" : "false") + "}";
    }
    out += "],\"avoided\":[";
    for (std::size_t i = 0; i < avoided.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"text\":" + toJson(StateValue(avoided[i].text)) +
               ",\"at\":" + std::to_string(avoided[i].at) + "}";
    }
    out += "],\"special\":[";
    for (std::size_t i = 0; i < special.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"operation\":" + toJson(StateValue(special[i].operation)) +
               ",\"at\":" + std::to_string(special[i].at) + "}";
    }
    return out + "]}";
}

ExerciseSession::ExerciseSession(const ExerciseFile& exercise, Program& program,
                                 ScriptRunner& runner)
    : exercise_(exercise), program_(program), runner_(runner) {
    report_.title = exercise_.title;
    for (const ExerciseTask& task : exercise_.tasks) {
        ExerciseReport::Task t;
        t.text = task.text;
        t.within = task.within;
        report_.tasks.push_back(std::move(t));
    }
    // The desk's timer ids as they are at construction: only ticks of these timers cause an
    // evaluation.
    for (TimerRef* timer : program_.desk().timers()) deskTimers_.push_back(timer->id());
}

ExerciseSession::~ExerciseSession() {
    // The hooks are cleared here only when the session began and has not ended, as end() clears
    // them itself.
    if (begun_ && !ended()) {
        program_.timers().setTickListener({});
        program_.desk().specialOperation = nullptr;
    }
    program_.setTimedOperations(nullptr);
}

std::optional<std::string> ExerciseSession::prepare() {
    if (prepared_) return std::nullopt;
    program_.aboutBox();  // the help windows' keys belong to the state from the start
    const DeskState state(program_);
    const auto find = [&](const ExerciseCondition& c,
                          std::vector<Condition>& into) -> std::optional<std::string> {
        auto probe = state.probe(c.key);
        if (!probe) return std::to_string(c.line) + ": unknown key '" + c.key + "'";
        // The condition points into exercise_, so the ExerciseFile must outlive this session
        // unchanged.
        into.push_back({std::move(*probe), &c.value});
        return std::nullopt;
    };
    goals_.clear();
    avoids_.clear();
    for (const ExerciseTask& task : exercise_.tasks) {
        goals_.emplace_back();
        for (const ExerciseCondition& goal : task.goals) {
            if (auto error = find(goal, goals_.back())) return error;
        }
    }
    for (const ExerciseCondition& avoid : exercise_.avoids) {
        if (auto error = find(avoid, avoids_)) return error;
    }
    // One flag per avoid, all starting clear, so an avoid that already holds at begin is recorded
    // at time 0.
    held_.assign(avoids_.size(), 0);
    // Every event names what is there to be named.
    for (const ExerciseEvent& event : exercise_.events) {
        const ScriptCommand& c = event.operation;
        const std::string where = std::to_string(event.line) + ": ";
        switch (c.kind) {
            case ScriptCommand::Kind::Click:
            case ScriptCommand::Kind::RightClick:
                if (!runner_.landing(c).element) {
                    return where + "unknown element '" + c.names[0] + "'";
                }
                break;
            case ScriptCommand::Kind::Menu: {
                const auto named = [&](const MenuItemSpec& m) { return m.name == c.names[0]; };
                if (std::none_of(std::begin(kMainMenu), std::end(kMainMenu), named) &&
                    std::none_of(std::begin(kPopupMenu), std::end(kPopupMenu), named)) {
                    return where + "unknown menu item '" + c.names[0] + "'";
                }
                break;
            }
            case ScriptCommand::Kind::Activate:
            case ScriptCommand::Kind::Close:
                if (!program_.window(QString::fromStdString(c.names[0]))) {
                    return where + "unknown window '" + c.names[0] + "'";
                }
                break;
            default:
                break;
        }
    }
    prepared_ = true;
    return std::nullopt;
}

std::int64_t ExerciseSession::now() const {
    return program_.timers().now();
}

void ExerciseSession::begin() {
    // Runs once, and only after prepare has succeeded.
    if (begun_ || !prepared_) return;
    begun_ = true;
    start_ = now();
    program_.timers().setTickListener([this](TimerService::TimerId id) {
        if (std::find(deskTimers_.begin(), deskTimers_.end(), id) != deskTimers_.end()) {
            // Marked as after a tick, so an end reached here is announced only once the program
            // asks for due work again.
            evaluate(now() - start_, true);
        }
    });
    program_.desk().specialOperation = [this](std::string_view operation) {
        if (ended()) return;
        report_.special.push_back({std::string(operation), now() - start_});
        if (changed) changed();
    };
    program_.setTimedOperations(this);
    // Tasks that already hold at start are done at time 0; with no tasks at all, nextTask_ equals
    // goals_.size() at once and the session ends here.
    evaluate(0, false);
}

std::optional<std::size_t> ExerciseSession::currentTask() const {
    if (nextTask_ >= report_.tasks.size()) return std::nullopt;
    return nextTask_;
}

void ExerciseSession::operationDone(std::optional<std::int64_t> at) {
    if (!begun_ || ended()) return;
    // Desk time less start: an operation at desk time 5300 with start 5000 is evaluated at 300.
    evaluate((at ? *at : now()) - start_, false);
}

void ExerciseSession::finish() {
    if (!begun_ || ended()) return;
    // Bringing the clock up to date can itself end the session, hence the second test.
    program_.syncClock();
    if (ended()) return;
    end(now() - start_, false);
}

void ExerciseSession::evaluate(std::int64_t at, bool afterTick) {
    if (!begun_ || ended()) return;
    const auto holds = [](const Condition& c) { return c.probe.holds(*c.want); };
    bool change = false;
    // Several tasks can be done in one pass when their goals all hold, each with the same time.
    while (nextTask_ < goals_.size() &&
           std::all_of(goals_[nextTask_].begin(), goals_[nextTask_].end(), holds)) {
        ExerciseReport::Task& task = report_.tasks[nextTask_];
        task.done = true;
        task.at = at;
        // A task done exactly at its limit is on time; only a later time is late.
        task.late = task.within && at > *task.within;
        ++nextTask_;
        change = true;
    }
    for (std::size_t i = 0; i < avoids_.size(); ++i) {
        const bool now = holds(avoids_[i]);
        // Only the moment an avoid starts to hold is recorded; one that stops and holds again is
        // recorded again.
        if (now && !held_[i]) {
            report_.avoided.push_back({exercise_.avoids[i].text, at});
            change = true;
        }
        held_[i] = now;
    }
    report_.time = at;
    if (change && changed) changed();
    // Reaching the last task ends the session at once.
    if (nextTask_ == goals_.size()) end(at, afterTick);
}

void ExerciseSession::end(std::int64_t at, bool afterTick) {
    ended_ = true;
    report_.time = at;
    report_.completed = nextTask_ == report_.tasks.size();
    for (ExerciseReport::Task& task : report_.tasks) {
        // An unfinished task is late only when it had a time limit.
        if (!task.done) task.late = task.within.has_value();
    }
    program_.timers().setTickListener({});
    program_.desk().specialOperation = nullptr;
    if (afterTick) {
        endPending_ = true;  // once every tick of this time has been delivered
    } else {
        announceEnd();
    }
}

void ExerciseSession::announceEnd() {
    endPending_ = false;
    if (endedNow) endedNow();
}

std::optional<std::int64_t> ExerciseSession::nextDue() const {
    if (!begun_) return std::nullopt;
    // A deferred end is due at once.
    if (endPending_) return now();
    if (ended() || nextEvent_ >= exercise_.events.size()) return std::nullopt;
    return start_ + exercise_.events[nextEvent_].at;
}

void ExerciseSession::runDue(std::int64_t deskTime) {
    // A deferred end is announced before any further event can run.
    if (endPending_) announceEnd();
    while (!ended() && !program_.terminated() && nextEvent_ < exercise_.events.size() &&
           start_ + exercise_.events[nextEvent_].at <= deskTime) {
        // The index moves on before the operation runs, so a failing event is not tried again.
        const ExerciseEvent& event = exercise_.events[nextEvent_++];
        std::optional<ScriptRunner::Failure> failure;
        {
            const ProgramInput::Instructor instructor;
            failure = runner_.execute(event.operation);
        }
        // Only the first event failure is kept.
        if (failure && !eventFailure_) {
            eventFailure_ = std::to_string(event.line) + ": " + failure->text;
        }
        // Evaluated at the event's own exercise time, so a task its operation completes gets the
        // event's scheduled time.
        evaluate(event.at, false);
    }
    if (ended() || program_.terminated() || nextEvent_ >= exercise_.events.size()) {
        // Nothing more is due: events after the end never run.
        nextEvent_ = exercise_.events.size();
    }
}

}  // namespace zormia
