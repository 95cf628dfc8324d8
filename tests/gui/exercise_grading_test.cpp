// zormia-script --grade: the rules by which an exercise is graded, each on a
// small exercise whose report shows whether the rule held (the order of ticks,
// events and the trainee's operations at one time, one evaluation per tick,
// the edges of faults, late tasks, the end, the special operations), the JSON
// report exactly, and the files that cannot be graded.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/gui/live_desk.h"

namespace zormia {
namespace {

using testing::runScript;
using testing::ScriptRun;
using testing::writeFile;

// Each test gets its own temporary folder; exercises, solutions and the config folder passed to
// runScript all live in it and go away with it.
class Grading : public ::testing::Test {
  protected:
    // Every helper writes into dir, so a test cannot go on without it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The exercise is always written as exercise.zs and a solution as solution.zs, so the messages
    // expected in FilesThatCannotBeGradedExitWithTwo can name those files, as in "exercise.zs:3:"
    // or "solution.zs:2:".
    ScriptRun grade(const std::string& exercise, const char* solution = nullptr) {
        QStringList args = {QStringLiteral("--grade"), writeFile(dir, "exercise.zs", exercise)};
        // Without a solution the command gets one file, and the lines after the exercise's own
        // "solution" line are played; with one, the second file is played instead of them.
        if (solution) args << writeFile(dir, "solution.zs", solution);
        return runScript(args, config());
    }
    // The config folder is where a graded run's counter store appears, as
    // AStoreLineMakesTheStorePrivate checks through config() + "/zormia/user.reg".
    QString config() const { return dir.filePath(QStringLiteral("config")); }
    QTemporaryDir dir;
};

// rule is printed only when a case fails; report is the whole expected standard output without its
// newline; status is 0 in the table only where completed is true and avoided is empty, and 1
// otherwise.
struct Case {
    const char* rule;
    const char* exercise;
    const char* report;  // the line zormia-script prints
    int status;
};

// Each exercise carries its own solution after its "solution" line. As an example from the late
// case, "within 1000" done at 1000 gives late false, "within 1999" done at 2000 gives late true,
// and "within 1" never done gives late true. In the task-less case the exercise is completed at
// time 0, yet it exits with 1 because the fault "plus" already holds then.
const Case kRules[] = {
    {"two timers ticking at one time are two evaluations: the task of the second "
     "holds between them",
     R"(click START.st
start
task "A"
goal szOnA true
task "B"
goal step1 1
task "C"
goal step2 0
solution
click psza
click pszc
wait 3000
)",
     R"({"title":"","completed":true,"time":1000,"tasks":[{"task":"A","done":true,"at":0,"late":false},{"task":"B","done":true,"at":1000,"late":false},{"task":"C","done":true,"at":1000,"late":false}],"avoided":[],"special":[{"operation":"sza","at":0},{"operation":"szc","at":0}]})",
     0},
    {"an event runs before the trainee's operation of the same time: track 1 is "
     "occupied before H is pressed",
     R"(click START.st
menu Symulator1
start
at 1000 click sit1
task "Przebieg od H na tor 1"
goal phb true
solution
wait 1000
click psh
)",
     R"({"title":"","completed":false,"time":1000,"tasks":[{"task":"Przebieg od H na tor 1","done":false,"at":null,"late":false}],"avoided":[],"special":[]})",
     1},
    {"the ticks of a time come before its event: the time-out of SzA, then the "
     "instructor switches it on again",
     R"(click START.st
start
at 15000 click psza
task "on"
goal szOnA true
task "off"
goal szOnA false
task "on again"
goal szOnA true
solution
click psza
wait 20000
)",
     R"({"title":"","completed":true,"time":15000,"tasks":[{"task":"on","done":true,"at":0,"late":false},{"task":"off","done":true,"at":15000,"late":false},{"task":"on again","done":true,"at":15000,"late":false}],"avoided":[],"special":[{"operation":"sza","at":0},{"operation":"sza","at":15000}]})",
     0},
    {"a fault is hit where its condition comes to hold: at the start, again after "
     "it went away, in the order of the avoid lines within one evaluation",
     R"(title "x"
click START.st
click psza
start
avoid szOnB true "b"
avoid szOnA true "a"
avoid szOnC true "c"
task "never"
goal pa true
at 500 click pszb
solution
click psza
wait 1000
click psza
click psza
wait 2000
click pszc
click pszb
)",
     R"({"title":"x","completed":false,"time":3000,"tasks":[{"task":"never","done":false,"at":null,"late":false}],"avoided":[{"text":"a","at":0},{"text":"b","at":500},{"text":"a","at":1000},{"text":"c","at":3000}],"special":[{"operation":"szb","at":500},{"operation":"sza","at":1000},{"operation":"szc","at":3000}]})",
     1},
    {"late: done after its limit, or not done at all with a limit; done at the "
     "limit itself is in time",
     R"(click START.st
start
task "at the limit" within 1000
goal pos1cd false
task "after it" within 1999
goal pos1ab false
task "never, with a limit" within 1
goal pa true
task "never"
goal pb true
solution
wait 1000
click z1cd
wait 1000
click z1ab
)",
     R"({"title":"","completed":false,"time":2000,"tasks":[{"task":"at the limit","done":true,"at":1000,"late":false},{"task":"after it","done":true,"at":2000,"late":true},{"task":"never, with a limit","done":false,"at":null,"late":true},{"task":"never","done":false,"at":null,"late":false}],"avoided":[],"special":[]})",
     1},
    {"the end: at the evaluation that does the last task (its hits count), and "
     "no event runs after it",
     R"(click START.st
start
at 2000 click pszb
task "A"
goal szOnA true
avoid szOnA true "a"
solution
wait 1000
click psza
wait 5000
expect szOnB false
)",
     R"({"title":"","completed":true,"time":1000,"tasks":[{"task":"A","done":true,"at":1000,"late":false}],"avoided":[{"text":"a","at":1000}],"special":[{"operation":"sza","at":1000}]})",
     1},
    {"the end of the solution is its last moment, after the events due by then",
     R"(click START.st
start
at 2000 click psza
at 2001 click pszb
task "B"
goal szOnB true
solution
wait 1500
wait 500
)",
     R"({"title":"","completed":false,"time":2000,"tasks":[{"task":"B","done":false,"at":null,"late":false}],"avoided":[],"special":[{"operation":"sza","at":2000}]})",
     1},
    {"special operations: uses, not loads; seals and release buttons reached; "
     "the instructor's, not the set-up's",
     R"(store sza=5 szb=7
click START.st
click pszc
activate START
start
at 100 click pszb
task "never"
goal pa true
solution
activate PUL
expect sza 5
click psza
click zwa
menu zwa1
click zwa
menu zwa2
menu zwa2
wait 200
click pdpod
click pwbla
click ppoz2
click pdpod
)",
     R"({"title":"","completed":false,"time":200,"tasks":[{"task":"never","done":false,"at":null,"late":false}],"avoided":[],"special":[{"operation":"sza","at":0},{"operation":"zwa1","at":0},{"operation":"zwa","at":0},{"operation":"zwa2","at":0},{"operation":"zwa2","at":0},{"operation":"szb","at":100},{"operation":"dpod","at":200}]})",
     1},
    {"an exercise without a task ends as it starts, its faults that hold then hit",
     R"(click START.st
start
avoid pos1ab true "plus"
solution
wait 1000
click z1ab
)",
     R"({"title":"","completed":true,"time":0,"tasks":[],"avoided":[{"text":"plus","at":0}],"special":[]})",
     1},
};

