// A store file of any size: a registry export of 100 MB with the counters' key in
// its middle gives zormia-script the counters and takes the saved ones, every other
// byte staying as it was, in about the memory a store file holding the key alone
// takes.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "store/counter_store.h"

namespace zormia {
namespace {

using Counters = std::array<std::int32_t, 10>;
using Sink = std::function<void(std::string_view)>;

constexpr std::size_t kExportBytes = 100u << 20;

// The key of the counters as the program writes it, in CR LF lines.
std::string counterSection(const Counters& counters) {
    std::string text = "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\r\n";
    for (std::size_t i = 0; i < counters.size(); ++i) {
        char line[48];
        std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\r\n", kCounterNames[i].data(),
                      static_cast<std::uint32_t>(counters[i]));
        text += line;
    }
    return text;
}

// A registry export of `size` bytes or a little more, as a registry editor writes
// it in UTF-8: keys of a made-up registry, each with a text, an integer and 750
// bytes of binary data over 30 lines, and half way through, the key of the
// counters. Handed to `out` a megabyte at a time.
void writeExport(std::size_t size, const Counters& counters, const Sink& out) {
    // The binary data of the keys, one of 16 blocks.
    std::array<std::string, 16> blocks;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (std::size_t line = 0; line < 30; ++line) {
            blocks[b] += line == 0 ? "\"Dane\"=hex:" : ",\\\r\n  ";
            for (std::size_t i = 0; i < 25; ++i) {
                const unsigned byte = (b * 31 + line * 7 + i) & 0xFF;
                if (i > 0) blocks[b] += ',';
                blocks[b] += "0123456789abcdef"[byte >> 4];
                blocks[b] += "0123456789abcdef"[byte & 0xF];
            }
        }
        blocks[b] += "\r\n";
    }
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
    std::size_t done = 0;
    bool counted = false;
    for (unsigned k = 0; done + text.size() < size; ++k) {
        if (!counted && done + text.size() >= size / 2) {
            text += counterSection(counters) + "\r\n";
            counted = true;
        }
        char head[192];
        std::snprintf(head, sizeof head,
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dostawca%05u\\Program]\r\n"
                      "\"Nazwa\"=\"Zażółć gęślą jaźń nr %u\"\r\n\"Wersja\"=dword:%08x\r\n",
                      k, k, k * 2654435761u);
        text += head;
        text += blocks[k % blocks.size()];
        text += "\r\n";
        if (text.size() >= (1u << 20)) {
            out(text);
            done += text.size();
            text.clear();
        }
    }
    out(text);
}

// A file's bytes compared with those handed to the sink, a piece at a time.
class SameBytes {
  public:
    explicit SameBytes(const QString& path) : file_(path) { ok_ = file_.open(QIODevice::ReadOnly); }
    void compare(std::string_view expected) {
        if (!ok_ || differsAt_) return;
        const QByteArray read = file_.read(static_cast<qint64>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (i >= static_cast<std::size_t>(read.size()) ||
                read[static_cast<qsizetype>(i)] != expected[i]) {
                differsAt_ = offset_ + i;
                return;
            }
        }
        offset_ += expected.size();
    }
    // Empty when the file holds the bytes and nothing more, else what differs.
    std::string verdict() {
        if (!ok_) return "the file cannot be read";
        if (differsAt_) return "the file differs at byte " + std::to_string(*differsAt_);
        if (!file_.atEnd()) return "the file goes on after " + std::to_string(offset_) + " bytes";
        return {};
    }

  private:
    QFile file_;
    bool ok_ = false;
    std::size_t offset_ = 0;
    std::optional<std::size_t> differsAt_;
};

struct ScriptRun {
    int status = -1;   // zormia-script's exit status
    long peakKiB = 0;  // its peak resident memory
};

// zormia-script on `script` with its counter store under `configHome`, through
// peak_memory. In the sanitizer build, AddressSanitizer keeps freed memory in
// quarantine (up to 256 MB) before it uses it again, which would make the peak
// grow with everything the program ever freed; the quarantine is turned off, so
// that the peak is what the program holds at once, as in a build without the
// sanitizers.
ScriptRun runScript(const QString& script, const QString& configHome) {
    const QString peakFile = configHome + "/peak";
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome).constData(), 1);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=0", 1);
        ::unsetenv("QT_QPA_PLATFORM");
        ::execl(ZORMIA_PEAK_MEMORY_BINARY, "peak_memory", QFile::encodeName(peakFile).constData(),
                ZORMIA_SCRIPT_BINARY, QFile::encodeName(script).constData(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {};
    ScriptRun run;
    run.status = WEXITSTATUS(status);
    QFile peak(peakFile);
    if (peak.open(QIODevice::ReadOnly)) run.peakKiB = peak.readAll().trimmed().toLong();
    return run;
}

bool writeFile(const QString& path, const std::function<void(const Sink&)>& content) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    bool ok = true;
    content([&](std::string_view piece) {
        const auto n = static_cast<qint64>(piece.size());
        ok = ok && file.write(piece.data(), n) == n;
    });
    return ok;
}

TEST(LargeStore, AWholeRegistryExportLoadsAndSavesTheCountersInBoundedMemory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Counters stored = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    Counters saved = stored;
    saved[0] += 1;  // one use of SzA

    // The script checks that every counter loaded, uses SzA once and leaves the
    // desk for the start window, which saves the counters.
    const QString script = dir.filePath("use_sza.zs");
    ASSERT_TRUE(writeFile(script, [&](const Sink& out) {
        out("click START.st\n");
        const char* displays[] = {"lia", "lib",      "lic",   "lid",   "lig",
                                  "lih", "licznikg", "ldpod", "ldpov", "ldkoy"};
        for (std::size_t i = 0; i < stored.size(); ++i) {
            out("expect " + std::string(displays[i]) + ".value " + std::to_string(stored[i]) +
                "\n");
        }
        out("expect messages 0\nclick psza\nexpect sza 18\nactivate START\nexpect messages 0\n");
    }));

    const QString small = dir.filePath("small");
    ASSERT_TRUE(writeFile(small + "/zormia/user.reg", [&](const Sink& out) {
        out("Windows Registry Editor Version 5.00\r\n\r\n" + counterSection(stored));
    }));
    const QString large = dir.filePath("large");
    ASSERT_TRUE(writeFile(large + "/zormia/user.reg",
                          [&](const Sink& out) { writeExport(kExportBytes, stored, out); }));
    ASSERT_GE(QFileInfo(large + "/zormia/user.reg").size(), static_cast<qint64>(kExportBytes));

    const ScriptRun alone = runScript(script, small);
    ASSERT_EQ(alone.status, 0) << "with the key alone";
    const ScriptRun inExport = runScript(script, large);
    ASSERT_EQ(inExport.status, 0) << "with the key in a registry export";

    SameBytes same(large + "/zormia/user.reg");
    writeExport(kExportBytes, saved, [&](std::string_view piece) { same.compare(piece); });
    EXPECT_EQ(same.verdict(), "");
    EXPECT_EQ(QDir(large + "/zormia").entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"user.reg"});

    ASSERT_GT(alone.peakKiB, 0);
    ASSERT_GT(inExport.peakKiB, 0);
    std::cout << "[          ] peak memory " << alone.peakKiB / 1024.0
              << " MiB with the key alone, " << inExport.peakKiB / 1024.0 << " MiB with it in "
              << (kExportBytes >> 20) << " MB\n";
    EXPECT_LE(inExport.peakKiB - alone.peakKiB, 16 * 1024);
}

}  // namespace
}  // namespace zormia
