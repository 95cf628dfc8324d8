// zormia-script's store line and --until: a script with a store line runs on a
// counter store of its own and leaves the trainee's alone; --until MS runs what
// happens up to desk time MS and stops there.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <sstream>

#include "app/program.h"
#include "app/script/script_runner.h"
#include "desk/pul.h"
#include "tests/gui/live_desk.h"

namespace zormia {
namespace {

using testing::runScript;
using testing::ScriptRun;
using testing::writeFile;

const char kTimedScript[] = R"(click START.st
wait 1000
click z1cd
dump time pos1cd
wait 2000
dump time
expect pos1cd true
)";

TEST(ZormiaScriptUntil, RunsWhatHappensUpToTheMomentAndNoMore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = writeFile(dir, "timed.zs", kTimedScript);
    const QString config = dir.filePath(QStringLiteral("config"));
    struct Case {
        const char* until;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {"999", 0, ""},
        // The click at 1000 ms is at the moment: it runs, and so does the dump.
        {"1000", 0, "{\"pos1cd\":false,\"time\":1000}\n"},
        {"2999", 0, "{\"pos1cd\":false,\"time\":1000}\n"},
        // The check after 3000 ms fails once the run gets there.
        {"3000", 1, "{\"pos1cd\":false,\"time\":1000}\n{\"time\":3000}\n"},
        {"86400000", 1, "{\"pos1cd\":false,\"time\":1000}\n{\"time\":3000}\n"},
    };
    for (const Case& c : cases) {
        const ScriptRun run =
            runScript({QStringLiteral("--until"), QString::fromLatin1(c.until), script}, config);
        EXPECT_EQ(run.status, c.status) << c.until << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.until;
    }
    EXPECT_EQ(runScript({script}, config).status, 1);
    for (const char* bad : {"-5", "1s", ""}) {
        EXPECT_EQ(
            runScript({QStringLiteral("--until"), QString::fromLatin1(bad), script}, config).status,
            2)
            << bad;
    }
}

// The clock stands at the moment asked for, every tick due by then delivered.
TEST(ZormiaScriptUntil, LeavesTheClockAtTheMomentWithItsTicksDelivered) {
    Program program(Program::Mode::Scripted, nullptr);
    std::ostringstream out, err;
    ScriptRunner runner(program, "until", out, err);
    runner.setUntil(2500);
    program.start();
    std::istringstream script("click START.st\nwait 1000\nclick psza\nwait 20000\nclick psza\n");
    EXPECT_EQ(runner.run(script), 0) << err.str();
    EXPECT_EQ(program.timers().now(), 2500);
    EXPECT_EQ(program.desk().step1, 1) << "Timer1 enabled at 1000 ms ticks at 2000 ms";
    EXPECT_TRUE(program.desk().szOnA) << "the second click comes after the moment";
}

TEST(ZormiaScriptStore, NeverTouchesTheTraineesOwnStore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string own =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n"
        "\"sza\"=dword:00000063\n";
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config/zormia"))));
    const QString ownPath = writeFile(dir, "config/zormia/user.reg", own);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("tmp"))));
    // Loads and saves several times over.
    const QString script = writeFile(dir, "store.zs",
                                     "store sza=9\nclick START.st\nclick psza\nactivate START\n"
                                     "activate PUL\nexpect sza 10\nexpect lia.value 10\n");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZORMIA_SCRIPT_BINARY), {script});
    ASSERT_TRUE(process.waitForFinished(180000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    QFile file(ownPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), own);
    // The private store's folder went with the program.
    const QStringList left =
        QDir(dir.filePath(QStringLiteral("tmp")))
            .entryList({QStringLiteral("zormia*")}, QDir::AllEntries | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

}  // namespace
}  // namespace zormia
