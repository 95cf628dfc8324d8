// Reading exercise scripts: which lines are commands, what a command carries, and
// which lines cannot be run.

#include "app/script/script_parser.h"

#include <gtest/gtest.h>

namespace zormia {
namespace {

using Kind = ScriptCommand::Kind;

// Reads one line and requires a command. An error, or the empty result the parser gives blank and
// comment lines, is recorded as a non-fatal failure naming the line. A default command is then
// returned, so the caller's checks still run and fail on its fields.
ScriptCommand command(std::string_view line) {
    const ParsedLine parsed = parseScriptLine(line);
    // The error is checked first so that the failure message carries the parser's own text.
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << line << ": " << error->text;
        return {};
    }
    // The only other alternative left here is std::monostate, the parser's answer for a line with
    // nothing to run.
    const auto* c = std::get_if<ScriptCommand>(&parsed);
    if (!c) {
        ADD_FAILURE() << line << ": nothing to run";
        return {};
    }
    return *c;
}

// Whitespace-only lines, comment lines (indented or not) and a line of just a carriage return all
// read as nothing, not as an error.
TEST(ScriptReader, SkipsBlankAndCommentLines) {
    for (const char* line : {"", "   ", "\t", "# a note", "   # indented note", "\r"}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(parseScriptLine(line))) << line;
    }
}

// Names are split on runs of blanks, and blanks at either end are dropped. A '#' after a blank
// starts a comment, but a '#' inside a word ("a#b.png") belongs to the name.
TEST(ScriptReader, ReadsEachCommandWithWhatItNames) {
    struct Case {
        const char* line;
        Kind kind;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"click psa", Kind::Click, {"psa"}},
        {"  click   START.st  ", Kind::Click, {"START.st"}},
        {"rclick pwbla", Kind::RightClick, {"pwbla"}},
        {"menu zwa1", Kind::Menu, {"zwa1"}},
        {"activate AboutBox", Kind::Activate, {"AboutBox"}},
        {"close PUL", Kind::Close, {"PUL"}},
        {"leave", Kind::Leave, {}},
        {"return", Kind::Return, {}},
        {"dump", Kind::Dump, {}},
        {"dump pa ALed4.on time", Kind::Dump, {"pa", "ALed4.on", "time"}},
        {"shot PUL /tmp/desk.png", Kind::Shot, {"PUL", "/tmp/desk.png"}},
        {"picture aw4mz out.png", Kind::Picture, {"aw4mz", "out.png"}},
        {"click psa # set the route", Kind::Click, {"psa"}},
        {"shot PUL a#b.png", Kind::Shot, {"PUL", "a#b.png"}},
    };
    // Each case goes through command(), so a line the parser refuses shows up with its error text
    // instead of a bare kind mismatch.
    for (const Case& c : cases) {
        const ScriptCommand read = command(c.line);
        EXPECT_EQ(read.kind, c.kind) << c.line;
        EXPECT_EQ(read.names, c.names) << c.line;
    }
    // Two integers after the click's name become x and y, and a negative one is accepted.
    const ScriptCommand at = command("click psa -3 40");
    EXPECT_EQ(at.x, -3);
    EXPECT_EQ(at.y, 40);
    // The wait's number goes into ms, and 0 is accepted.
    EXPECT_EQ(command("wait 28000").ms, 28000);
    EXPECT_EQ(command("wait 0").ms, 0);
    // The zoom percent is kept in the ms field too. 50 and 400 are the ends of the accepted range:
    // the refusal test below rejects 49 and 401.
    for (int percent : {50, 67, 250, 400}) {
        const ScriptCommand zoom = command("zoom " + std::to_string(percent));
        EXPECT_EQ(zoom.kind, Kind::Zoom);
        EXPECT_EQ(zoom.ms, percent);
    }
    // A leading '+' is accepted and the trailing comment is dropped, giving 125.
    EXPECT_EQ(command("zoom +125 # a quarter larger").ms, 125);
}

