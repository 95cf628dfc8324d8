/*
 * Turns desk events into the lines of a zormia-script recording, writing each through SessionFile
 * as it arrives. A session opens with begin or beginExercise. Operation lines follow, each after
 * the wait that brings the script's clock to its desk time, and end or endExercise closes the
 * session with a checkpoint of expect lines. last_ holds the desk time the script has reached,
 * ended_ stops further operations after the end, and lateTaken_ lets at most one more line follow
 * it.
 */
#include "app/record/session_recorder.h"

#include "app/exercise/exercise_session.h"
#include "app/program.h"
#include "app/script/desk_state.h"

#ifndef ZORMIA_VERSION
#define ZORMIA_VERSION "3.0"
#endif

namespace zormia {

SessionRecorder::SessionRecorder(Program& program, std::unique_ptr<SessionFile> file)
    : program_(program), file_(std::move(file)) {}

std::unique_ptr<SessionRecorder> SessionRecorder::open(Program& program, const QString& path,
                                                       const QDateTime& start) {
    // An empty path means the default folder, with its naming and pruning; a given path is created
    // or emptied as it stands.
    auto file = path.isEmpty() ? SessionFile::createIn(SessionFile::defaultFolder(), start)
                               : SessionFile::createAt(path);
    if (!file) return nullptr;
    return std::make_unique<SessionRecorder>(program, std::move(file));
}

void SessionRecorder::write(const std::string& line) {
    // A recorder without a file writes nothing.
    if (file_) file_->writeLine(line);
}

void SessionRecorder::header(const QDateTime& start, const std::vector<std::string>& notes) {
    // The version macro is pasted into the literal at compile time.
    write("# Zormia " ZORMIA_VERSION ": sesja na pulpicie, zapisana jako skrypt zormia-script");
    write("# Początek: " + start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() +
          " (czas lokalny)");
    for (const std::string& note : notes) write("# " + note);
}

void SessionRecorder::beginExercise(const QDateTime& start,
                                    const std::optional<ScriptCommand>& store,
                                    const std::vector<std::string>& exercise,
                                    std::int64_t startTime, const std::vector<std::string>& notes) {
    header(start, notes);
    if (store) {
        write("# Liczniki w magazynie, tak jak pulpit je zastał (ćwiczenie nie podaje własnych).");
        write(scriptLine(*store));
    }
    write("# Ćwiczenie, tak jak je otwarto:");
    for (const std::string& line : exercise) write(line);
    write("solution");
    write("# Czynności kursanta; czas liczy się od polecenia start.");
    // From here on, waits count from the exercise's start rather than from desk time 0.
    last_ = startTime;
}

void SessionRecorder::note(const std::string& text) {
    write("# " + text);
}

void SessionRecorder::begin(const QDateTime& start, const ScriptCommand& store,
                            const std::vector<std::string>& notes) {
    // last_ is left at 0 here, so the first wait measures from desk time 0.
    header(start, notes);
    write("# Liczniki w magazynie, tak jak pulpit je zastał: liczba to wartość DWORD,");
    write("# napis w cudzysłowie to wartość innego typu, brak nazwy to brak wartości,");
    write("# \"none\" to brak klucza.");
    write(scriptLine(store));
}

void SessionRecorder::waitUntil(std::int64_t at) {
    // Equal or earlier times add no wait. Example: with last_ at 1500 and at set to 4200, this
    // writes "wait 2700" and moves last_ to 4200.
    if (at > last_) {
        write("wait " + std::to_string(at - last_));
        last_ = at;
    }
}

void SessionRecorder::operation(std::int64_t at, const std::string& line) {
    // Operations after the end are dropped; a line that still belongs to the session comes through
    // late().
    if (ended_) return;
    waitUntil(at);
    write(line);
}

void SessionRecorder::checkpoint(std::int64_t at, const std::string& why) {
    waitUntil(at);
    write("# " + why);
    for (const auto& [key, value] : DeskState(program_).state()) {
        // The clock key shows local time, which a replay cannot reproduce, so it gets no expect
        // line.
        if (key == DeskState::kClockKey) continue;
        ScriptCommand check;
        check.kind = ScriptCommand::Kind::Expect;
        check.names = {key};
        check.value = value;
        write(scriptLine(check));
    }
}

void SessionRecorder::end(std::int64_t at, const std::string& endingLine) {
    if (ended_) return;
    checkpoint(at, "Koniec sesji: stan pulpitu, jaki odtworzenie musi dać.");
    // This is set after the checkpoint so that its lines get written; later operations and ends
    // are then ignored.
    ended_ = true;
    if (!endingLine.empty()) {
        write(endingLine);
        // Counting the ending line as the one late line keeps late() from adding another after it.
        lateTaken_ = true;
    }
}

void SessionRecorder::endExercise(const ExerciseReport& report, std::int64_t start) {
    if (ended_) return;
    note("Raport ćwiczenia na pulpicie: " + report.json());
    // The end time is the exercise's start plus the time in the report.
    end(start + report.time);
}

void SessionRecorder::late(const std::string& line) {
    // Takes effect only after end and only once.
    if (!ended_ || lateTaken_) return;
    lateTaken_ = true;
    write(line);
}

}  // namespace zormia