// The loop runs every case even after a failure, because EXPECT does not stop the test; the rule
// text tells which case failed.
TEST_F(Grading, FollowsEachRule) {
    for (const Case& c : kRules) {
        // No solution argument is given, so each case is graded on its embedded solution.
        const ScriptRun run = grade(c.exercise);
        EXPECT_EQ(run.status, c.status) << c.rule << "\n" << run.err;
        // The whole of standard output is compared, newline included, so any extra line there
        // fails the case.
        EXPECT_EQ(run.out, std::string(c.report) + "\n") << c.rule;
    }
}

// The report as JSON: the same fields in the same order, strings escaped as
// JSON strings, and nothing else on standard output (a dump goes to standard
// error when grading).
TEST_F(Grading, PrintsOneLineOfJson) {
    const ScriptRun run = grade(R"(title "Tytuł z \"cudzysłowem\"\tczy tab"
click START.st
start
task "Zadanie \\ pierwsze" within 5000
goal pos1cd false
solution
dump pos1cd
click z1cd
)");
    // z1cd is clicked at time 0, well within the 5000 limit, and there are no avoid lines, so the
    // exit status is 0.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"title\":\"Tytuł z \\\"cudzysłowem\\\"\\tczy tab\",\"completed\":true,\"time\":0,"
              "\"tasks\":[{\"task\":\"Zadanie \\\\ pierwsze\",\"done\":true,\"at\":0,\"late\":"
              "false}],\"avoided\":[],\"special\":[]}\n");
    // The dump line writes its key as a JSON object to standard error; the exact comparison above
    // shows that nothing of it reached standard output.
    EXPECT_NE(run.err.find("{\"pos1cd\":true}"), std::string::npos) << run.err;
}

