// The counter store as a recording's store line gives it: read from the
// trainee's file without changing it, and made again as a private store that the
// desk's load reads exactly as it read the original.

#include "app/record/store_line.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "store/qt/file_counter_store.h"

namespace zormia {
namespace {

// Every store file in the cases starts with this header, and the counters are read from the key it
// names. The large-file test writes it again after a different key.
const char kHeader[] =
    "Windows Registry Editor Version "
    "5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\r\n";

// One store's load as a single value, so a single comparison requires the copy and the original to
// agree on the loaded flag, the error text and all ten counters.
struct Load {
    bool loaded;
    std::string error;
    std::array<std::int32_t, 10> counters;
    bool operator==(const Load&) const = default;
};

Load loadFrom(CounterStore& store) {
    Load load{};
    // Each counter starts at -77, so a slot that one store's load fills and the other's leaves
    // alone makes the two Loads differ.
    load.counters.fill(-77);
    // The load writes through these pointers, one per counter, in the same order as counters.
    std::array<std::int32_t*, 10> places;
    for (std::size_t i = 0; i < places.size(); ++i) places[i] = &load.counters[i];
    const auto result = store.load(places);
    load.loaded = result.loaded;
    load.error = result.error;
    return load;
}

TEST(StoreLine, ReadsTheStoreAsTheDeskFindsItAndAPrivateCopyLoadsTheSame) {
    struct Case {
        const char* file;  // nullptr: no file
        const char* line;
    };
    const std::string h = kHeader;
    const std::string full =
        h +
        "\"sza\"=dword:00000001\r\n\"szb\"=dword:00000002\r\n\"szc\"=dword:"
        "00000003\r\n\"szd\"=dword:00000004\r\n\"szg\"=dword:00000005\r\n"
        "\"szh\"=dword:00000006\r\n\"dkog\"=dword:00000007\r\n\"dpod\"="
        "dword:00000008\r\n\"dpov\"=dword:00000009\r\n\"dkoy\"=dword:ffffffff\r\n";
    // Only sza and szc are present, and the expected line shows the hex(4) value of szc read as
    // 13.
    const std::string missing = h + "\"sza\"=dword:0000000c\r\n\"szc\"=hex(4):0d,00,00,00\r\n";
    // Values of another type appear as "" in the line (szb, szc), while "dword:4" is still read as
    // 4.
    const std::string otherType =
        h +
        "\"sza\"=dword:00000001\r\n\"szb\"=\"dwa\"\r\n\"szc\"=hex(2):41,00\r\n\"szd\"=dword:4\r\n";
    // The "-" entry after the values takes szg out of the line.
    const std::string deleted = full + "\"szg\"=-\r\n";
    // Deleting a parent key after the values leaves no key at all, so the line is "store none".
    const std::string keyGone = full + "[-HKEY_CURRENT_USER\\Software\\Tremix]\r\n";
    const std::string otherKey =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Other]\n"
        "\"sza\"=dword:00000001\n";
    // A key with no values gives a bare "store", which is different from "store none".
    const std::string emptyKey = h;
    const Case cases[] = {
        {full.c_str(), "store sza=1 szb=2 szc=3 szd=4 szg=5 szh=6 dkog=7 dpod=8 dpov=9 dkoy=-1"},
        {missing.c_str(), "store sza=12 szc=13"},
        {otherType.c_str(), "store sza=1 szb=\"\" szc=\"\" szd=4"},
        {deleted.c_str(), "store sza=1 szb=2 szc=3 szd=4 szh=6 dkog=7 dpod=8 dpov=9 dkoy=-1"},
        {keyGone.c_str(), "store none"},
        {otherKey.c_str(), "store none"},
        {emptyKey.c_str(), "store"},
        {"not a registry file", "store none"},
        {nullptr, "store none"},
    };
    for (const Case& c : cases) {
        // Each case gets its own directory, so no case sees another case's file.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("user.reg"));
        QByteArray before;
        if (c.file) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
            // The bytes are kept to show later that reading and loading left the file byte for
            // byte the same.
            before = c.file;
        }
        const ScriptCommand line = readStoreLine(path);
        EXPECT_EQ(scriptLine(line), c.line);

        std::string error;
        // Every case, "store none" included, must give a private store.
        auto copy = PrivateStore::make(line, &error);
        ASSERT_TRUE(copy) << error;
        FileCounterStore original(path);
        // The copy must load exactly as the desk's FileCounterStore loads the trainee's path, even
        // when that path has no file.
        EXPECT_EQ(loadFrom(*copy), loadFrom(original)) << c.line;
        QFile file(path);
        if (c.file) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), before) << "the trainee's file stays as it was";
        } else {
            // In the case with no file, neither reading the line nor loading the original may
            // create one.
            EXPECT_FALSE(file.exists()) << "reading made no file";
        }
    }
}

TEST(StoreLine, AFileTheDeskCannotReadIsNoKey) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory with a store file's name cannot be read as a file, and readStoreLine reports it
    // as noKey.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.reg")));
    EXPECT_TRUE(readStoreLine(dir.filePath(QStringLiteral("folder.reg"))).noKey);
}

// A store file of any size is read as the desk's load reads it: the key after
// megabytes of other lines is found.
TEST(StoreLine, ALargeFileIsReadAsTheDeskReadsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile large(dir.filePath(QStringLiteral("large.reg")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n");
    // Each filler line is 39 bytes, so 100000 of them put about 3.9 MB ahead of the wanted key.
    for (int i = 0; i < 100000; ++i) large.write("\"filler\"=\"abcdefghijklmnopqrstuvwxyz\"\r\n");
    large.write(kHeader);
    large.write("\"sza\"=dword:00000007\r\n");
    large.close();
    const ScriptCommand line = readStoreLine(large.fileName());
    EXPECT_FALSE(line.noKey);
    ASSERT_EQ(line.names, std::vector<std::string>{"sza"});
    // The dword 00000007 reaches the line as the 64-bit value 7.
    EXPECT_EQ(line.values, std::vector<StateValue>{StateValue(std::int64_t{7})});
}

TEST(StoreLine, APrivateStoreGoesWithItsObject) {
    auto store =
        PrivateStore::make(std::get<ScriptCommand>(parseScriptLine("store sza=3")), nullptr);
    ASSERT_TRUE(store);
    const QString folder = QFileInfo(store->path()).absolutePath();
    // Group and other bits must all be clear on the folder, leaving only the owner able to read,
    // write or enter it.
    EXPECT_EQ(
        QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                           QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
        QFile::Permissions());
    EXPECT_TRUE(QFileInfo::exists(store->path()));
    store.reset();
    // Resetting the store removes its whole folder, not only the file.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
}  // namespace zormia
