// The counter store as a per-user file under a private XDG_CONFIG_HOME: first run,
// restart, partial loads, foreign content, editor files, damaged files and saves
// that cannot happen.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <random>

#include "desk/pul.h"
#include "desk/timer_service.h"
#include "store/qt/file_counter_store.h"
#include "tests/gui/as_user.h"
#include "tests/gui/env_override.h"

namespace zormia {
namespace {

using testing::EnvOverride;

using Counters = std::array<std::int32_t, 10>;

// The sentinel every test's counters start from: a load that skips a value leaves it.
constexpr Counters kUntouched = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};

// This is the section line keyFile writes and the "key deleted" case reuses. Save also finds the
// section under an abbreviated, differently cased header, as SaveKeepsWhatItDoesNotOwn shows.
const std::string kKeyLine = "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n";

// XDG_CONFIG_HOME points at the fixture's temporary folder, so the store's default path is
// <temp>/zormia/user.reg, and folder() and file() mirror that path.
class FileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString folder() const { return dir_.path() + "/zormia"; }
    QString file() const { return folder() + "/user.reg"; }

    // Creates the folder if needed and replaces the file with exactly these bytes, including NULs
    // and CR LF.
    void write(const std::string& bytes) {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }
    // A file that cannot be opened gives a marker no stored text equals, so comparisons with it
    // fail visibly.
    std::string read() const {
        QFile f(file());
        if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
        return f.readAll().toStdString();
    }

    // A load by a store object of its own, as the desk makes on every activation.
    CounterStore::LoadResult load(Counters& counters) {
        // Pointers into counters let load write value by value; where it stops, the kUntouched
        // values stay and show how far it got.
        std::array<std::int32_t*, 10> at;
        for (std::size_t i = 0; i < at.size(); ++i) at[i] = &counters[i];
        // A fresh store object for each call, so nothing is carried between a load and a save
        // except the file.
        return FileCounterStore().load(at);
    }
    std::string save(const Counters& counters) { return FileCounterStore().save(counters); }

    // A skipped load leaves loaded false and error empty, and writes no counter. Missing, damaged
    // and unopenable files must all end this way.
    void expectSkippedLoad(const char* what) {
        Counters counters = kUntouched;
        const CounterStore::LoadResult r = load(counters);
        EXPECT_FALSE(r.loaded) << what;
        EXPECT_EQ(r.error, "") << what;
        EXPECT_EQ(counters, kUntouched) << what;
    }

    // dir_ is declared before xdg_, so it is made first and its path is valid when the override
    // reads it. Members are destroyed in reverse order, so the variable is restored before the
    // folder is removed.
    QTemporaryDir dir_;
    EnvOverride xdg_{"XDG_CONFIG_HOME", QFile::encodeName(dir_.path())};
};

// The exact text a save writes where there was no file: header, blank line, key line, then one
// dword line per counter in kCounterNames order. Each value is eight lowercase hex digits of its
// 32-bit pattern, so -1 gives ffffffff and -10 gives fffffff6.
std::string keyFile(const Counters& c) {
    std::string text = "Windows Registry Editor Version 5.00\n\n" + kKeyLine;
    for (std::size_t i = 0; i < c.size(); ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\n", kCounterNames[i].data(),
                      static_cast<std::uint32_t>(c[i]));
        text += line;
    }
    return text;
}

// Keeps the permission and special bits, and returns 0 when stat fails, so a missing file never
// matches 0600.
unsigned modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

