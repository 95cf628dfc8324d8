// Reading exercises: an exercise's own lines, what the whole file holds, and the
// files that cannot be run (zormia-script exits 2 on them).

#include "app/exercise/exercise_file.h"

#include <gtest/gtest.h>

namespace zormia {
namespace {

using Kind = ScriptCommand::Kind;

// The exercise covers each part a file may hold: setup before `start` (store, click, wait), events
// written out of time order, a task with a limit and one without, goals, avoids, a `#` inside
// quotes, a trailing comment, a brief line after the tasks, and a solution. Lines count from 1 at
// "# a comment".
const char kExercise[] = R"(# a comment
store none
title "Wyjazd do \"Stacji B\""
brief "Pierwsza linia."
brief ""
click START.st
wait 500
start
at 3000 click pwbl2   # Stacja B asks
at 1000 menu Symulator1
at 1000 click sit1
task "Uzyskaj pozwolenie" within 60000
goal pozOut true
goal ALed44.color #FFFF00
task "Bez limitu"
goal busyOut true
avoid dpod 1 "Użyto dPoD"
avoid im4.picture "AW1C" "Tor 1 zajęty # nie komentarz"
brief "Jeszcze jedna linia."
solution
wait 2000
click pwbla
expect pozOut false
)";

TEST(ExerciseFile, HoldsEveryPartInItsOrder) {
    std::string error;
    // parse returns an empty result on failure and leaves the message in `error`, which the
    // assertion prints.
    const auto file = ExerciseFile::parse(kExercise, "ex.zs", &error);
    ASSERT_TRUE(file) << error;
    // The escaped quotes of the title come back as plain quotes.
    EXPECT_EQ(file->title, "Wyjazd do \"Stacji B\"");
    // The brief gathers every brief line, even one after the tasks, and an empty brief keeps its
    // place as an empty string.
    EXPECT_EQ(file->brief,
              (std::vector<std::string>{"Pierwsza linia.", "", "Jeszcze jedna linia."}));
    // Only the three operations before `start` are setup; the comment, title and brief lines are
    // not.
    ASSERT_EQ(file->setup.size(), 3u);  // store, click, wait
    EXPECT_TRUE(file->hasStore);
    EXPECT_EQ(file->startLine, 8);
    // Events by time; those of one time in the order of their lines.
    ASSERT_EQ(file->events.size(), 3u);
    EXPECT_EQ(file->events[0].line, 10);
    EXPECT_EQ(file->events[1].line, 11);
    EXPECT_EQ(file->events[2].at, 3000);
    EXPECT_EQ(file->events[2].operation.kind, Kind::Click);
    EXPECT_EQ(file->events[2].operation.names[0], "pwbl2");
    ASSERT_EQ(file->tasks.size(), 2u);
    EXPECT_EQ(file->tasks[0].within, 60000);
    ASSERT_EQ(file->tasks[0].goals.size(), 2u);
    EXPECT_EQ(file->tasks[0].goals[1].key, "ALed44.color");
    // `#FFFF00` is read as a text value and not taken for a comment.
    EXPECT_EQ(file->tasks[0].goals[1].value, StateValue(std::string("#FFFF00")));
    // A task without `within` has no limit.
    EXPECT_FALSE(file->tasks[1].within);
    ASSERT_EQ(file->avoids.size(), 2u);
    // The value `1` reads as an integer and "AW1C" as text.
    EXPECT_EQ(file->avoids[0].value, StateValue(std::int64_t(1)));
    EXPECT_EQ(file->avoids[1].value, StateValue(std::string("AW1C")));
    EXPECT_EQ(file->avoids[1].text, "Tor 1 zajęty # nie komentarz");
    EXPECT_EQ(file->solutionLine, 20);
    ASSERT_EQ(file->solution.size(), 3u);
    EXPECT_EQ(file->solution[1].line, 22);
    // The text before `solution`, for a recording to begin with.
    ASSERT_EQ(file->text.size(), 19u);
    EXPECT_EQ(file->text.back(), "brief \"Jeszcze jedna linia.\"");
    EXPECT_TRUE(ExerciseFile::isExercise(kExercise));
    // A plain script whose only `title` stands in a comment is not taken for an exercise.
    EXPECT_FALSE(ExerciseFile::isExercise("click START.st\nwait 100\n# title \"x\"\n"));
}

// Each text must be refused, and its message must contain the fragment; a fragment starting ":N:"
// fixes the line the message names after the file name.
TEST(ExerciseFile, RefusesWhatCannotBeRun) {
    struct Case {
        const char* text;
        const char* why;  // part of the message, with its line
    };
    const Case cases[] = {
        {"title \"a\"\n", "ex.zs: an exercise needs a start line"},
        {"start\nstart\n", ":2: an exercise has one start"},
        {"title \"a\"\ntitle \"b\"\nstart\n", ":2: an exercise has one title"},
        {"task \"a\"\nstart\n", ":1: task must come after start"},
        {"at 100 click psa\nstart\n", ":1: at must come after start"},
        {"start\ngoal pa true\n", ":2: goal must come after its task"},
        {"start\nclick psa\n", ":2: after start only at, task, goal, avoid"},
        {"start\nwait 100\n", ":2: after start only"},
        {"start\nstore none\n", ":2: after start only"},
        {"solution\nstart\n", ":1: solution must come after start"},
        {"start\nsolution\ntask \"a\"\n", ":3: task cannot stand in the solution"},
        {"start\nsolution\nstore none\n", ":3: store belongs at the top"},
        {"click START.st\nstore none\nstart\n", ":2: store must come before any operation"},
        {"start\nat 100 wait 5\n", ":2: at runs an operation"},
        {"start\nat 100 expect pa true\n", ":2: at runs an operation"},
        {"start\nat -1 click psa\n", ":2: malformed number '-1'"},
        {"start\nat 100\n", ":2: usage: at MS OPERATION"},
        {"start\nat 100 click\n", ":2: usage: click NAME [X Y]"},
        {"start\ntask a\n", ":2: usage: task"},
        {"start\ntask \"a\" within\n", ":2: usage: task"},
        {"start\ntask \"a\" within 5s\n", ":2: malformed number '5s'"},
        {"start\ntask \"a\"within 5\n", ":2: usage: task"},
        {"start\ntask \"a\" during 5\n", ":2: usage: task"},
        {"title a\nstart\n", ":1: usage: title"},
        {"title \"a\" \"b\"\nstart\n", ":1: usage: title"},
        {"brief \"unfinished\nstart\n", ":1: usage: brief"},
        {"start\ntask \"a\"\ngoal pa\n", ":3: usage: goal KEY VALUE"},
        {"start\navoid pa true\n", ":2: usage: avoid KEY VALUE"},
        {"start\navoid pa true text\n", ":2: usage: avoid KEY VALUE"},
        {"start\navoid pa \"x \"text\"\n", ":2: usage: avoid KEY VALUE"},
        {"start\navoid pa 1-2 \"t\"\n", ":2: malformed value '1-2'"},
        {"start\nsolution\nsolution\n", ":3: solution cannot stand in the solution"},
    };
    // Only a part of the message is checked, so its wording may go on past the fragment.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ExerciseFile::parse(c.text, "ex.zs", &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
}

// A separate solution is read as steps alone; the comment is skipped, so four lines give three
// steps.
TEST(ExerciseFile, ASeparateSolutionIsAPlainScript) {
    std::string error;
    const auto steps =
        ExerciseFile::parseSolution("wait 100\nclick psa\n# x\nexpect pa true\n", "s.zs", &error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(steps->size(), 3u);
    EXPECT_FALSE(ExerciseFile::parseSolution("click psa\nstart\n", "s.zs", &error));
    // Here the whole message is compared: file name, line and text.
    EXPECT_EQ(error, "s.zs:2: start cannot stand in a solution");
    EXPECT_FALSE(ExerciseFile::parseSolution("store sza=1\n", "s.zs", &error));
    EXPECT_EQ(error, "s.zs:1: store belongs at the top of the exercise");
}

// The lines read back as themselves from the form a recording would write.
TEST(ExerciseFile, LinesReadBackFromTheirOwnText) {
    // Each line must parse as a command, and scriptLine must give back exactly the same text, so
    // escapes, the optional X Y, `within 0` and quoted values all round-trip.
    for (const char* line :
         {"title \"Ćwiczenie \\\"1\\\"\"", "brief \"\"", "start", "solution",
          "at 1500 click psa 3 4", "at 0 menu zwa1", "task \"t\" within 0", "task \"t\"",
          "goal ALed6.color \"#FF0000\"", "avoid sza 1 \"użyto\"", "avoid message \"a b\" \"c\""}) {
        const ParsedLine parsed = parseScriptLine(line);
        const auto* c = std::get_if<ScriptCommand>(&parsed);
        ASSERT_TRUE(c) << line;
        EXPECT_EQ(scriptLine(*c), line);
    }
}

}  // namespace
}  // namespace zormia
