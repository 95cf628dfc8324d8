/*
 * Turns a recording or an exercise file into a ReplayScript, the list of commands that
 * ReplayController plays, each with its desk time. The desk time is the sum of the waits before a
 * command. For an exercise, ExerciseFile parses the text. Its set-up steps come before its
 * solution steps, and setupSteps and start mark where the solution begins. For a plain recording,
 * each line is parsed here, and a bad line stops the read with its line number. Both kinds take
 * their start time from the first valid "# Początek:" header.
 */
#include "app/record/replay_script.h"

#include <QFile>
#include <QRegularExpression>
#include <sstream>

namespace zormia {

std::optional<ReplayScript> ReplayScript::read(const QString& path, std::string* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error =
                QFile::encodeName(path).toStdString() + ": " + file.errorString().toStdString();
        return std::nullopt;
    }
    return parse(file.readAll().toStdString(), QFile::encodeName(path).toStdString(), error);
}

std::optional<ReplayScript> ReplayScript::parse(const std::string& text, const std::string& name,
                                                std::string* error) {
    static const QRegularExpression startLine(
        QStringLiteral("^# Początek: (\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)"));
    ReplayScript script;
    // A script with no store line keeps this store command with noKey set; a store line in the
    // file replaces it.
    script.store.kind = ScriptCommand::Kind::Store;
    script.store.noKey = true;
    if (ExerciseFile::isExercise(text)) {
        auto exercise = ExerciseFile::parse(text, name, error);
        if (!exercise) return std::nullopt;
        script.exercise = std::make_shared<ExerciseFile>(std::move(*exercise));
        std::int64_t now = 0;
        // Waits only move the clock, a store step replaces the store, and Dump steps are dropped.
        // Any other step is kept at the time the waits before it add up to: waits of 500 and 1000
        // ms before a click put the click at 1500.
        const auto add = [&](const ExerciseStep& step) {
            using Kind = ScriptCommand::Kind;
            if (step.command.kind == Kind::Store) {
                script.store = step.command;
            } else if (step.command.kind == Kind::Wait) {
                now += step.command.ms;
            } else if (step.command.kind != Kind::Dump) {
                script.steps.push_back({step.line, step.command, now});
            }
        };
        for (const ExerciseStep& step : script.exercise->setup) add(step);
        script.setupSteps = script.steps.size();
        // start is the desk time at which the set-up's waits end, which is where the exercise
        // begins and the earliest point a jump can reach.
        script.start = now;
        for (const ExerciseStep& step : script.exercise->solution) add(step);
        script.end = now;
    }
    bool storeSeen = false, operationSeen = false;
    std::int64_t now = 0;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // An invalid date leaves started empty, so a later header line may still set it.
        if (!script.started && line.rfind("# ", 0) == 0) {
            const auto match = startLine.match(QString::fromStdString(line));
            if (match.hasMatch()) {
                const QDateTime when =
                    QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (when.isValid()) script.started = when;
            }
        }
        if (script.exercise) continue;  // only the start time of its header is read here
        const auto fail = [&](const std::string& why) {
            if (error) *error = name + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        const ParsedLine parsed = parseScriptLine(line);
        if (const auto* bad = std::get_if<ScriptError>(&parsed)) return fail(bad->text);
        const auto* command = std::get_if<ScriptCommand>(&parsed);
        // Lines that parse to neither an error nor a command add nothing.
        if (!command) continue;
        using Kind = ScriptCommand::Kind;
        switch (command->kind) {
            case Kind::Store:
                if (storeSeen) return fail("a script has one store line");
                if (operationSeen) return fail("store must come before any operation");
                storeSeen = true;
                script.store = *command;
                break;
            case Kind::Wait:
                // A wait counts as an operation, so a store line after it is refused.
                operationSeen = true;
                now += command->ms;
                break;
            case Kind::Dump:  // nothing to print on the desk
                break;
            default:
                if (isOperation(command->kind)) operationSeen = true;
                script.steps.push_back({number, *command, now});
                break;
        }
    }
    // An exercise's end was already set by its solution's waits.
    if (!script.exercise) script.end = now;
    return script;
}

QString minutesAndSeconds(std::int64_t ms) {
    // Negative times show as 00:00, and minutes are not wrapped into hours: 3725000 ms is 3725 s,
    // shown as "62:05".
    const std::int64_t seconds = std::max<std::int64_t>(0, ms) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace zormia
