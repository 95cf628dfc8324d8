// Where recorded sessions go: a folder for their owner alone, one new file per
// run named by its start (never over another), the newest kept; and a recording
// that cannot be written stops with one line on standard error while the desk
// goes on.

#include "app/record/session_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/record/session_recorder.h"
#include "tests/gui/live_desk.h"

namespace zormia {
namespace {

using namespace testing;

// Uses lstat, so a link reports its own mode rather than its target's; the result is ignored, so a
// missing path leaves the zeroed struct and gives 0, and the mask keeps the permission bits along
// with setuid, setgid and sticky.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Standard error while it lives, in a file read back by text().
class CapturedStderr {
  public:
    // Flushing before the dup2 sends anything already buffered to the real standard error and not
    // into the capture; saved_ holds a duplicate of the real descriptor 2 so restore() can put it
    // back.
    CapturedStderr() : file_(std::tmpfile()), saved_(::dup(2)) {
        std::fflush(stderr);
        ::dup2(::fileno(file_), 2);
    }
    // Restoring before fclose keeps descriptor 2 from ever pointing at a closed file.
    ~CapturedStderr() {
        restore();
        std::fclose(file_);
    }
    // Restores first, so the stdio buffer is flushed into the file and later output goes to the
    // real standard error; a second call skips the restore, rewinds again and returns the same
    // text.
    std::string text() {
        restore();
        std::string out;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) out += static_cast<char>(c);
        return out;
    }

  private:
    // saved_ set to -1 marks the capture as undone, so the destructor after text() does nothing
    // twice.
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_;
};

// The recorder's lines among what went to standard error (the offscreen
// platform has remarks of its own).
int recorderLines(const std::string& text) {
    int lines = 0;
    // Counts "zormia: " only at the start of a line: "zormia: a\nzormia: b" gives 2, "x zormia: y"
    // gives 0; the ++at steps past each match so the search moves on.
    for (std::size_t at = 0; (at = text.find("zormia: ", at)) != std::string::npos; ++at) {
        if (at == 0 || text[at - 1] == '\n') ++lines;
    }
    return lines;
}

// This start gives the base name 2026-12-13_09-41-07.zs used by the expectations below.
const QDateTime kStart(QDate(2026, 12, 13), QTime(9, 41, 7));

TEST(SessionFiles, ANewFileForItsOwnerInAPrivateFolderNamedByItsStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(state));
    const QString folder = SessionFile::defaultFolder();
    EXPECT_EQ(folder, state + QStringLiteral("/zormia/sessions"));
    // With umask 0, the 0700 and 0600 modes checked below can only come from the modes the code
    // asks for; the old mask is put back before any ASSERT can return early.
    const mode_t umaskWas = ::umask(0);  // a permissive umask changes nothing
    auto first = SessionFile::createIn(folder, kStart);
    auto second = SessionFile::createIn(folder, kStart);
    // A link planted at the next name is passed over, its target left alone.
    const QString target = dir.filePath(QStringLiteral("target"));
    // The link takes the -3 name, so the third file must skip to -4; its target does not exist,
    // and it must still not exist afterwards, which shows nothing was written through the link.
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("/2026-12-13_09-41-07-3.zs")));
    auto third = SessionFile::createIn(folder, kStart);
    ::umask(umaskWas);
    qunsetenv("XDG_STATE_HOME");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(QFileInfo(first->path()).fileName(), QStringLiteral("2026-12-13_09-41-07.zs"));
    EXPECT_EQ(QFileInfo(second->path()).fileName(), QStringLiteral("2026-12-13_09-41-07-2.zs"));
    EXPECT_EQ(QFileInfo(third->path()).fileName(), QStringLiteral("2026-12-13_09-41-07-4.zs"));
    EXPECT_FALSE(QFileInfo::exists(target));
    // Every level that had to be created, the state folder included, is private.
    for (const QString& made : {state, state + QStringLiteral("/zormia"), folder}) {
        EXPECT_EQ(modeOf(made), 0700u) << made.toStdString();
    }
    EXPECT_EQ(modeOf(first->path()), 0600u);
    EXPECT_EQ(modeOf(third->path()), 0600u);
}

