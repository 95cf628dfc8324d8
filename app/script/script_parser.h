#pragma once
// Reading an exercise script: one command a line. The reader knows nothing of the
// desk; it turns text into commands or says why a line cannot be run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zormia {

// A value of the desk's state as a script sees it.
using StateValue = std::variant<bool, std::int64_t, std::string>;

// The JSON text of a value ("true", "12", "\"AW7S\"").
std::string toJson(const StateValue& value);

// Reads a script's value: true, false, an integer, a JSON string in double quotes,
// or a bare word taken as a string. Nothing for a malformed value.
std::optional<StateValue> parseValue(std::string_view text);

struct ScriptCommand {
    enum class Kind {
        Click,       // click NAME [X Y]
        RightClick,  // rclick NAME
        Menu,        // menu NAME
        Wait,        // wait MS
        Activate,    // activate WINDOW
        Close,       // close WINDOW
        Leave,       // leave
        Return,      // return
        Dump,        // dump [KEY ...]
        Expect,      // expect KEY VALUE
        Shot,        // shot NAME FILE
        Picture,     // picture KEY FILE
        Zoom,        // zoom PERCENT
        Store,       // store none | store [NAME=VALUE ...]
        // An exercise's own lines (app/exercise/exercise_file.h).
        Title,     // title "TEXT"
        Brief,     // brief "TEXT"
        Start,     // start
        At,        // at MS OPERATION
        Task,      // task "TEXT" [within MS]
        Goal,      // goal KEY VALUE
        Avoid,     // avoid KEY VALUE "TEXT"
        Solution,  // solution
    };
    Kind kind = Kind::Leave;
    std::vector<std::string> names;  // the element, window, key(s), file or values named
    std::optional<std::int64_t> x, y;
    std::int64_t ms = 0;  // a wait's milliseconds; a zoom's per cent
    StateValue value;     // what an expectation wants
    // store: the value of each name in `names` (an integer is a dword, a string a
    // value of another type); noKey for `store none`.
    std::vector<StateValue> values;
    bool noKey = false;
    // title, brief, task, avoid: the text; task: its time limit; at: its time in
    // `ms` and the operation it runs, the one element of `then`.
    std::string text;
    std::optional<std::int64_t> within;
    std::vector<ScriptCommand> then;
};

// Whether a command is an operation of the trainee (click, rclick, menu,
// activate, close, leave, return), as recordings hold them.
bool isOperation(ScriptCommand::Kind kind);
// Whether a command is one of an exercise's own lines (title ... solution).
bool isExerciseLine(ScriptCommand::Kind kind);

// The line that reads back as `command` (without a comment): the form in which a
// recording writes its commands.
std::string scriptLine(const ScriptCommand& command);

struct ScriptError {
    std::string text;
};

// Nothing to run (a blank or comment line), a command, or why the line cannot be
// run.
using ParsedLine = std::variant<std::monostate, ScriptCommand, ScriptError>;
ParsedLine parseScriptLine(std::string_view line);

}  // namespace zormia
