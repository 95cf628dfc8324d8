/*
 * Turns one line of an exercise script into a ScriptCommand or a ScriptError, and turns a command
 * back into a line. parseScriptLine() trims the line, treats blank and '#' lines as nothing, and
 * cuts a trailing comment. It then matches the first word against kForms for the argument count
 * and usage text. The arguments go to the parser for that kind: store lines, exercise lines,
 * expect's KEY VALUE, or plain name words with a click point, a wait time or a zoom. Values are
 * booleans, integers or JSON strings. parseValue() reads them and toJson() writes them, so
 * scriptLine() prints values in the notation that parsing reads.
 */
#include "app/script/script_parser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "store/counter_store.h"
#include "store/utf8.h"

namespace zormia {
namespace {

// Strips spaces, tabs, CR and LF from both ends; an input made only of these gives an empty view.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// A comment may also end a line: a '#' after a blank, outside a quoted string,
// at `from` or later. Where `from` is where a value begins (just after its first
// character), the words before it (the command and the key) are bare words: a
// '"' in them opens no string.
std::string_view withoutComment(std::string_view line, std::size_t from) {
    bool quoted = false;
    // Scanning starts one character before `from`, at the first character of the value. A value
    // that opens with a quote therefore starts a string, and a '#' inside that string is kept,
    // while quotes in the command and key are never seen. With from 0, the whole line is scanned.
    for (std::size_t i = from > 0 ? from - 1 : 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside a string, a backslash skips the next character, so an escaped quote does not
        // close the string.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '#' && i >= from && i > 0 &&
                   (line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Where the value of an expectation (or of an exercise's goal or fault) begins:
// the third word of the line. A value
// may itself begin with '#' (a colour: `expect ALed6.color #FF0000`), so a
// comment can only come after its first character.
std::size_t commentFrom(std::string_view line) {
    // Skips two words and the blanks after each. For any command other than expect, goal or avoid
    // it returns 0, so a comment may start after any blank.
    const auto blank = [&](std::size_t i) { return line[i] == ' ' || line[i] == '\t'; };
    std::size_t i = 0;
    for (int word = 0; word < 2; ++word) {
        const std::size_t start = i;
        while (i < line.size() && !blank(i)) ++i;
        if (word == 0) {
            const std::string_view command = line.substr(start, i - start);
            if (command != "expect" && command != "goal" && command != "avoid") return 0;
        }
        while (i < line.size() && blank(i)) ++i;
    }
    // For `expect ALed6.color #FF0000 # red`, i stops on the first '#', and i + 1 keeps that '#'
    // in the value while the later ` # red` is cut. With fewer than three words, i ends at the
    // line's end.
    return i + 1;
}

// Only spaces and tabs separate words, so a quote or a carriage return is part of a word. Runs of
// blanks give no empty words.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts a leading '+', which from_chars alone refuses, and requires the whole text to be
// consumed. "+12" gives 12, while "12x", "", "+" and values outside int64 give nothing.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// Needs exactly four hex digits starting at `at`. Fewer characters left, or any non-hex character
// among the four, gives nothing.
std::optional<std::uint32_t> hex4(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return std::nullopt;
    std::uint32_t value = 0;
    const char* begin = text.data() + at;
    const auto [ptr, ec] = std::from_chars(begin, begin + 4, value, 16);
    if (ec != std::errc() || ptr != begin + 4) return std::nullopt;
    return value;
}

// The contents of a JSON string literal that makes up the whole of `text`.
std::optional<std::string> parseJsonString(std::string_view text) {
    // The text must start and end with a quote. The body between them is decoded escape by escape.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
    const std::string_view body = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"') return std::nullopt;  // an unescaped quote inside
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash that ends the body has nothing to escape.
        if (++i >= body.size()) return std::nullopt;
        switch (body[i]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                auto cp = hex4(body, i + 1);
                if (!cp) return std::nullopt;
                // i now rests on the last of the four digits; the loop's ++i steps past it.
                i += 4;
                // A surrogate pair stands for one character beyond the first plane.
                if (*cp >= 0xD800 && *cp < 0xDC00 && i + 2 < body.size() && body[i + 1] == '\\' &&
                    body[i + 2] == 'u') {
                    const auto low = hex4(body, i + 3);
                    if (low && *low >= 0xDC00 && *low < 0xE000) {
                        *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                        i += 6;
                    }
                }
                appendUtf8(out, *cp);
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// One row per command word: how many blank-separated words may follow it, and the usage text shown
// when that count is wrong.
struct Form {
    std::string_view word;
    ScriptCommand::Kind kind;
    std::size_t minArgs, maxArgs;
    std::string_view usage;
};

// For the lines carrying quoted text (title, brief, task, avoid) and for expect, only a minimum
// word count is set; their exact shape is checked later. click allows 1 to 3 words, but
// parseScriptLine() refuses 2.
constexpr Form kForms[] = {
    {"click", ScriptCommand::Kind::Click, 1, 3, "click NAME [X Y]"},
    {"rclick", ScriptCommand::Kind::RightClick, 1, 1, "rclick NAME"},
    {"menu", ScriptCommand::Kind::Menu, 1, 1, "menu NAME"},
    {"wait", ScriptCommand::Kind::Wait, 1, 1, "wait MS"},
    {"activate", ScriptCommand::Kind::Activate, 1, 1, "activate WINDOW"},
    {"close", ScriptCommand::Kind::Close, 1, 1, "close WINDOW"},
    {"leave", ScriptCommand::Kind::Leave, 0, 0, "leave"},
    {"return", ScriptCommand::Kind::Return, 0, 0, "return"},
    {"dump", ScriptCommand::Kind::Dump, 0, SIZE_MAX, "dump [KEY ...]"},
    {"expect", ScriptCommand::Kind::Expect, 2, SIZE_MAX, "expect KEY VALUE"},
    {"shot", ScriptCommand::Kind::Shot, 2, 2, "shot NAME FILE"},
    {"picture", ScriptCommand::Kind::Picture, 2, 2, "picture KEY FILE"},
    {"zoom", ScriptCommand::Kind::Zoom, 1, 1, "zoom PERCENT"},
    {"store", ScriptCommand::Kind::Store, 0, SIZE_MAX, "store none | store [NAME=VALUE ...]"},
    {"title", ScriptCommand::Kind::Title, 1, SIZE_MAX, "title \"TEXT\""},
    {"brief", ScriptCommand::Kind::Brief, 1, SIZE_MAX, "brief \"TEXT\""},
    {"start", ScriptCommand::Kind::Start, 0, 0, "start"},
    {"at", ScriptCommand::Kind::At, 2, SIZE_MAX, "at MS OPERATION"},
    {"task", ScriptCommand::Kind::Task, 1, SIZE_MAX, "task \"TEXT\" [within MS]"},
    {"goal", ScriptCommand::Kind::Goal, 2, SIZE_MAX, "goal KEY VALUE"},
    {"avoid", ScriptCommand::Kind::Avoid, 3, SIZE_MAX, "avoid KEY VALUE \"TEXT\""},
    {"solution", ScriptCommand::Kind::Solution, 0, 0, "solution"},
};

// The longest time a script names: a century of virtual time.
constexpr std::int64_t kLongestTime = 100LL * 366 * 24 * 3600 * 1000;

// Non-negative and at most kLongestTime, which is 100 * 366 * 24 * 3600 * 1000 = 3,162,240,000,000
// ms.
std::optional<std::int64_t> parseTime(std::string_view text) {
    const auto ms = parseInteger(text);
    if (!ms || *ms < 0 || *ms > kLongestTime) return std::nullopt;
    return ms;
}

// Where the JSON string literal that starts `text` ends (just after its
// closing quote); nothing when `text` does not start with a whole one.
std::optional<std::size_t> jsonStringEnd(std::string_view text) {
    // Only finds the closing quote, treating each backslash as escaping the next character;
    // parseJsonString() checks the escapes afterwards. For the text "a\"b" x, quotes included, it
    // returns 6.
    if (text.empty() || text.front() != '"') return std::nullopt;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::nullopt;
}

// A JSON string literal at the start of `text`, and what follows it.
struct LeadingString {
    std::string value;
    std::string_view rest;
};
// Cuts the literal off with jsonStringEnd() and decodes only that part. rest keeps whatever
// follows, blanks included, for the caller to check.
std::optional<LeadingString> leadingString(std::string_view text) {
    const auto end = jsonStringEnd(text);
    if (!end) return std::nullopt;
    auto value = parseJsonString(text.substr(0, *end));
    if (!value) return std::nullopt;
    return LeadingString{std::move(*value), text.substr(*end)};
}

// The blanks (spaces and tabs) at the start of `text` skipped.
std::string_view skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return text.substr(i);
}

// The arguments of a KEY VALUE line (expect, goal): `args` is the line after its
// command word. The key is its first word, found as splitWords() finds it (after
// the blanks, spaces and tabs, that follow the command; a carriage return inside
// a word is part of it); the value is the rest of the line, blanks and all.
std::optional<ScriptError> parseKeyAndValue(std::string_view args, ScriptCommand& command) {
    args = skipBlanks(args);
    // The key ends at the first space or tab. With no blank at all, the key is the whole rest, and
    // the empty afterKey is refused by parseValue().
    const std::string_view key = args.substr(0, args.find_first_of(" \t"));
    const std::string_view afterKey = args.substr(key.size());
    // parseValue() trims afterKey, so `expect Label1.caption Hello world` gives the text "Hello
    // world", inner blank kept.
    const auto value = parseValue(afterKey);
    if (!value) return ScriptError{"malformed value '" + std::string(trim(afterKey)) + "'"};
    command.names = {std::string(key)};
    command.value = *value;
    return std::nullopt;
}

// The arguments of an exercise's own lines: `args` is the line after its
// command word.
std::optional<ScriptError> parseExerciseLine(std::string_view args, ScriptCommand& command,
                                             std::string_view usage) {
    using Kind = ScriptCommand::Kind;
    // One usage error serves every malformed shape of this kind of line.
    const ScriptError wrong{"usage: " + std::string(usage)};
    args = skipBlanks(args);
    switch (command.kind) {
        case Kind::Title:
        case Kind::Brief: {
            auto text = leadingString(args);
            // The quoted text must be the whole argument; anything other than blanks after the
            // closing quote is refused.
            if (!text || !trim(text->rest).empty()) return wrong;
            command.text = std::move(text->value);
            return std::nullopt;
        }
        case Kind::Task: {
            auto text = leadingString(args);
            if (!text) return wrong;
            command.text = std::move(text->value);
            const std::vector<std::string> words = splitWords(text->rest);
            if (words.empty()) return std::nullopt;
            // After the text comes either nothing or exactly `within MS`, and at least one blank
            // must separate them. `task "x"within 5` is refused because skipping blanks leaves
            // rest unchanged.
            if (words.size() != 2 || words[0] != "within" ||
                skipBlanks(text->rest).size() == text->rest.size()) {
                return wrong;
            }
            command.within = parseTime(words[1]);
            if (!command.within) return ScriptError{"malformed number '" + words[1] + "'"};
            return std::nullopt;
        }
        case Kind::Goal:
            return parseKeyAndValue(args, command);
        case Kind::Avoid: {
            // The value is one word or one JSON string; the text closes the line.
            const std::vector<std::string> words = splitWords(args);
            // avoid requires three words, and splitWords() splits them just as parseScriptLine()
            // counted them, so words[0], the key, exists.
            command.names = {words[0]};
            std::string_view rest = skipBlanks(args.substr(words[0].size()));
            std::size_t valueEnd = 0;
            // A quoted value runs to its closing quote and may hold blanks; an unquoted value ends
            // at the next blank. `avoid ALed6.on true "lamp lit"` gives the value true and the
            // text "lamp lit".
            if (!rest.empty() && rest.front() == '"') {
                const auto end = jsonStringEnd(rest);
                if (!end) return ScriptError{"malformed value in '" + std::string(rest) + "'"};
                valueEnd = *end;
            } else {
                while (valueEnd < rest.size() && rest[valueEnd] != ' ' && rest[valueEnd] != '\t')
                    ++valueEnd;
            }
            const auto value = parseValue(rest.substr(0, valueEnd));
            if (!value) {
                return ScriptError{"malformed value '" + std::string(rest.substr(0, valueEnd)) +
                                   "'"};
            }
            command.value = *value;
            const std::string_view afterValue = rest.substr(valueEnd);
            auto text = leadingString(skipBlanks(afterValue));
            // The text must follow at least one blank and must close the line.
            if (!text || !trim(text->rest).empty() ||
                skipBlanks(afterValue).size() == afterValue.size()) {
                return wrong;
            }
            command.text = std::move(text->value);
            return std::nullopt;
        }
        case Kind::At: {
            const std::vector<std::string> words = splitWords(args);
            // words[0] exists because at requires two words.
            const auto ms = parseTime(words[0]);
            if (!ms) return ScriptError{"malformed number '" + words[0] + "'"};
            command.ms = *ms;
            const std::string_view operation = skipBlanks(args.substr(words[0].size()));
            // The rest of the line is parsed again as a whole script line, and it must be one of
            // the kinds isOperation() accepts. `at 500 click Button1` gives ms 500 and one command
            // in then. A nested at, or an operation that is empty or only a comment, is refused.
            ParsedLine inner = parseScriptLine(operation);
            if (auto* error = std::get_if<ScriptError>(&inner)) return *error;
            auto* then = std::get_if<ScriptCommand>(&inner);
            if (!then || !isOperation(then->kind)) {
                return ScriptError{
                    "at runs an operation: click, rclick, menu, activate, close, leave or "
                    "return"};
            }
            command.then.push_back(std::move(*then));
            return std::nullopt;
        }
        default:
            return std::nullopt;  // start and solution take nothing
    }
}

// The words of a store line's arguments: separated by blanks outside double
// quotes, so that a quoted string may hold blanks.
std::vector<std::string_view> storeWords(std::string_view args) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    const auto blank = [&](std::size_t at) { return args[at] == ' ' || args[at] == '\t'; };
    while (i < args.size()) {
        while (i < args.size() && blank(i)) ++i;
        const std::size_t start = i;
        bool quoted = false;
        // Blanks inside quotes belong to the word, so `t="a b"` is one word.
        for (; i < args.size() && (quoted || !blank(i)); ++i) {
            if (quoted && args[i] == '\\') {
                ++i;
            } else if (args[i] == '"') {
                quoted = !quoted;
            }
        }
        // A backslash as the last character steps i one past the end; clamping it keeps the substr
        // within the arguments.
        if (i > args.size()) i = args.size();
        if (i > start) words.push_back(args.substr(start, i - start));
    }
    return words;
}

// The arguments of a store line: `none`, or NAME=VALUE words, where VALUE is an
// integer (a dword) or a JSON string in double quotes (a value of another type).
std::optional<ScriptError> parseStore(std::string_view args, ScriptCommand& command) {
    const std::vector<std::string_view> words = storeWords(args);
    // `none` must be the only word; it sets noKey and gives no values.
    if (words.size() == 1 && words[0] == "none") {
        command.noKey = true;
        return std::nullopt;
    }
    for (const std::string_view word : words) {
        const auto eq = word.find('=');
        if (word == "none") return ScriptError{"store none stands alone"};
        // The name is what comes before the first '=', and it must not be empty.
        if (eq == std::string_view::npos || eq == 0) {
            return ScriptError{"malformed store value '" + std::string(word) + "' (NAME=VALUE)"};
        }
        const std::string name(word.substr(0, eq));
        // A store line may give any of the counter store's values.
        if (std::find(kCounterNames.begin(), kCounterNames.end(), name) == kCounterNames.end()) {
            return ScriptError{"unknown store value '" + name + "'"};
        }
        // names and values grow together, so index i pairs a name with its value; repeating a name
        // is refused.
        if (std::find(command.names.begin(), command.names.end(), name) != command.names.end()) {
            return ScriptError{"store value '" + name + "' given twice"};
        }
        const std::string_view text = word.substr(eq + 1);
        std::optional<StateValue> value;
        if (!text.empty() && text.front() == '"') {
            if (auto s = parseJsonString(text)) value = StateValue(std::move(*s));
        } else if (auto n = parseInteger(text); n && *n >= INT32_MIN && *n <= UINT32_MAX) {
            value = StateValue(*n);  // a dword, written as signed or unsigned
        }
        if (!value) return ScriptError{"malformed store value '" + std::string(word) + "'"};
        command.names.push_back(name);
        command.values.push_back(std::move(*value));
    }
    return std::nullopt;
}

}  // namespace

std::string toJson(const StateValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const std::int64_t* n = std::get_if<std::int64_t>(&value)) return std::to_string(*n);
    const std::string& s = std::get<std::string>(value);
    std::string json = "\"";
    for (const char c : s) {
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    return json + "\"";
}

// Tried in order: true or false, then a quoted JSON string, then text made only of signs and
// digits with at least one digit, which must parse as an integer or the value is refused. "1-2"
// therefore fails, while "-", `#FF0000` or `on` stay bare text.
std::optional<StateValue> parseValue(std::string_view raw) {
    const std::string_view text = trim(raw);
    if (text.empty()) return std::nullopt;
    if (text == "true") return StateValue(true);
    if (text == "false") return StateValue(false);
    if (text.front() == '"') {
        auto s = parseJsonString(text);
        if (!s) return std::nullopt;
        return StateValue(std::move(*s));
    }
    const bool numeric = text.find_first_not_of("+-0123456789") == std::string_view::npos &&
                         text.find_first_of("0123456789") != std::string_view::npos;
    if (numeric) {
        auto n = parseInteger(text);
        if (!n) return std::nullopt;  // a malformed number
        return StateValue(*n);
    }
    return StateValue(std::string(text));
}

ParsedLine parseScriptLine(std::string_view raw) {
    const std::string_view stripped = trim(raw);
    if (stripped.empty() || stripped.front() == '#') return std::monostate{};
    // The trailing comment is cut before the words are split, so the argument counts never include
    // it.
    const std::string_view line = trim(withoutComment(stripped, commentFrom(stripped)));
    const std::vector<std::string> words = splitWords(line);
    const Form* form = nullptr;
    // The words in kForms are all distinct, so at most one row matches.
    for (const Form& f : kForms) {
        if (f.word == words.front()) form = &f;
    }
    if (!form) return ScriptError{"unknown command '" + words.front() + "'"};
    const std::size_t args = words.size() - 1;
    const bool clickWithPoint = form->kind == ScriptCommand::Kind::Click && args == 3;
    if (args < form->minArgs || args > form->maxArgs ||
        (form->kind == ScriptCommand::Kind::Click && args == 2)) {
        return ScriptError{"usage: " + std::string(form->usage)};
    }

    ScriptCommand command;
    command.kind = form->kind;
    // Store lines, exercise lines and expect reparse the raw text after the command word rather
    // than the split words, since their values may hold quotes and blanks.
    if (command.kind == ScriptCommand::Kind::Store) {
        if (auto error = parseStore(line.substr(words[0].size()), command)) return *error;
        return command;
    }
    if (isExerciseLine(command.kind)) {
        if (auto error = parseExerciseLine(line.substr(words[0].size()), command, form->usage)) {
            return *error;
        }
        return command;
    }
    if (command.kind == ScriptCommand::Kind::Expect) {
        if (auto error = parseKeyAndValue(line.substr(words[0].size()), command)) return *error;
        return command;
    }
    // The remaining kinds keep their argument words as names.
    command.names.assign(words.begin() + 1, words.end());
    if (clickWithPoint) {
        command.x = parseInteger(words[2]);
        command.y = parseInteger(words[3]);
        // X and Y must each fit an int32, and afterwards only the name stays in names. `click
        // Button1 10 -5` gives x 10 and y -5.
        if (!command.x || !command.y || *command.x < INT32_MIN || *command.x > INT32_MAX ||
            *command.y < INT32_MIN || *command.y > INT32_MAX) {
            return ScriptError{"malformed number in '" + words[2] + " " + words[3] + "'"};
        }
        command.names.resize(1);
    }
    if (command.kind == ScriptCommand::Kind::Wait) {
        // Up to a century of virtual time in one wait.
        const auto ms = parseTime(words[1]);
        if (!ms) return ScriptError{"malformed number '" + words[1] + "'"};
        command.ms = *ms;
    }
    if (command.kind == ScriptCommand::Kind::Zoom) {
        // The desk's zoom, 50 to 400 per cent.
        const auto percent = parseInteger(words[1]);
        if (!percent || *percent < 50 || *percent > 400) {
            return ScriptError{"zoom must be a whole number from 50 to 400, not '" + words[1] +
                               "'"};
        }
        // The percentage goes in ms, the command's single number field.
        command.ms = *percent;
    }
    return command;
}

// The commands an at line may schedule: those that act on windows and menus, as opposed to waits,
// checks and other exercise lines.
bool isOperation(ScriptCommand::Kind kind) {
    using Kind = ScriptCommand::Kind;
    switch (kind) {
        case Kind::Click:
        case Kind::RightClick:
        case Kind::Menu:
        case Kind::Activate:
        case Kind::Close:
        case Kind::Leave:
        case Kind::Return:
            return true;
        default:
            return false;
    }
}

// The kinds handled by parseExerciseLine(); store and expect have parsers of their own.
bool isExerciseLine(ScriptCommand::Kind kind) {
    using Kind = ScriptCommand::Kind;
    switch (kind) {
        case Kind::Title:
        case Kind::Brief:
        case Kind::Start:
        case Kind::At:
        case Kind::Task:
        case Kind::Goal:
        case Kind::Avoid:
        case Kind::Solution:
            return true;
        default:
            return false;
    }
}

// Rebuilds a command's text: the command word from kForms, then the arguments in the order parsing
// reads them. Values and texts go through toJson(), so `expect Label1.caption Hi` comes back as
// `expect Label1.caption "Hi"`, and `wait 0500` as `wait 500`.
std::string scriptLine(const ScriptCommand& c) {
    std::string line;
    for (const Form& f : kForms) {
        if (f.kind == c.kind) line = f.word;
    }
    if (c.kind == ScriptCommand::Kind::Wait) return line + ' ' + std::to_string(c.ms);
    if (c.kind == ScriptCommand::Kind::Store) {
        if (c.noKey) return line + " none";
        for (std::size_t i = 0; i < c.names.size() && i < c.values.size(); ++i) {
            line += ' ' + c.names[i] + '=' + toJson(c.values[i]);
        }
        return line;
    }
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Title:
        case Kind::Brief:
            return line + ' ' + toJson(c.text);
        case Kind::Task:
            line += ' ' + toJson(c.text);
            if (c.within) line += " within " + std::to_string(*c.within);
            return line;
        case Kind::At:
            line += ' ' + std::to_string(c.ms);
            // Only the first scheduled command is written, rebuilt by calling scriptLine() on it.
            if (!c.then.empty()) line += ' ' + scriptLine(c.then.front());
            return line;
        case Kind::Goal:
            return line + ' ' + c.names[0] + ' ' + toJson(c.value);
        case Kind::Avoid:
            return line + ' ' + c.names[0] + ' ' + toJson(c.value) + ' ' + toJson(c.text);
        default:
            break;
    }
    for (const std::string& name : c.names) line += ' ' + name;
    // The point follows the name, in the `click NAME X Y` order that parsing expects.
    if (c.kind == ScriptCommand::Kind::Click && c.x && c.y) {
        line += ' ' + std::to_string(*c.x) + ' ' + std::to_string(*c.y);
    }
    if (c.kind == ScriptCommand::Kind::Expect) line += ' ' + toJson(c.value);
    return line;
}

}  // namespace zormia