TEST(SessionFiles, TheFolderFallsBackToTheHomesStateFolder) {
    // Empty and relative values are both ignored in favour of the home folder, the same as an
    // unset variable.
    for (const char* value : {"", "relative/state"}) {
        qputenv("XDG_STATE_HOME", value);
        EXPECT_EQ(SessionFile::defaultFolder(),
                  QDir::homePath() + QStringLiteral("/.local/state/zormia/sessions"))
            << value;
    }
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(SessionFile::defaultFolder(),
              QDir::homePath() + QStringLiteral("/.local/state/zormia/sessions"));
}

TEST(SessionFiles, OnlyTheNewestSessionsAreKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList old = {
        QStringLiteral("2026-12-12_23-59-59.zs"), QStringLiteral("2026-12-13_09-41-07.zs"),
        QStringLiteral("2026-12-13_09-41-07-2.zs"), QStringLiteral("2026-12-13_09-41-07-10.zs"),
        QStringLiteral("2025-01-01_00-00-00.zs")};
    const QStringList others = {QStringLiteral("notes.txt"),
                                QStringLiteral("2020-01-01_00-00-00.zs.bak"),
                                QStringLiteral("exercise.zs")};
    for (const QString& name : old + others) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Keeping 3 leaves the new file and the two newest old sessions; -10 outranks -2, so the
    // suffix is ordered as a number; names not of the session form stay untouched.
    auto made = SessionFile::createIn(dir.path(), QDateTime(QDate(2026, 12, 14), QTime(8, 0)), 3);
    ASSERT_TRUE(made);
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("2020-01-01_00-00-00.zs.bak"),
                                 QStringLiteral("2026-12-13_09-41-07-10.zs"),
                                 QStringLiteral("2026-12-13_09-41-07-2.zs"),
                                 QStringLiteral("2026-12-14_08-00-00.zs"),
                                 QStringLiteral("exercise.zs"), QStringLiteral("notes.txt")}));
}

TEST(SessionFiles, AFolderThatCannotBeMadeMeansNoRecordingAndOneLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file named zormia blocks the creation of zormia/sessions beneath it.
    QFile inTheWay(dir.filePath(QStringLiteral("zormia")));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    CapturedStderr err;
    EXPECT_FALSE(SessionFile::createIn(dir.filePath(QStringLiteral("zormia/sessions")), kStart));
    const std::string text = err.text();
    EXPECT_EQ(recorderLines(text), 1) << text;
    EXPECT_NE(text.find("zormia/sessions"), std::string::npos) << text;
}

// A full disk: the first line that cannot be written stops the recording with
// one line on standard error; the trainee goes on working the desk.
TEST(SessionFiles, AFullDiskStopsTheRecordingAndTheDeskGoesOn) {
    // Every write to /dev/full fails, so the first line the recorder writes is refused.
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
    ManualClock clock;
    CapturedStderr err;
    std::unique_ptr<SessionRecorder> recorder;
    // The manual clock lets each click happen at a set time, 100 and then 200 ms.
    Program program(Program::Mode::Interactive, nullptr, clock.clock());
    recorder = std::make_unique<SessionRecorder>(
        program, SessionFile::createAt(QStringLiteral("/dev/full")));
    recorder->begin(program.epoch(), std::get<ScriptCommand>(parseScriptLine("store none")));
    program.setRecorder(recorder.get());
    program.start();
    clock.now = 100;
    click(formElement(&program.startWindow(), "st"));
    clock.now = 200;
    click(deskElement(program, "z1ab"));
    EXPECT_FALSE(recorder->recording());
    EXPECT_FALSE(program.desk().pos1ab) << "the desk took the click";
    const std::string text = err.text();
    // Two clicks, yet only one line from the recorder: after the first failure it stops recording
    // and writes nothing more.
    EXPECT_EQ(recorderLines(text), 1) << text;
    EXPECT_NE(text.find("/dev/full"), std::string::npos) << text;
}

}  // namespace
}  // namespace zormia
