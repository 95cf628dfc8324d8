#pragma once
// A recording (any zormia-script script) read whole for the replay on the desk:
// its store line, and its other commands each with the desk time at which it
// runs, the waits folded into those times.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/exercise/exercise_file.h"
#include "app/script/script_parser.h"

namespace zormia {

struct ReplayStep {
    int line = 0;  // in the file, from 1
    ScriptCommand command;
    std::int64_t at = 0;  // desk time
};

struct ReplayScript {
    // The store the session started on (no key when the script has no store line).
    ScriptCommand store;
    std::vector<ReplayStep> steps;
    std::int64_t end = 0;              // the desk time after the last wait
    std::optional<QDateTime> started;  // the local start time its header gives
    // A recording of an exercise: the exercise, the steps of its set-up (the
    // first `setupSteps`), and the desk time of its start, from which its
    // solution's steps run.
    std::shared_ptr<ExerciseFile> exercise;
    std::size_t setupSteps = 0;
    std::int64_t start = 0;

    // Nothing, with "FILE:LINE: why" in `error`, for a file that cannot be read
    // or a line that cannot be run.
    static std::optional<ReplayScript> read(const QString& path, std::string* error);
    static std::optional<ReplayScript> parse(const std::string& text, const std::string& name,
                                             std::string* error);
};

// "mm:ss" of a desk or exercise time (minutes past 59 as they come: "75:03").
QString minutesAndSeconds(std::int64_t ms);

}  // namespace zormia