// The value of an expectation is everything after the key. It is read as true/false, an integer,
// or a string, either bare or quoted with JSON escapes.
TEST(ScriptReader, ReadsTheValueOfAnExpectationAsTheRestOfTheLine) {
    struct Case {
        const char* line;
        std::string key;
        StateValue want;
    };
    // A bare word and its quoted form give the same string, while a quoted "true" stays a string
    // and is not read as a bool.
    const Case cases[] = {
        {"expect pa true", "pa", true},
        {"expect pa false", "pa", false},
        {"expect step3 12", "step3", std::int64_t{12}},
        {"expect sza -1", "sza", std::int64_t{-1}},
        {"expect im3.picture AW7S", "im3.picture", std::string("AW7S")},
        {"expect im3.picture \"AW7S\"", "im3.picture", std::string("AW7S")},
        {"expect START.Label6.caption \"Wersja : 3.00\"", "START.Label6.caption",
         std::string("Wersja : 3.00")},
        {"expect message \"Failed to get data for 'dkog'\"", "message",
         std::string("Failed to get data for 'dkog'")},
        {R"(expect c "a \"quoted\" \\ word\n\u0105\ud83d\ude00")", "c",
         std::string("a \"quoted\" \\ word\n\xC4\x85\xF0\x9F\x98\x80")},
        // Half a surrogate pair is no character: it reads as U+FFFD.
        {R"(expect c "\ud83dx\ude00")", "c", std::string("\xEF\xBF\xBDx\xEF\xBF\xBD")},
        {"expect c \"# not a comment\"", "c", std::string("# not a comment")},
        {"expect c \"true\"", "c", std::string("true")},
        // A bare colour begins with '#': it is the value, and a comment may follow.
        {"expect ALed6.color #FF0000", "ALed6.color", std::string("#FF0000")},
        {"expect\tALed6.color \t#FF0000  # the red lamp", "ALed6.color", std::string("#FF0000")},
        // A '"' in the key opens no string: a comment after the value still ends
        // the line, as it does when the line is written back with the value quoted.
        {"expect a\"b k  # note", "a\"b", std::string("k")},
        {"expect a\"b \"k\"  # note", "a\"b", std::string("k")},
    };
    // Every case must read as an expectation with exactly its key as the one name.
    for (const Case& c : cases) {
        const ScriptCommand read = command(c.line);
        EXPECT_EQ(read.kind, Kind::Expect) << c.line;
        // ASSERT rather than EXPECT, so names[0] is never read from an empty list.
        ASSERT_EQ(read.names.size(), 1u) << c.line;
        EXPECT_EQ(read.names[0], c.key) << c.line;
        // The message shows the value actually read, in JSON, next to the line.
        EXPECT_EQ(read.value, c.want) << c.line << " read " << toJson(read.value);
    }
}

// Among these are unknown words and wrong argument counts. Others are a click with one coordinate,
// a wait that is negative, fractional, has a unit or overflows, and a zoom outside 50..400 or with
// a unit. Command words are case-sensitive ("CLICK"). Store entries must be name=integer within 32
// bits (signed or unsigned) or name=quoted string. Repeated names are refused, abc is refused
// where sza is not, and none is refused when mixed with entries.
TEST(ScriptReader, RefusesLinesThatCannotBeRun) {
    for (const char* line : {"jump psa",
                             "click",
                             "click psa 3",
                             "click psa 3 x",
                             "click psa 1 2 3",
                             "rclick psa 1 2",
                             "menu",
                             "menu a b",
                             "wait",
                             "wait -1",
                             "wait 1.5",
                             "wait 10s",
                             "wait 99999999999999999999",
                             "activate",
                             "leave now",
                             "expect pa",
                             "expect",
                             "expect pa \"unterminated",
                             "expect pa \"bad \\q escape\"",
                             "expect pa 12-3",
                             "expect pa \"a\"b\"",
                             "shot PUL",
                             "picture aw1s",
                             "zoom",
                             "zoom 49",
                             "zoom 401",
                             "zoom 0",
                             "zoom -100",
                             "zoom 150%",
                             "zoom 1.5",
                             "zoom fit",
                             "zoom 100 200",
                             "zoom 99999999999999999999",
                             "CLICK psa",
                             "store sza",
                             "store sza=",
                             "store =1",
                             "store abc=1",
                             "store sza=1 sza=2",
                             "store sza=1.5",
                             "store sza=4294967296",
                             "store sza=-2147483649",
                             "store sza=\"open",
                             "store sza=\"a\"b",
                             "store none sza=1",
                             "store sza=1 none",
                             "store none none"}) {
        // Only the ScriptError alternative counts as a refusal; reading a line as nothing would
        // fail here too.
        EXPECT_TRUE(std::holds_alternative<ScriptError>(parseScriptLine(line))) << line;
    }
}

