#pragma once
// A session written as a zormia-script script, line by line as it happens: a
// header of comments, the `store` line with the counter store as the desk first
// found it, every operation of the trainee as the command that replays it, each
// after a `wait` with the desk time since the line before, and at a normal end a
// final `wait` and an `expect` line for every key of the state (but the start
// window's clock, which shows the local time), so that zormia-script exits 0 on
// the file exactly when the replay reproduced the session.

#include <QDateTime>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/record/session_file.h"
#include "app/script/script_parser.h"

namespace zormia {

struct ExerciseReport;
class Program;

class SessionRecorder {
  public:
    SessionRecorder(Program& program, std::unique_ptr<SessionFile> file);
    // A recorder on a new session file: `path`, or when it is empty one named by
    // `start` in the folder of sessions. Null when no file can be made (said on
    // the standard error): the desk goes on unrecorded.
    static std::unique_ptr<SessionRecorder> open(Program& program, const QString& path,
                                                 const QDateTime& start);

    // The header and the store line. `notes` are further comment lines.
    void begin(const QDateTime& start, const ScriptCommand& store,
               const std::vector<std::string>& notes = {});

    // A session of an exercise: the header, the store line when given (an
    // exercise without its own), the exercise's lines as they stand, then
    // `solution`; the trainee took over at desk time `start`, from which the
    // solution's times count.
    void beginExercise(const QDateTime& start, const std::optional<ScriptCommand>& store,
                       const std::vector<std::string>& exercise, std::int64_t startTime,
                       const std::vector<std::string>& notes = {});
    // A comment line.
    void note(const std::string& text);

    // An operation handled at desk time `at`.
    void operation(std::int64_t at, const std::string& line);
    // The state at desk time `at`, checked: a `wait` up to it and an `expect`
    // line for every key. `why` is the comment above them.
    void checkpoint(std::int64_t at, const std::string& why);
    // The session ends at `at`: the checks of the end, then `endingLine` (the
    // operation that ends the program, which a script stops at). Without one,
    // one more line may still come with late() (an operation whose end of the
    // program was seen only after the checks).
    void end(std::int64_t at, const std::string& endingLine = {});
    void late(const std::string& line);
    // The exercise that began at desk time `start` has ended with `report`: the
    // report as the desk showed it, in a comment, then the end's checks.
    void endExercise(const ExerciseReport& report, std::int64_t start);
    bool ended() const { return ended_; }

    bool recording() const { return file_ && file_->recording(); }

  private:
    void write(const std::string& line);
    void header(const QDateTime& start, const std::vector<std::string>& notes);
    void waitUntil(std::int64_t at);

    Program& program_;
    std::unique_ptr<SessionFile> file_;
    std::int64_t last_ = 0;  // the desk time of the last line
    bool ended_ = false;
    bool lateTaken_ = false;
};

}  // namespace zormia
