/*
 * Reads an exercise script line by line into an ExerciseFile, sorting each parsed command by where
 * it stands relative to `start` and `solution`: before `start` into the set-up, between the two
 * into the title, briefing, events, tasks with their goals and avoids, after `solution` into the
 * solution steps. parse also keeps the raw text of every line up to the solution line, and sorts
 * the events by time at the end. parseSolution reads a separate file under the same rules as the
 * solution section, and isExercise only asks whether any line parses to an exercise line. Each
 * failure returns nothing, with "NAME:LINE: why" in `error`.
 */
#include "app/exercise/exercise_file.h"

#include <algorithm>

namespace zormia {
namespace {

using Kind = ScriptCommand::Kind;

// The lines of `text`, without their line ends (a carriage return before the
// newline goes too).
std::vector<std::string_view> lines(std::string_view text) {
    // An empty text gives no lines, and a final newline adds no empty line because the loop stops
    // once `from` reaches the size; "a\r\n\nb" gives "a", "" and "b".
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        from = end + 1;
    }
    return out;
}

// Formats a default command of this kind with scriptLine and keeps the part before the first
// space; with no space, find gives npos and the whole line is kept.
std::string word(Kind kind) {
    ScriptCommand c;
    c.kind = kind;
    const std::string line = scriptLine(c);
    return line.substr(0, line.find(' '));
}

}  // namespace

// Lines that fail to parse, or parse to something other than a command, count for nothing here:
// the scan goes on to the next line.
bool ExerciseFile::isExercise(std::string_view text) {
    for (const std::string_view line : lines(text)) {
        const ParsedLine parsed = parseScriptLine(line);
        if (const auto* c = std::get_if<ScriptCommand>(&parsed); c && isExerciseLine(c->kind)) {
            return true;
        }
    }
    return false;
}

std::optional<ExerciseFile> ExerciseFile::parse(std::string_view text, const std::string& name,
                                                std::string* error) {
    ExerciseFile file;
    bool operationSeen = false;
    bool titleSeen = false;
    const std::vector<std::string_view> all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const auto fail = [&](const std::string& why) {
            if (error) *error = name + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // Every line is kept, blank ones too, until solutionLine is set. The `solution` line
        // itself is added here, because solutionLine is still 0, and is taken out again below.
        if (file.solutionLine == 0) file.text.emplace_back(all[i]);
        const ParsedLine parsed = parseScriptLine(all[i]);
        if (const auto* bad = std::get_if<ScriptError>(&parsed)) return fail(bad->text);
        const auto* c = std::get_if<ScriptCommand>(&parsed);
        // A line that parses to neither an error nor a command adds no step, though it stays in
        // `text`.
        if (!c) continue;
        const bool started = file.startLine != 0;
        // Past `solution`, exercise lines and `store` are refused; any other command becomes a
        // solution step with its line number.
        if (file.solutionLine != 0) {
            if (isExerciseLine(c->kind)) {
                return fail(word(c->kind) + " cannot stand in the solution");
            }
            if (c->kind == Kind::Store) return fail("store belongs at the top of the exercise");
            file.solution.push_back({number, *c});
            continue;
        }
        switch (c->kind) {
            case Kind::Title:
                if (titleSeen) return fail("an exercise has one title");
                titleSeen = true;
                file.title = c->text;
                break;
            case Kind::Brief:
                file.brief.push_back(c->text);
                break;
            case Kind::Start:
                if (started) return fail("an exercise has one start");
                file.startLine = number;
                break;
            case Kind::Solution:
                if (!started) return fail("solution must come after start");
                file.solutionLine = number;
                // Drops the `solution` line pushed a moment ago, so `text` ends with the line
                // before it.
                file.text.pop_back();
                break;
            case Kind::At:
            case Kind::Task:
            case Kind::Goal:
            case Kind::Avoid:
                if (!started) return fail(word(c->kind) + " must come after start");
                if (c->kind == Kind::At) {
                    // An `at` keeps its time and the first of its commands as the event's
                    // operation.
                    file.events.push_back({number, c->ms, c->then.front()});
                } else if (c->kind == Kind::Task) {
                    file.tasks.push_back({number, c->text, c->within, {}});
                } else if (c->kind == Kind::Goal) {
                    // A goal joins the last task read; a goal after `start` but before any task is
                    // refused.
                    if (file.tasks.empty()) return fail("goal must come after its task");
                    file.tasks.back().goals.push_back({number, c->names[0], c->value, {}});
                } else {
                    file.avoids.push_back({number, c->names[0], c->value, c->text});
                }
                break;
            default:
                // Any other command is refused after `start`; before it, every such command joins
                // the set-up, a store line included.
                if (started) {
                    return fail(
                        "after start only at, task, goal, avoid, title and brief may "
                        "stand before solution");
                }
                if (c->kind == Kind::Store) {
                    if (file.hasStore) return fail("a script has one store line");
                    // Operations and waits both count, so "wait 100" followed by "store" fails
                    // here.
                    if (operationSeen) return fail("store must come before any operation");
                    file.hasStore = true;
                }
                if (isOperation(c->kind) || c->kind == Kind::Wait) operationSeen = true;
                file.setup.push_back({number, *c});
                break;
        }
    }
    // This error has no line number, as no single line is at fault.
    if (file.startLine == 0) {
        if (error) *error = name + ": an exercise needs a start line";
        return std::nullopt;
    }
    std::stable_sort(file.events.begin(), file.events.end(),
                     [](const ExerciseEvent& a, const ExerciseEvent& b) { return a.at < b.at; });
    return file;
}

// Holds to the rules of an exercise's solution section but keeps no text, as nothing of this file
// starts a recording.
std::optional<std::vector<ExerciseStep>> ExerciseFile::parseSolution(std::string_view text,
                                                                     const std::string& name,
                                                                     std::string* error) {
    std::vector<ExerciseStep> steps;
    const std::vector<std::string_view> all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const auto fail = [&](const std::string& why) {
            if (error) *error = name + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        const ParsedLine parsed = parseScriptLine(all[i]);
        if (const auto* bad = std::get_if<ScriptError>(&parsed)) return fail(bad->text);
        const auto* c = std::get_if<ScriptCommand>(&parsed);
        if (!c) continue;
        if (isExerciseLine(c->kind)) return fail(word(c->kind) + " cannot stand in a solution");
        if (c->kind == Kind::Store) return fail("store belongs at the top of the exercise");
        steps.push_back({number, *c});
    }
    return steps;
}

}  // namespace zormia