// The file's own solution only waits, so the task is never done. The separate solution does it at
// 700, and the report's time is 700 because grading ends at the evaluation that does the last
// task.
TEST_F(Grading, ASeparateSolutionIsPlayedInsteadOfTheFilesOwn) {
    const char* exercise = R"(click START.st
start
task "1cd minus"
goal pos1cd false
solution
wait 1000
)";
    const ScriptRun own = grade(exercise);
    EXPECT_EQ(own.status, 1);
    // The second argument replaces the exercise's own solution section.
    const ScriptRun separate = grade(exercise, "wait 700\nclick z1cd\n");
    EXPECT_EQ(separate.status, 0) << separate.err;
    EXPECT_NE(separate.out.find("\"time\":700"), std::string::npos) << separate.out;
}

// Without --grade the exercise runs the same way and exits by its checks; a
// failing check while grading means the solution did not replay: status 2.
TEST_F(Grading, ChecksOfTheSolution) {
    const std::string exercise = R"(click START.st
start
at 500 click psza
task "never"
goal pa true
solution
wait 500
expect szOnA WANT
)";
    const auto with = [&](const char* want) {
        std::string text = exercise;
        // The four letters of WANT are swapped for the expected value.
        text.replace(text.find("WANT"), 4, want);
        return writeFile(dir, "checked.zs", text);
    };
    // Without --grade no report is printed, and the status comes from the expect lines alone.
    ScriptRun plain = runScript({with("true")}, config());
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, "");
    // A check that fails gives status 1 and a message with the file and line.
    plain = runScript({with("false")}, config());
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find("checked.zs:8: expected szOnA = false, got true"), std::string::npos)
        << plain.err;
    // The same failing check while grading gives status 2, not 1, and nothing on standard output.
    // This keeps a solution that did not replay apart from a wrong solution, which gives 1.
    const ScriptRun graded = runScript({QStringLiteral("--grade"), with("false")}, config());
    EXPECT_EQ(graded.status, 2);
    EXPECT_EQ(graded.out, "");
    EXPECT_NE(graded.err.find("checked.zs:8: expected szOnA = false"), std::string::npos);
}

// Each bad file must exit with 2, print nothing on standard output, and name its reason on
// standard error.
TEST_F(Grading, FilesThatCannotBeGradedExitWithTwo) {
    struct Bad {
        const char* exercise;
        const char* solution;
        const char* why;
    };
    const Bad cases[] = {
        {"start\ntask \"a\"\ngoal nothing.here true\n", nullptr,
         "exercise.zs:3: unknown key 'nothing.here'"},
        {"start\navoid ALed4.on 1 \"x\"\nat 10 click nowhere\n", nullptr,
         "exercise.zs:3: unknown element 'nowhere'"},
        {"start\nat 10 menu nothing1\n", nullptr, "exercise.zs:2: unknown menu item"},
        {"click START.ExplorerButton1\nstart\n", nullptr,
         "exercise.zs:2: the set-up has ended the program"},
        {"start\nclick psa\n", nullptr, "exercise.zs:2: after start only"},
        {"start\n", "click START.st\ntask \"x\"\n", "solution.zs:2: task cannot stand"},
        {"start\nsolution\nclick nowhere\n", nullptr, "exercise.zs:3: unknown element"},
        {"click START.st\nstore none\nstart\n", nullptr, "store must come before any operation"},
        {"click START.st\n", nullptr, "exercise.zs: an exercise needs a start line"},
    };
    // Cases with a nullptr solution are graded on the exercise file alone.
    for (const Bad& c : cases) {
        const ScriptRun run = grade(c.exercise, c.solution);
        EXPECT_EQ(run.status, 2) << c.exercise;
        EXPECT_EQ(run.out, "") << c.exercise;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << c.exercise << " -> " << run.err;
    }
    // Grading takes the whole solution: no --until, and at most two files.
    const QString exercise = writeFile(dir, "e.zs", "start\n");
    // --grade without a file, --grade with --until, and two files without --grade must all exit
    // with 2.
    for (const QStringList& args :
         {QStringList{QStringLiteral("--grade")},
          QStringList{QStringLiteral("--grade"), QStringLiteral("--until"), QStringLiteral("5"),
                      exercise},
          QStringList{exercise, exercise}}) {
        // The joined arguments name the failing set.
        EXPECT_EQ(runScript(args, config()).status, 2) << args.join(QLatin1Char(' ')).toStdString();
    }
}

// An exercise with a store line never touches the trainee's own counters; one
// without works on the usual store.
TEST_F(Grading, AStoreLineMakesTheStorePrivate) {
    // The set-up switches SzA on before activate START, so a run touches the sza counter.
    const char* body = "click START.st\nclick psza\nactivate START\nstart\n";
    // The results of these runs are ignored; only whether the store file exists afterwards
    // matters.
    grade(std::string("store sza=41\n") + body);
    EXPECT_FALSE(QFile::exists(config() + QStringLiteral("/zormia/user.reg")));
    // The same body without a store line works on the store under the config folder and creates
    // user.reg there.
    grade(body);
    EXPECT_TRUE(QFile::exists(config() + QStringLiteral("/zormia/user.reg")));
}

}  // namespace
}  // namespace zormia
