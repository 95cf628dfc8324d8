// Fuzz target for the reader of exercise scripts (app/script/script_parser.h):
// any bytes, read line by line as zormia-script reads a script. Beyond not
// crashing (nor throwing), every line is nothing, an error with a text, or a
// command with what its form requires, and every value reads back from its own
// JSON text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script/script_parser.h"

namespace {

using zormia::ScriptCommand;

// Only the line's length is printed, not its bytes, and abort() makes the fuzzer keep the input
// that triggered it.
void fail(const char* what, std::string_view line) {
    std::fprintf(stderr, "script_line_fuzz: %s in a line of %zu bytes\n", what, line.size());
    std::abort();
}

// Writing a value as JSON and parsing that text must give the equal value. A missing result counts
// as a failure just as a different value does.
void checkValueReadsBack(const zormia::StateValue& value, std::string_view line) {
    const auto again = zormia::parseValue(zormia::toJson(value));
    if (!again || *again != value) fail("a value does not read back from its JSON", line);
}

// A line that reads as nothing needs no check. An error must carry a text. A command is checked
// against the shape its kind requires.
void checkLine(std::string_view line) {
    const zormia::ParsedLine parsed = zormia::parseScriptLine(line);
    if (const auto* error = std::get_if<zormia::ScriptError>(&parsed)) {
        if (error->text.empty()) fail("an error without a text", line);
        return;
    }
    const auto* c = std::get_if<ScriptCommand>(&parsed);
    if (!c) return;
    using Kind = ScriptCommand::Kind;
    // Whatever the kind, no name may be empty.
    const std::size_t names = c->names.size();
    for (const std::string& name : c->names) {
        if (name.empty()) fail("an empty name", line);
    }
    switch (c->kind) {
        case Kind::Click:
            // A click names one thing and has both coordinates or neither. Each coordinate must
            // fit in 32 signed bits.
            if (names != 1 || c->x.has_value() != c->y.has_value()) fail("a malformed click", line);
            if (c->x && (*c->x < INT32_MIN || *c->x > INT32_MAX || *c->y < INT32_MIN ||
                         *c->y > INT32_MAX)) {
                fail("a click point out of range", line);
            }
            break;
        case Kind::RightClick:
        case Kind::Menu:
        case Kind::Activate:
        case Kind::Close:
            if (names != 1) fail("a command naming other than one thing", line);
            break;
        case Kind::Wait:
            // Wait and zoom each carry one name beside ms. The wait is bounded from 0 to a hundred
            // 366-day years in milliseconds: 100*366*24*3600*1000 = 3,162,240,000,000.
            if (names != 1 || c->ms < 0 || c->ms > 100LL * 366 * 24 * 3600 * 1000) {
                fail("a malformed wait", line);
            }
            break;
        case Kind::Zoom:
            if (names != 1 || c->ms < 50 || c->ms > 400) fail("a zoom out of its range", line);
            break;
        case Kind::Leave:
        case Kind::Return:
            if (names != 0) fail("leave or return with arguments", line);
            break;
        case Kind::Expect:
            if (names != 1) fail("an expectation of other than one key", line);
            checkValueReadsBack(c->value, line);
            break;
        case Kind::Shot:
        case Kind::Picture:
            if (names != 2) fail("a picture without its name and file", line);
            break;
        // Dump may name any number of things, including none.
        case Kind::Dump:
            break;
        case Kind::Store: {
            // Store values run parallel to names, and noKey comes only with no names.
            if (c->values.size() != names || (c->noKey && names != 0)) {
                fail("a store line whose values and names disagree", line);
            }
            for (const zormia::StateValue& v : c->values) checkValueReadsBack(v, line);
            // A recording writes the line back; it must read as the same store.
            const zormia::ParsedLine again = zormia::parseScriptLine(zormia::scriptLine(*c));
            const auto* back = std::get_if<ScriptCommand>(&again);
            if (!back || back->names != c->names || back->values != c->values ||
                back->noKey != c->noKey) {
                fail("a store line does not read back from its own text", line);
            }
            break;
        }
        case Kind::Title:
        case Kind::Brief:
        case Kind::Start:
        case Kind::Solution:
        case Kind::Task:
        case Kind::Goal:
        case Kind::Avoid:
        case Kind::At: {
            // An exercise's line reads back as itself from its own text.
            if (c->kind == Kind::At &&
                (c->then.size() != 1 || !zormia::isOperation(c->then[0].kind))) {
                fail("an event that is not one operation", line);
            }
            if (c->kind == Kind::Goal || c->kind == Kind::Avoid)
                checkValueReadsBack(c->value, line);
            // The exercise line must read back from its own text with the same kind, text, within,
            // names, value and ms.
            const zormia::ParsedLine again = zormia::parseScriptLine(zormia::scriptLine(*c));
            const auto* back = std::get_if<ScriptCommand>(&again);
            if (!back || back->kind != c->kind || back->text != c->text ||
                back->within != c->within || back->names != c->names || back->value != c->value ||
                back->ms != c->ms) {
                fail("an exercise's line does not read back from its own text", line);
            }
            break;
        }
    }
}

}  // namespace

// The input is split at '\n' with the newline dropped, so a '\r' before it stays in the line. An
// empty piece after a final newline is never checked, because the loop ends once start reaches the
// size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Lines as std::getline gives them: split at '\n', the '\n' dropped.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        checkLine(line);
        // Every line is also tried as a bare value, and any value that parses must read back from
        // its JSON.
        if (const auto value = zormia::parseValue(line)) checkValueReadsBack(*value, line);
        // This steps past the newline. At the last line, end equals the size, so start goes beyond
        // it and the loop stops.
        start = end + 1;
    }
    return 0;
}