// The counter store's key as a store line gives it: an integer is a dword (as
// signed or unsigned 32 bits), a JSON string a value of another type, a name
// not given a missing value, `none` no key.
TEST(ScriptReader, ReadsTheStoreLine) {
    // "store none" sets noKey and carries no names.
    const ScriptCommand none = command("store none");
    EXPECT_EQ(none.kind, Kind::Store);
    EXPECT_TRUE(none.noKey);
    EXPECT_TRUE(none.names.empty());

    // A bare "store" is not the same: the key stays, no name is given, so by the rule above every
    // value is missing.
    const ScriptCommand empty = command("store");
    EXPECT_FALSE(empty.noKey);
    EXPECT_TRUE(empty.names.empty());

    // A tab separates entries just as spaces do, and a quoted string may hold a space and '#'.
    // 4294967295 and -2147483648 are the largest unsigned and smallest signed 32-bit values, and
    // both are accepted. The trailing comment is dropped.
    const ScriptCommand values =
        command("store sza=3 szb=\"a # b\"\tdkoy=4294967295 dpod=-2147483648 # a note");
    EXPECT_FALSE(values.noKey);
    EXPECT_EQ(values.names, (std::vector<std::string>{"sza", "szb", "dkoy", "dpod"}));
    // Values are held as int64 or string, parallel to names and in the line's order.
    EXPECT_EQ(values.values,
              (std::vector<StateValue>{std::int64_t{3}, std::string("a # b"),
                                       std::int64_t{4294967295}, std::int64_t{-2147483648}}));
}

// A recording writes each command as a line that reads back as the same command.
TEST(ScriptReader, WritesEachCommandAsALineThatReadsBack) {
    // These lines are already in the form scriptLine writes. For example, a colour is written
    // quoted even though a bare '#FF0000' is accepted on reading.
    for (const char* line : {"click psa",
                             "click pzwa 3 -1",
                             "click START.st 89 20",
                             "rclick pwbla",
                             "menu Odwoanie1",
                             "wait 1250",
                             "activate AboutBox",
                             "close START",
                             "leave",
                             "return",
                             "dump pa time",
                             "expect ALed6.color \"#FF0000\"",
                             "expect message \"a\\nb \\\"c\\\"\"",
                             "expect pa false",
                             "expect step3 -12",
                             "shot PUL desk.png",
                             "picture aw4mz a.png",
                             "store none",
                             "store",
                             "store sza=1 szb=\"x y\" dkoy=4294967295"}) {
        const ScriptCommand read = command(line);
        // The written text must equal the input exactly, not merely read back alike.
        EXPECT_EQ(scriptLine(read), line);
        // Reading the written line again must give the same kind, names, store values and expected
        // value.
        const ScriptCommand again = command(scriptLine(read));
        EXPECT_EQ(again.kind, read.kind) << line;
        EXPECT_EQ(again.names, read.names) << line;
        EXPECT_EQ(again.values, read.values) << line;
        EXPECT_EQ(again.value, read.value) << line;
    }
}

TEST(ScriptReader, WritesValuesAsJson) {
    EXPECT_EQ(toJson(true), "true");
    EXPECT_EQ(toJson(std::int64_t{-7}), "-7");
    EXPECT_EQ(toJson(std::string("Stacja   \"ZORMIA\"")), R"("Stacja   \"ZORMIA\"")");
    EXPECT_EQ(toJson(std::string("a\\b\nc\x01")), R"("a\\b\nc\u0001")");
    EXPECT_EQ(toJson(std::string("zajętości")), "\"zajętości\"");
}

}  // namespace
}  // namespace zormia
