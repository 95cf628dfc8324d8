#pragma once
// An exercise read whole: a zormia-script script with an exercise's own lines.
//
//   title "TEXT"                 the exercise's title (once)
//   brief "TEXT"                 one line of the briefing (any number, in order)
//   ... any ordinary command ... the set-up, run before the trainee takes over
//   start                        the trainee takes over: exercise time 0
//   at MS OPERATION              an instructor's event at exercise time MS
//   task "TEXT" [within MS]      the next task, with its time limit
//   goal KEY VALUE               a condition of the task above it
//   avoid KEY VALUE "TEXT"       a fault: the condition must never come to hold
//   solution                     the rest is a trainee's operations (a plain script)
//
// After `start` and before `solution` only at, task, goal, avoid, title and
// brief stand; a `store` line belongs to the set-up, before any operation; after
// `solution` only ordinary commands. The reader knows nothing of the desk: keys
// and elements are checked when the exercise runs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_parser.h"

namespace zormia {

struct ExerciseStep {
    int line = 0;  // in its file, from 1
    ScriptCommand command;
};

struct ExerciseEvent {
    int line = 0;
    std::int64_t at = 0;  // exercise time
    ScriptCommand operation;
};

struct ExerciseCondition {
    int line = 0;
    std::string key;
    StateValue value;
    std::string text;  // an avoid's: why it is a fault
};

struct ExerciseTask {
    int line = 0;
    std::string text;
    std::optional<std::int64_t> within;
    std::vector<ExerciseCondition> goals;
};

struct ExerciseFile {
    std::string title;
    std::vector<std::string> brief;
    std::vector<ExerciseStep> setup;  // every command before `start`, its store line too
    bool hasStore = false;
    int startLine = 0;
    std::vector<ExerciseEvent> events;  // by time; events of one time in the order of their lines
    std::vector<ExerciseTask> tasks;
    std::vector<ExerciseCondition> avoids;
    int solutionLine = 0;  // 0 when the file has no solution section
    std::vector<ExerciseStep> solution;
    // The lines of the file before its `solution` line, as they stand (without
    // their line ends): what a recording of a session on the desk begins with.
    std::vector<std::string> text;

    // Whether `text` is an exercise: a script with any of an exercise's own lines.
    static bool isExercise(std::string_view text);
    // Nothing, with "NAME:LINE: why" in `error`, for a file that cannot be run.
    static std::optional<ExerciseFile> parse(std::string_view text, const std::string& name,
                                             std::string* error);
    // A separate solution: a plain script of the trainee's operations, checks and
    // waits, with neither an exercise's lines nor a store line.
    static std::optional<std::vector<ExerciseStep>> parseSolution(std::string_view text,
                                                                  const std::string& name,
                                                                  std::string* error);
};

}  // namespace zormia