TEST_F(FileStoreTest, FirstRunCreatesTheKeyAndARestartReadsIt) {
    expectSkippedLoad("no file");
    // A load that finds nothing must not create the folder either.
    EXPECT_FALSE(QFileInfo::exists(folder())) << "a load creates nothing";

    const Counters first = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(save(first), "");
    EXPECT_EQ(read(), keyFile(first));
    // Only the owner may read or write the file.
    EXPECT_EQ(modeOf(file()), 0600u);

    // Negative values and the extremes go through as 32-bit integers.
    const Counters second = {1, -1, INT32_MAX, INT32_MIN, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(save(second), "");
    // szb = -1 and szc = INT32_MAX, stored as their 32-bit patterns.
    EXPECT_NE(read().find("\"szb\"=dword:ffffffff\n\"szc\"=dword:7fffffff\n"), std::string::npos);
    Counters counters = kUntouched;
    const CounterStore::LoadResult r = load(counters);
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(counters, second);
    EXPECT_EQ(modeOf(file()), 0600u);
    // Only user.reg is left in the folder: no temporary or backup file remains after a save.
    EXPECT_EQ(QDir(folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"user.reg"});
}

// The path is XDG_CONFIG_HOME/zormia/user.reg when that variable is set to an absolute path. When
// it is unset, empty or relative, the path is HOME/.config/zormia/user.reg.
TEST_F(FileStoreTest, FileLivesUnderXdgConfigHomeElseUnderHomeConfig) {
    // A fixed HOME makes the fallback path predictable; the override puts HOME back when the test
    // ends.
    const EnvOverride home("HOME", QByteArray("/home/trainee"));
    const std::pair<std::optional<QByteArray>, QString> cases[] = {
        {QByteArray("/srv/cfg"), "/srv/cfg/zormia/user.reg"},
        {std::nullopt, "/home/trainee/.config/zormia/user.reg"},
        {QByteArray(""), "/home/trainee/.config/zormia/user.reg"},
        {QByteArray("relative/cfg"), "/home/trainee/.config/zormia/user.reg"},
    };
    for (const auto& [xdg, path] : cases) {
        // Each override lasts one iteration, so every case starts from the fixture's value.
        const EnvOverride env("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(FileCounterStore::defaultPath(), path) << path.toStdString();
    }
}

// Values are read in counter order. Those before the first bad one are stored, and the error names
// the bad one: "Failed to get data" when it is absent, "Invalid data type" when it is not a
// readable dword.
TEST_F(FileStoreTest, LoadStopsAtTheFirstValueItCannotRead) {
    const Counters stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::string full = keyFile(stored);
    struct Case {
        const char* what;
        std::string from, to;  // the stored file with `from` replaced by `to`
        std::size_t read;      // values stored before the failing one
        const char* error;
    };
    // dkog is the seventh counter, so its absence leaves six values read (1 to 6) and 107 to 110
    // untouched. A "-" line after dkoy deletes it, so nine are read. "9g" is not hex, so dpov
    // counts as the wrong type.
    const Case cases[] = {
        {"all there", "", "", 10, ""},
        {"dkog missing", "\"dkog\"=dword:00000007\n", "", 6, "Failed to get data for 'dkog'"},
        {"szc as text", "\"szc\"=dword:00000003", "\"szc\"=\"3\"", 2,
         "Invalid data type for 'szc'"},
        {"sza binary", "\"sza\"=dword:00000001", "\"sza\"=hex:01,00,00,00", 0,
         "Invalid data type for 'sza'"},
        {"dkoy deleted later", "\"dkoy\"=dword:0000000a\n", "\"dkoy\"=dword:0000000a\n\"dkoy\"=-\n",
         9, "Failed to get data for 'dkoy'"},
        {"dpov unreadable", "\"dpov\"=dword:00000009", "\"dpov\"=dword:9g", 8,
         "Invalid data type for 'dpov'"},
    };
    for (const Case& c : cases) {
        std::string text = full;
        // An empty from leaves the full file, which reads all ten values.
        if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
        write(text);
        Counters counters = kUntouched;
        const CounterStore::LoadResult r = load(counters);
        // loaded is true only when all ten values were read.
        EXPECT_EQ(r.loaded, c.read == 10) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        for (std::size_t i = 0; i < counters.size(); ++i) {
            EXPECT_EQ(counters[i], i < c.read ? stored[i] : kUntouched[i])
                << c.what << ": " << kCounterNames[i];
        }
    }
}

// Activation loads into the Pul's held counters, while the displays change only after a full load.
// Deactivation saves all ten held values.
TEST_F(FileStoreTest, DeskShowsCountersOnlyAfterAFullLoadAndSavesOnDeactivation) {
    FileCounterStore store;
    TimerService timers;
    Pul pul(timers, &store);
    // Member pointers to the ten displays, in the same order as the store's counters, so shown()
    // and held() compare slot by slot.
    CounterRef Pul::*const displays[] = {&Pul::lia,   &Pul::lib,  &Pul::lic,      &Pul::lid,
                                         &Pul::lig,   &Pul::lih,  &Pul::licznikg, &Pul::ldpod,
                                         &Pul::ldpov, &Pul::ldkoy};
    const auto shown = [&] {
        Counters c;
        for (std::size_t i = 0; i < c.size(); ++i) c[i] = (pul.*displays[i]).value();
        return c;
    };
    const auto held = [&] {
        Counters c;
        for (std::size_t i = 0; i < c.size(); ++i) c[i] = *pul.counters()[i];
        return c;
    };

    // First run: nothing is stored, no message is returned, and every display shows zero.
    EXPECT_EQ(pul.FormActivate(), "");  // first run: nothing stored, nothing shown
    EXPECT_EQ(shown(), Counters{});

    const Counters stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    write(keyFile(stored));
    EXPECT_EQ(pul.FormActivate(), "");
    EXPECT_EQ(held(), stored);
    EXPECT_EQ(shown(), stored);

    // dkog gone: the values before it are read, the displays keep what they showed.
    std::string text = keyFile({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    // Removes the dkog line, whose value 17 is written as 00000011.
    text.erase(text.find("\"dkog\""), std::string("\"dkog\"=dword:00000011\n").size());
    write(text);
    // The held counters take the six values before dkog and keep 7 to 10 from the last load, while
    // the displays stay at the last full load.
    EXPECT_EQ(pul.FormActivate(), "Failed to get data for 'dkog'");
    EXPECT_EQ(held(), (Counters{11, 12, 13, 14, 15, 16, 7, 8, 9, 10}));
    EXPECT_EQ(shown(), stored);

    // The next deactivation writes all ten, which repairs the key.
    pul.sza = 42;
    // All ten held values are written, so the file is whole again: 42, 12 to 16, then 7 to 10.
    EXPECT_EQ(pul.FormDeactivate(), "");
    Counters counters = kUntouched;
    EXPECT_TRUE(load(counters).loaded);
    EXPECT_EQ(counters, (Counters{42, 12, 13, 14, 15, 16, 7, 8, 9, 10}));
}

// The save changes only counter values in the matching section. That section's header is matched
// despite abbreviation and case, and a value name like SZB is matched regardless of case and
// replaced in place as szb. Other values, comments, other sections, continued hex lines, the
// subkey and CR LF endings stay. Missing counters are appended after the section's last value, in
// counter order.
TEST_F(FileStoreTest, SaveKeepsWhatItDoesNotOwn) {
    write(
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; exported by hand\r\n"
        "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
        "@=\"default\"\r\n"
        "\"blob\"=hex:00,01,\\\r\n"
        "  02,03\r\n"
        "\r\n"
        "[HKCU\\SOFTWARE\\Tremix\\Sygnaly]\r\n"
        "\"SZB\"=\"text\"\r\n"
        "\"note\"=\"kept\"\r\n"
        "\"sza\"=dword:00000005\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly\\sub]\r\n"
        "\"sza\"=dword:00000063\r\n");
    EXPECT_EQ(save({1, 2, 3, 4, 5, 6, 7, 8, 9, -10}), "");
    EXPECT_EQ(read(),
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n"
              "; exported by hand\r\n"
              "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
              "@=\"default\"\r\n"
              "\"blob\"=hex:00,01,\\\r\n"
              "  02,03\r\n"
              "\r\n"
              "[HKCU\\SOFTWARE\\Tremix\\Sygnaly]\r\n"
              "\"szb\"=dword:00000002\r\n"
              "\"note\"=\"kept\"\r\n"
              "\"sza\"=dword:00000001\r\n"
              "\"szc\"=dword:00000003\r\n"
              "\"szd\"=dword:00000004\r\n"
              "\"szg\"=dword:00000005\r\n"
              "\"szh\"=dword:00000006\r\n"
              "\"dkog\"=dword:00000007\r\n"
              "\"dpod\"=dword:00000008\r\n"
              "\"dpov\"=dword:00000009\r\n"
              "\"dkoy\"=dword:fffffff6\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly\\sub]\r\n"
              "\"sza\"=dword:00000063\r\n");
}

TEST_F(FileStoreTest, ReadsFilesOfRegistryEditors) {
    const std::string body =
        "\r\n[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\r\n\"sza\"=dword:00000001\r\n"
        "\"szb\"=dword:00000002\r\n\"szc\"=dword:00000003\r\n\"szd\"=dword:00000004\r\n"
        "\"szg\"=dword:00000005\r\n\"szh\"=dword:00000006\r\n\"dkog\"=dword:00000007\r\n"
        "\"dpod\"=dword:00000008\r\n\"dpov\"=dword:00000009\r\n\"dkoy\"=dword:0000000a\r\n";
    const std::string utf8 = "Windows Registry Editor Version 5.00\r\n" + body;
    // The text is ASCII, so each byte followed by a NUL is its UTF-16LE form.
    std::string utf16 = "\xFF\xFE";
    for (char c : utf8) {
        utf16 += c;
        utf16 += '\0';
    }
    // Each file as read, and as written back in UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {utf16, utf8},
        {"REGEDIT4\r\n" + body, "REGEDIT4\r\n" + body},
    };
    for (const auto& [text, written] : cases) {
        write(text);
        Counters counters = kUntouched;
        EXPECT_TRUE(load(counters).loaded) << written;
        EXPECT_EQ(counters, (Counters{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << written;
        EXPECT_EQ(save(counters), "");
        EXPECT_EQ(read(), written);
    }
}

// Each damaged file gives a skipped load without a message, and the next save replaces it with a
// file that loads back exactly.
TEST_F(FileStoreTest, DamagedFilesHoldNoKeyAndAreReplacedOnSave) {
    // A fixed seed gives the same noise on every run.
    std::mt19937 rng(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header cut short", "Windows Regis"},
        {"NUL bytes", std::string(300, '\0')},
        {"random bytes", noise},
        {"UTF-16 without its mark", std::string("W\0i\0n\0d\0o\0w\0s\0", 14)},
        {"UTF-16 mark alone, odd length", "\xFF\xFE\x57"},
        {"key line cut short", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Tre"},
        {"key deleted", "REGEDIT4\n\n" + kKeyLine + "\"sza\"=dword:1\n[-HKCU\\Software\\Tremix]\n"},
        {"text of another program", "[General]\nsza=1\n"},
    };
    const Counters saved = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    for (const auto& [what, bytes] : cases) {
        write(bytes);
        expectSkippedLoad(what);
        EXPECT_EQ(save(saved), "") << what;
        Counters counters = kUntouched;
        EXPECT_TRUE(load(counters).loaded) << what;
        EXPECT_EQ(counters, saved) << what;
    }
}

// A folder, a named pipe, or an unreadable file in the store's place: the load is skipped, the
// save returns no message, and nothing on disk changes.
TEST_F(FileStoreTest, StoreThatCannotBeOpenedIsLeftAlone) {
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"a folder in its place", [&] { return QDir().mkpath(file()); }},
        {"a pipe in its place",
         [&] {
             return QDir().mkpath(folder()) &&
                    ::mkfifo(QFile::encodeName(file()).constData(), 0600) == 0;
         }},
        {"not readable",
         [&] {
             write("REGEDIT4\n");
             // 0200 lets the owner write the file but not read it.
             return ::chmod(QFile::encodeName(file()).constData(), 0200) == 0;
         }},
    };
    for (const auto& [what, makeFault] : cases) {
        // Each case starts without the store folder.
        QDir(folder()).removeRecursively();
        if (!makeFault()) {
            std::cout << "[ SKIPPED  ] " << what << ": cannot be set up here\n";
            continue;
        }
        const QFileInfo before(file());
        // Only a regular file is read beforehand; a folder or a pipe is not opened.
        const std::string bytes = before.isFile() ? read() : "";
        // The load and the save as the trainee, whom permissions bind: in a child
        // that is not root, also when the tests run as root.
        const auto outcome = test::inChildAsUser(dir_.path(), [&]() -> std::string {
            // If the file can still be read in the child, the case was not set up, and that is
            // reported as a failure.
            if (::access(QFile::encodeName(file()).constData(), R_OK) == 0 &&
                std::string(what) == "not readable") {
                return "the file can be read";
            }
            Counters counters = kUntouched;
            const CounterStore::LoadResult r = load(counters);
            // Any of a load, an error message or a changed counter means the load was not skipped.
            if (r.loaded || !r.error.empty() || counters != kUntouched) {
                return "the load was not skipped";
            }
            // The save must return no message even though it cannot write.
            const std::string error = save({9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
            if (!error.empty()) return "the save said '" + error + "'";
            return {};
        });
        // An empty outcome means no unprivileged child could be run.
        ASSERT_TRUE(outcome) << what << ": cannot run as an unprivileged user";
        EXPECT_EQ(*outcome, "") << what;
        const QFileInfo after(file());
        EXPECT_EQ(after.isDir(), before.isDir()) << what;
        if (before.isFile()) {
            EXPECT_EQ(read(), bytes) << what;
        }
        // QDir::System also lists the pipe. The folder must hold only the store's own entry, with
        // no file left beside it.
        EXPECT_EQ(QDir(folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                  QStringList{"user.reg"})
            << what;
    }
}

// Faults that refuse the replacement of the file; each returns its undo, or nothing
// when it cannot be set up (privileges that ignore permissions: the faults are
// made in a child that is not root).
using Fault =
    std::function<std::optional<std::function<void()>>(const QString& folder, const QString& file)>;

// Sets mode, then asks access whether writing is refused. If writing is still allowed, the mode is
// put back and nothing is returned. Otherwise the returned undo puts undo back; it holds its own
// copy of the path.
std::optional<std::function<void()>> chmodFault(const QString& path, mode_t mode, mode_t undo) {
    const QByteArray p = QFile::encodeName(path);
    ::chmod(p.constData(), mode);
    if (::access(p.constData(), W_OK) == 0) {
        ::chmod(p.constData(), undo);
        return std::nullopt;
    }
    return [p, undo] { ::chmod(p.constData(), undo); };
}

// Whatever refuses the new file, the save reports the first counter, sza. The old file stays byte
// for byte, and no other file is left in the folder.
TEST_F(FileStoreTest, RefusedReplacementLeavesTheOldFile) {
    const std::pair<const char*, Fault> cases[] = {
        {"read-only file",
         [](const QString&, const QString& f) { return chmodFault(f, 0400, 0600); }},
        {"read-only folder",
         [](const QString& d, const QString&) { return chmodFault(d, 0500, 0700); }},
        {"disk full (file size limit)",
         [](const QString&, const QString&) -> std::optional<std::function<void()>> {
             // A 64-byte size limit is below the size of the ten-line file. SIGXFSZ is ignored so
             // that exceeding the limit makes the write fail instead of the signal ending the
             // child.
             rlimit old{};
             ::getrlimit(RLIMIT_FSIZE, &old);
             rlimit small = old;
             small.rlim_cur = 64;
             const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
             if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return std::nullopt;
             return [old, oldHandler] {
                 ::setrlimit(RLIMIT_FSIZE, &old);
                 std::signal(SIGXFSZ, oldHandler);
             };
         }},
    };
    const Counters stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const auto& [what, fault] : cases) {
        // A good save from an empty folder gives every case the same file to protect.
        QDir(folder()).removeRecursively();
        ASSERT_EQ(save(stored), "");
        const std::string before = read();
        const auto error = test::inChildAsUser(dir_.path(), [&]() -> std::string {
            // The fault is made in the child, which is not root, so the permissions bind. It is
            // undone before returning so that the parent can read the file.
            const auto undo = fault(folder(), file());
            if (!undo) return "<the fault cannot be set up>";
            const std::string message = save({50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
            (*undo)();
            return message;
        });
        ASSERT_TRUE(error) << what << ": cannot run as an unprivileged user";
        EXPECT_EQ(*error, "Failed to set data for 'sza'") << what;
        EXPECT_EQ(read(), before) << what;
        EXPECT_EQ(QDir(folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{"user.reg"})
            << what;
    }
}

// XDG_CONFIG_HOME is set below the regular file user.reg, so the store's folder cannot be created.
// The save returns no message, the load is skipped, and the existing file stays empty.
TEST_F(FileStoreTest, FolderThatCannotBeCreatedIsSkippedSilently) {
    write("");  // the folder zormia, with a regular file user.reg in it
    const EnvOverride below("XDG_CONFIG_HOME", QFile::encodeName(file() + "/config"));
    EXPECT_EQ(save({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "");
    expectSkippedLoad("below a file");
    EXPECT_EQ(read(), "");
    EXPECT_EQ(QDir(folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"user.reg"});
}

}  // namespace
}  // namespace zormia
