// The registry text format of the counter store file: reading values as a
// registry editor would import them, writing values while keeping everything
// else, and surviving any input.

#include "store/reg_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "store/counter_store.h"

namespace zormia {
namespace {

using Type = RegFile::ValueType;
using Status = RegFile::Status;

// Every RegFile in these tests is built for this key path.
constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly";
// A version 5.00 header and a blank line, put before each body that must read as a registry file.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";
// The ten counter names in store order; values() then lines up with kCounterNames index by index.
const std::vector<std::string> kTen(kCounterNames.begin(), kCounterNames.end());

// The key as a file leaves it, read from bytes in memory handed out `piece` bytes
// at a time.
RegFile readKey(std::string_view bytes, std::vector<std::string> names = kTen,
                std::size_t piece = SIZE_MAX) {
    RegFile file(kKey, std::move(names));
    // With `piece` left at SIZE_MAX the bytes are handed out in one go; smaller pieces make the
    // reader join lines across reads.
    MemorySource in(bytes, piece);
    EXPECT_EQ(file.read(in), Status::Ok) << bytes;
    return file;
}

// The file written back with the values set; "<Status>" when the write fails.
std::string written(std::string_view bytes, std::vector<std::string> names,
                    std::span<const std::int32_t> data, std::size_t piece = SIZE_MAX) {
    RegFile file(kKey, std::move(names));
    MemorySource in(bytes, piece);
    const Status read = file.read(in);
    // A source that is no registry file still lets the write go on, since a new file is written in
    // its place; any other failure is marked.
    if (read != Status::Ok && read != Status::NotRegistryFile) return "<read failed>";
    std::string out;
    // The sink gets each piece of output and returns true to take it; returning false makes write
    // stop with WriteError.
    const Status status = file.write(in, data, [&out](std::string_view piece) {
        out += piece;
        return true;
    });
    // A failed write gives a marker text, which no expected file equals, so the comparison fails
    // and shows the marker.
    return status == Status::Ok ? out : "<write failed>";
}

std::string writtenSza(std::string_view bytes, std::int32_t sza) {
    return written(bytes, {"sza"}, std::span(&sza, 1));
}

// Puts the little-endian byte-order mark first, then a zero byte after each ASCII character, which
// is UTF-16LE for ASCII input.
std::string utf16le(std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// One value case: `body` follows kHeader, `name` is the one name asked for, and `dword` is checked
// only when `type` is Dword.
struct ValueCase {
    const char* what;
    std::string body;  // after the header
    const char* name;
    Type type;
    std::int32_t dword;
};

TEST(RegFileTest, ReadsValuesAsAnImportWouldLeaveThem) {
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n";
    // dword data is two's complement, so ffffffff reads as -1 and 80000000 as INT32_MIN; hex(4)
    // bytes are little-endian, so 01,01,00,80 gives 0x80000101; data of the wrong length, extra
    // words or bad digits reads as Other; a later deletion of the value, the key or a parent makes
    // it Missing.
    const ValueCase cases[] = {
        {"dword", key + "\"sza\"=dword:0000002a\n", "sza", Type::Dword, 42},
        {"all bits set is -1", key + "\"sza\"=dword:ffffffff\n", "sza", Type::Dword, -1},
        {"sign bit", key + "\"sza\"=dword:80000000\n", "sza", Type::Dword, INT32_MIN},
        {"upper case, short", key + "\"sza\"=DWORD:A  \n", "sza", Type::Dword, 10},
        {"binary form of a dword", key + "\"sza\"=hex(4):01,01,00,80\n", "sza", Type::Dword,
         static_cast<std::int32_t>(0x80000101u)},
        {"binary dword over two lines", key + "\"sza\"=hex(4):02,00,\\\n  00,00\n", "sza",
         Type::Dword, 2},
        {"text", key + "\"sza\"=\"12\"\n", "sza", Type::Other, 0},
        {"binary", key + "\"sza\"=hex:01,00,00,00\n", "sza", Type::Other, 0},
        {"64-bit", key + "\"sza\"=hex(b):01,00,00,00,00,00,00,00\n", "sza", Type::Other, 0},
        {"binary dword of three bytes", key + "\"sza\"=hex(4):01,00,00\n", "sza", Type::Other, 0},
        {"nine digits", key + "\"sza\"=dword:000000001\n", "sza", Type::Other, 0},
        {"not hex", key + "\"sza\"=dword:0000001g\n", "sza", Type::Other, 0},
        {"no digits", key + "\"sza\"=dword:\n", "sza", Type::Other, 0},
        {"trailing words", key + "\"sza\"=dword:00000001 ; one\n", "sza", Type::Other, 0},
        {"missing", key + "\"szb\"=dword:00000001\n", "sza", Type::Missing, 0},
        {"deleted", key + "\"sza\"=dword:00000001\n\"sza\"=-\n", "sza", Type::Missing, 0},
        {"last word wins", key + "\"sza\"=\"x\"\n\n" + key + "\"sza\"=dword:00000003\n", "sza",
         Type::Dword, 3},
        {"name and path in any case, HKCU",
         "[hkcu\\SOFTWARE\\tremix\\Sygnaly]\r\n\"SZA\" = dword:00000004\r\n", "sza", Type::Dword,
         4},
        {"comments and blank lines",
         "; counters\n\n" + key + "; first\n\n  \"sza\"=dword:00000005\n", "sza", Type::Dword, 5},
        {"escaped name", key + "\"s\\\"z\\\\a\"=dword:00000006\n", "s\"z\\a", Type::Dword, 6},
        {"in another key", "[HKEY_CURRENT_USER\\Software\\Tremix]\n\"sza\"=dword:1\n", "sza",
         Type::Missing, 0},
        {"in a key below", "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly\\x]\n\"sza\"=dword:1\n",
         "sza", Type::Missing, 0},
        {"key deleted afterwards",
         key + "\"sza\"=dword:1\n[-HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n", "sza",
         Type::Missing, 0},
        {"parent deleted, key opened again",
         key + "\"sza\"=dword:1\n\"szb\"=dword:2\n[-HKCU\\Software\\Tremix]\n" + key +
             "\"szb\"=dword:7\n",
         "sza", Type::Missing, 0},
        {"value before any key", "\"sza\"=dword:1\n", "sza", Type::Missing, 0},
        {"default value is no name", key + "@=dword:00000001\n", "", Type::Missing, 0},
        {"unterminated key line",
         "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly\n\"sza\"=dword:1\n", "sza", Type::Missing,
         0},
        {"continuation swallows a line", key + "\"blob\"=hex:01,\\\n  \"sza\"=dword:00000001\n",
         "sza", Type::Missing, 0},
    };
    for (const ValueCase& c : cases) {
        const RegFile file = readKey(kHeader + c.body, {c.name});
        // One name was asked for, so values() holds one entry.
        const RegFile::Value v = file.values().front();
        EXPECT_EQ(v.type, c.type) << c.what;
        if (c.type == Type::Dword) {
            EXPECT_EQ(v.dword, c.dword) << c.what;
        }
    }
}

TEST(RegFileTest, KeyExistsFromItsOpeningToItsDeletion) {
    // The key exists from an opening of it or of a subkey until it or an ancestor is deleted;
    // deleting a subkey, or the hive name alone, leaves it standing; a trailing backslash or an
    // empty path part matches no key.
    const std::pair<const char*, bool> cases[] = {
        {"[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n", true},
        {"[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly\\sub]\n", true},
        {"[HKEY_CURRENT_USER\\Software\\Tremix]\n", false},
        {"[HKEY_LOCAL_MACHINE\\Software\\Tremix\\sygnaly]\n", false},
        {"[HKEY_CURRENT_USER\\Software\\Tremix\\sygnalyx]\n", false},
        {"[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly\\]\n", false},
        {"[HKEY_CURRENT_USER\\Software\\\\Tremix\\sygnaly]\n", false},
        {"[HKCU\\Software\\Tremix\\sygnaly]\n[-HKCU\\Software\\Tremix\\sygnaly]\n", false},
        {"[HKCU\\Software\\Tremix\\sygnaly]\n[-HKCU\\Software]\n", false},
        {"[HKCU\\Software\\Tremix\\sygnaly]\n[-HKCU\\Software\\Tremix\\sygnaly\\sub]\n", true},
        {"[HKCU\\Software\\Tremix\\sygnaly]\n[-HKCU]\n", true},
        {"[-HKCU\\Software\\Tremix]\n  [HKCU\\Software\\Tremix\\sygnaly]  \n", true},
    };
    for (const auto& [body, exists] : cases) {
        EXPECT_EQ(readKey(kHeader + body).keyExists(), exists) << body;
    }
}

TEST(RegFileTest, ReadsTheFormsRegistryEditorsWrite) {
    const std::string body =
        "\r\n[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\r\n\"szh\"=dword:00000009\r\n";
    // UTF-8 with CR LF, UTF-16LE with its mark, the older REGEDIT4 header, a UTF-8 byte-order
    // mark, and a header after a blank line and a comment must all give szh = 9.
    const std::string files[] = {
        "Windows Registry Editor Version 5.00\r\n" + body,
        utf16le("Windows Registry Editor Version 5.00\r\n" + body),
        "REGEDIT4\r\n" + body,
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n" + body,
        "\n; exported\nREGEDIT4\n" + body,
    };
    for (const std::string& text : files) {
        const RegFile file = readKey(text, {"szh"});
        EXPECT_EQ(file.values().front().type, Type::Dword) << text;
        EXPECT_EQ(file.values().front().dword, 9) << text;
    }
}

TEST(RegFileTest, FindsNoKeyInWhatIsNoRegistryFile) {
    // Empty text, blank lines, an unknown header version, values with no header or the header
    // after them, UTF-16 without a mark, zero bytes, and a mark with no whole header: each reports
    // NotRegistryFile with no key and every value Missing.
    const std::string cases[] = {
        "",
        "\n\n",
        "Windows Registry Editor Version 4.00\n",
        "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n\"sza\"=dword:1\n",
        "\"sza\"=dword:1\nREGEDIT4\n",
        std::string("W\0i\0n\0d\0o\0w\0s\0", 14),
        std::string("\0\0\0\0", 4),
        "\xFF\xFE",
        std::string("\xFF\xFE\x00\xD8", 4),
    };
    for (const std::string& text : cases) {
        RegFile file(kKey, kTen);
        MemorySource in(text);
        EXPECT_EQ(file.read(in), Status::NotRegistryFile) << text.size();
        EXPECT_FALSE(file.keyExists());
        for (const RegFile::Value& v : file.values()) EXPECT_EQ(v.type, Type::Missing);
    }
}

TEST(RegFileTest, WritesANewFileInTheExportForm) {
    std::vector<std::int32_t> data;
    for (std::size_t i = 0; i < kCounterNames.size(); ++i) {
        // The values run from -1 to 8; -1 is written as ffffffff, and every dword as eight
        // lower-case hex digits, the names in kCounterNames order.
        data.push_back(static_cast<std::int32_t>(i) - 1);
    }
    const std::string file =
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n"
        "\"sza\"=dword:ffffffff\n"
        "\"szb\"=dword:00000000\n"
        "\"szc\"=dword:00000001\n"
        "\"szd\"=dword:00000002\n"
        "\"szg\"=dword:00000003\n"
        "\"szh\"=dword:00000004\n"
        "\"dkog\"=dword:00000005\n"
        "\"dpod\"=dword:00000006\n"
        "\"dpov\"=dword:00000007\n"
        "\"dkoy\"=dword:00000008\n";
    // In place of nothing, and of what is no registry file.
    EXPECT_EQ(written("", kTen, data), file);
    // Text that is no registry file is not kept; the output is the same new file as from nothing.
    EXPECT_EQ(written("[General]\r\nsza=1\r\n", kTen, data), file);

    // An unknown hive, a hive with no path and an empty path part are refused with InvalidKeyPath,
    // even after a read that found no registry file.
    for (const char* path : {"HKEY_NOWHERE\\x", "HKCU", "HKCU\\a\\\\b"}) {
        RegFile bad(path, {"sza"});
        MemorySource in("");
        ASSERT_EQ(bad.read(in), Status::NotRegistryFile);
        const std::int32_t one = 1;
        EXPECT_EQ(bad.write(in, std::span(&one, 1), [](std::string_view) { return true; }),
                  Status::InvalidKeyPath)
            << path;
    }
}

// A save changes the values of the key and nothing else: a file without the key
// is written back as it was, the key's new section after it.
TEST(RegFileTest, KeepsEveryByteOfWhatItDoesNotWrite) {
    // The text has no section of the key, so every line, garbage, continuations and deletions
    // included, is copied as it stands.
    const std::string text =
        "; preamble\n"
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Other]\n"
        "@=\"default\"\n"
        "\"Path\"=\"C:\\\\Program Files\\\\\"\n"
        "\"blob\"=hex:00,01,02,\\\n"
        "  03,04\n"
        "garbage \x01\x02 line\n"
        "\"zażółć\"=hex(2):41,00,00,00\n"
        "\n"
        "[-HKEY_CURRENT_USER\\Software\\Gone]\n"
        "\"x\"=-\n"
        "   \n";
    const std::string section =
        "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n\"sza\"=dword:00000007\n";
    // The last line holds spaces and so is not a blank line; one is added before the new section.
    EXPECT_EQ(writtenSza(text, 7), text + "\n" + section);
    // The same in CR LF, and after a blank line no other one.
    const auto crlf = [](const std::string& lf) {
        std::string out;
        for (char c : lf) {
            if (c == '\n') out += '\r';
            out += c;
        }
        return out;
    };
    // This input already ends in an empty line, so no second blank line is added, and the new
    // section uses CR LF like the file.
    EXPECT_EQ(writtenSza(crlf(text + "\n"), 7), crlf(text + "\n" + section));
    // Without a final line end one is added.
    EXPECT_EQ(writtenSza("REGEDIT4\n[HKCU\\a\\b]", 7), "REGEDIT4\n[HKCU\\a\\b]\n\n" + section);
}

TEST(RegFileTest, WritesInPlaceAndKeepsEverythingElse) {
    struct Case {
        const char* what;
        std::string before;  // after the header
        std::string after;
    };
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n";
    // A name matched in any case is rewritten with the name as given; a new value goes after the
    // last value of the key's last section, after its continuation lines; of repeated settings
    // only the last is replaced; after a parent's deletion a new section is opened; when binary
    // data is cut off by the end of the file the value goes right after the key line and the cut
    // line gets a line end. 12 is written as 0000000c.
    const Case cases[] = {
        {"replaces in place",
         "[HKCU\\A\\B]\n\"k\"=\"v\"\n\n" + key + "\"szb\"=dword:1\n\"SZA\"=\"t\"\n;c\n",
         "[HKCU\\A\\B]\n\"k\"=\"v\"\n\n" + key + "\"szb\"=dword:1\n\"sza\"=dword:0000000c\n;c\n"},
        {"adds after the section's last value, before what follows it",
         key + "\"x\"=hex:01,\\\n  02\n\n; next\n[HKCU\\A\\B]\n",
         key + "\"x\"=hex:01,\\\n  02\n\"sza\"=dword:0000000c\n\n; next\n[HKCU\\A\\B]\n"},
        {"adds to the key's last section, replacing its last setting",
         key + "\"sza\"=dword:1\n" + key + "\"sza\"=dword:2\n\"sza\"=dword:3\n",
         key + "\"sza\"=dword:1\n" + key + "\"sza\"=dword:2\n\"sza\"=dword:0000000c\n"},
        {"replaces a deletion", key + "\"sza\"=-\n", key + "\"sza\"=dword:0000000c\n"},
        {"opens the key again after its deletion",
         key + "\"sza\"=dword:1\n[-HKCU\\Software\\Tremix]\n",
         key + "\"sza\"=dword:1\n[-HKCU\\Software\\Tremix]\n\n" + key + "\"sza\"=dword:0000000c\n"},
        {"not after binary data cut off at the end of the file",
         key + "\"x\"=dword:1\n\"y\"=hex:01,\\",
         key + "\"sza\"=dword:0000000c\n\"x\"=dword:1\n\"y\"=hex:01,\\\n"},
        {"new section after a blank line", "[HKCU\\A\\B]\n\"k\"=dword:1\n\n",
         "[HKCU\\A\\B]\n\"k\"=dword:1\n\n" + key + "\"sza\"=dword:0000000c\n"},
    };
    for (const Case& c : cases) {
        const std::string out = writtenSza(kHeader + c.before, 12);
        EXPECT_EQ(out, kHeader + c.after) << c.what;
        // Each output, read again, must give sza = 12 as a dword.
        const RegFile again = readKey(out, {"sza"});
        EXPECT_EQ(again.values().front().type, Type::Dword) << c.what;
        EXPECT_EQ(again.values().front().dword, 12) << c.what;
    }
    // A file in CRLF and from UTF-16 is written back in UTF-8 with its line ends.
    EXPECT_EQ(writtenSza(utf16le("REGEDIT4\r\n\r\n[HKCU\\A]\r\n\"\xC5\"=\"x\"\r\n"), 1),
              "REGEDIT4\r\n\r\n[HKCU\\A]\r\n\"\xC3\x85\"=\"x\"\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\r\n\"sza\"=dword:00000001\r\n");
}

// Damaged and hostile input: nothing crashes, the file reads in pieces of any
// size as it reads whole, and whatever is written takes the ten values, gives them
// back, and stays as it is when the same values are saved again.
void checkSurvives(const std::string& bytes, std::size_t piece) {
    RegFile whole(kKey, kTen);
    MemorySource all(bytes);
    // The reading in one go is the reference; only Ok or NotRegistryFile may come of any input.
    const Status status = whole.read(all);
    ASSERT_TRUE(status == Status::Ok || status == Status::NotRegistryFile);
    RegFile pieces(kKey, kTen);
    MemorySource in(bytes, piece);
    // Read in pieces, the status, the key and each value's type and number must match the whole
    // reading.
    ASSERT_EQ(pieces.read(in), status) << "in pieces of " << piece;
    ASSERT_EQ(pieces.keyExists(), whole.keyExists()) << "in pieces of " << piece;
    for (std::size_t i = 0; i < kTen.size(); ++i) {
        const RegFile::Value a = whole.values()[i];
        const RegFile::Value b = pieces.values()[i];
        ASSERT_TRUE(a.type == b.type && a.dword == b.dword) << "in pieces of " << piece;
        // Without the key no value may be found.
        if (!whole.keyExists()) {
            ASSERT_EQ(a.type, Type::Missing);
        }
    }

    std::vector<std::int32_t> data;
    for (std::size_t i = 0; i < kTen.size(); ++i) {
        // The values run from -20 upward in steps of 7, to 43 for the tenth name.
        data.push_back(static_cast<std::int32_t>(i * 7) - 20);
    }
    const std::string out = written(bytes, kTen, data);
    // The output must not depend on the piece size either.
    ASSERT_EQ(written(bytes, kTen, data, piece), out) << "in pieces of " << piece;
    // Whatever the input, the output must hold the key and give back all ten values as dwords.
    const RegFile again = readKey(out);
    ASSERT_TRUE(again.keyExists());
    for (std::size_t i = 0; i < data.size(); ++i) {
        ASSERT_EQ(again.values()[i].type, Type::Dword) << kCounterNames[i];
        ASSERT_EQ(again.values()[i].dword, data[i]) << kCounterNames[i];
    }
    // Saving the same values into the output must leave it byte for byte as it is.
    ASSERT_EQ(written(out, kTen, data), out);
}

TEST(RegFileTest, SurvivesDamagedAndHostileInput) {
    // The sample holds a CR LF after the key line, binary continuation running into a key
    // deletion, a default value's deletion and escaped names, as ground for the random edits.
    const std::string sample =
        kHeader +
        "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\r\n\"sza\"=dword:00000001\n"
        "\"blob\"=hex(4):01,\\\n00,\\\n[-HKCU\\Software]\n@=-\n\"a\\\"b\"=\"\\\\\"\n";
    // A fixed seed makes every run try the same inputs.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 3000; ++round) {
        // Every third round starts from the UTF-16LE form of the sample.
        std::string bytes = round % 3 == 0 ? utf16le(sample) : sample;
        // One to eight edits, each overwriting a byte, erasing 1 to 16 bytes, inserting one
        // character, or cutting the rest off; edits stop once nothing is left.
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
                case 0:
                    bytes[at] = static_cast<char>(rng());
                    break;
                case 1:
                    bytes.erase(at, 1 + rng() % 16);
                    break;
                case 2:
                    // The inserted character is one of the thirteen in the table, index 0 to 12,
                    // the zero byte among them.
                    bytes.insert(at, 1, "[]\"\\=-@;\n\r\0:,"[rng() % 13]);
                    break;
                default:
                    bytes.resize(at);
                    break;
            }
        }
        // Pieces of 1 to 7 bytes.
        checkSurvives(bytes, 1 + rng() % 7);
    }
    for (int round = 0; round < 200; ++round) {
        // Up to 511 random bytes, checked bare and after a valid header.
        std::string bytes(rng() % 512, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        checkSurvives(bytes, 1 + rng() % 7);
        checkSurvives(kHeader + bytes, 1 + rng() % 7);
    }
}

// Where one piece of the file ends and the next begins changes nothing: not in a
// byte-order mark, a UTF-16 unit or surrogate pair, a run of CRs before a line
// feed, or a line longer than a piece.
TEST(RegFileTest, ReadsAFileInPiecesAsItReadsItWhole) {
    const std::string key = "[HKCU\\Software\\Tremix\\sygnaly]";
    std::string utf16 = "\xFF\xFE";
    // Each character is followed by a zero byte, making UTF-16LE; the range over a std::string
    // takes no terminating zero.
    for (const char c : "REGEDIT4\r\n" + key + "\r\n\"") utf16 += {c, '\0'};
    utf16 += std::string("\x3D\xD8\x82\xDE", 4);  // U+1F682, a pair of surrogates
    for (const char c : std::string("\"=\"x\"\r\n\"sza\"=dword:00000003\r\n")) utf16 += {c, '\0'};
    // The second file has a UTF-8 mark, runs of CR before LF, a continuation ending in CR CR LF, a
    // CR inside a string, and a last line ending in a lone CR; the third has a 200000-character
    // line and a hex(4) dword over three lines whose bytes 03,00,00,00 give 3.
    const std::string cases[] = {
        utf16,
        "\xEF\xBB\xBFREGEDIT4\n" + key +
            "\r\r\r\n\"blob\"=hex:00,\\\r\r\n01\n\"c\"=\"a\rb\"\r\r\n\"sza\"=dword:3\r",
        "REGEDIT4\r\n" + key + "\r\n\"long\"=\"" + std::string(200000, 'x') +
            "\"\r\n\"sza\"=hex(4):03,\\\r\n  00,00,\\\r\n00\r\n",
    };
    for (const std::string& text : cases) {
        // The write from the whole text is the reference the piecewise writes must equal.
        const std::string whole = writtenSza(text, 9);
        ASSERT_NE(whole.find("\"sza\"=dword:00000009"), std::string::npos) << whole;
        // Pieces of 1, 2, 3 and 5 bytes split the marks, UTF-16 units, the surrogate pair and CR
        // runs; 4096 is still shorter than the long line.
        for (const std::size_t piece : {1, 2, 3, 5, 4096}) {
            SCOPED_TRACE(piece);
            const RegFile file = readKey(text, {"sza"}, piece);
            EXPECT_EQ(file.values().front().type, Type::Dword);
            EXPECT_EQ(file.values().front().dword, 3);
            const std::int32_t nine = 9;
            EXPECT_EQ(written(text, {"sza"}, std::span(&nine, 1), piece), whole);
        }
    }
}

// Lines longer than the reader looks at: those a registry editor writes (long
// strings, long binary data) read as they are; the others as the reader
// promises; every line is written back as it was.
TEST(RegFileTest, ReadsLinesLongerThanItLooksAt) {
    // RegFile::kLineHead is as far as the reader looks into a line; every long part here runs 100
    // bytes past it.
    const std::size_t kLong = RegFile::kLineHead + 100;
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly]\n";
    const std::string blanks(kLong, ' ');
    const std::string saved = "\"sza\"=dword:00000007\n";
    // Each data line is longer than kLineHead and ends in a backslash, so the value runs over five
    // lines.
    std::string binary = "\"blob\"=hex:" + std::string(kLong, '0') + ",\\\n";
    for (int i = 0; i < 3; ++i) binary += "  " + std::string(kLong, 'a') + ",\\\n";
    binary += "  00\n";
    const std::string longString = "\"s\"=\"" + std::string(kLong, 'x') + "\"\n";
    const std::string longName = "\"" + std::string(kLong, 'n') + "\"=dword:1\n";
    struct Case {
        const char* what;
        std::string before, after;  // after the header
        bool exists;
        Type type;
    };
    const Case cases[] = {
        {"a long string", key + longString + "\"sza\"=dword:5\n", key + longString + saved, true,
         Type::Dword},
        {"long binary data", key + binary + "\"sza\"=dword:5\n", key + binary + saved, true,
         Type::Dword},
        {"long binary data that swallows the line after it",
         key + binary.substr(0, kLong + 14) + "\"sza\"=dword:5\n",
         key + binary.substr(0, kLong + 14) + "\"sza\"=dword:5\n" + saved, true, Type::Missing},
        {"blanks after the value", key + "\"sza\"=dword:5" + blanks + "\n", key + saved, true,
         Type::Dword},
        {"blanks before the value", key + blanks + "\"sza\"=dword:5\n", key + saved, true,
         Type::Dword},
        {"data past the first bytes", key + "\"sza\"=dword:5" + blanks + "0\n", key + saved, true,
         Type::Other},
        {"binary data past the first bytes", key + "\"sza\"=hex(4):05," + blanks + "0,0,0\n",
         key + saved, true, Type::Other},
        {"a key line past the first bytes names no key",
         "[HKCU\\Software\\Tremix\\sygnaly\\" + std::string(kLong, 'k') + "]\n",
         "[HKCU\\Software\\Tremix\\sygnaly\\" + std::string(kLong, 'k') + "]\n\n" + key + saved,
         false, Type::Missing},
        {"and ends the section before it",
         key + "[HKCU\\" + std::string(kLong, 'k') + "]\n\"sza\"=dword:5\n",
         key + saved + "[HKCU\\" + std::string(kLong, 'k') + "]\n\"sza\"=dword:5\n", true,
         Type::Missing},
        {"a name past the first bytes makes no value line", key + "\"a\"=-\n" + longName,
         key + "\"a\"=-\n" + saved + longName, true, Type::Missing},
    };
    for (const Case& c : cases) {
        const RegFile file = readKey(kHeader + c.before, {"sza"});
        EXPECT_EQ(file.keyExists(), c.exists) << c.what;
        EXPECT_EQ(file.values().front().type, c.type) << c.what;
        // Whatever was read, the write must keep every long line as it was and replace or add only
        // the sza line.
        EXPECT_TRUE(writtenSza(kHeader + c.before, 7) == kHeader + c.after) << c.what;
    }
}

// A source that fails, a file that changed between the two readings of a save
// and a sink that refuses the output: each is reported, and after a refused piece
// the sink is handed nothing more.
TEST(RegFileTest, ReportsEveryFailureOfTheSourceAndTheSink) {
    // A source that returns -1 from the byte count failAt_ on; rewind starts over at 0 and reports
    // rewinds_, and with failOnSecondReading_ set the next reading fails after 20 bytes.
    class Failing final : public ByteSource {
      public:
        Failing(std::string_view bytes, std::size_t failAt, bool rewinds)
            : bytes_(bytes), failAt_(failAt), rewinds_(rewinds) {}
        std::ptrdiff_t read(std::span<char> buffer) override {
            if (at_ >= failAt_) return -1;
            // A read gives no more than the buffer, what is left, and what is left before failAt_;
            // at the end of the bytes it gives 0.
            const std::size_t n = std::min({buffer.size(), bytes_.size() - at_, failAt_ - at_});
            std::copy_n(bytes_.data() + at_, n, buffer.data());
            at_ += n;
            return static_cast<std::ptrdiff_t>(n);
        }
        bool rewind() override {
            at_ = 0;
            if (failOnSecondReading_) failAt_ = 20;
            return rewinds_;
        }
        bool failOnSecondReading_ = false;

      private:
        std::string_view bytes_;
        std::size_t failAt_;
        bool rewinds_;
        std::size_t at_ = 0;
    };
    const std::string text = kHeader + "[HKCU\\Software\\Tremix\\sygnaly]\n\"sza\"=dword:1\n";
    const std::int32_t two = 2;
    std::string out;
    const ByteSink keep = [&out](std::string_view piece) {
        out += piece;
        return true;
    };

    {  // the first reading fails: nothing is known and nothing written
        RegFile file(kKey, {"sza"});
        // The source fails after 30 bytes, inside the header.
        Failing in(text, 30, true);
        EXPECT_EQ(file.read(in), Status::ReadError);
        EXPECT_FALSE(file.keyExists());
        EXPECT_EQ(file.values().front().type, Type::Missing);
        // A write after a failed read reports ReadError and the sink gets nothing.
        EXPECT_EQ(file.write(in, std::span(&two, 1), keep), Status::ReadError);
        EXPECT_EQ(out, "");
        RegFile unread(kKey, {"sza"});
        // A file never read, writing from the same failing source, also reports ReadError without
        // output.
        EXPECT_EQ(unread.write(in, std::span(&two, 1), keep), Status::ReadError);
        EXPECT_EQ(out, "");
    }
    {  // the second reading cannot start, or fails
        for (const bool rewinds : {false, true}) {
            RegFile file(kKey, {"sza"});
            // failAt_ past the end lets the first reading finish; the rewind then either refuses
            // or sets the failure at 20 bytes.
            Failing in(text, text.size() + 1, rewinds);
            in.failOnSecondReading_ = true;
            ASSERT_EQ(file.read(in), Status::Ok);
            EXPECT_EQ(file.write(in, std::span(&two, 1), keep), Status::ReadError) << rewinds;
        }
    }
    {  // the file changed in between, even by one byte of the same length
        RegFile file(kKey, {"sza"});
        MemorySource first(text);
        ASSERT_EQ(file.read(first), Status::Ok);
        // One byte more, five fewer, the same length with one byte changed, and another text
        // entirely: each must be found to differ from the first reading.
        for (std::string other :
             {text + "\n", text.substr(0, text.size() - 5), text, std::string("REGEDIT4\n")}) {
            if (other == text) other[other.find("sza")] = 'x';
            MemorySource second(other);
            EXPECT_EQ(file.write(second, std::span(&two, 1), keep), Status::SourceChanged) << other;
        }
    }
    {  // the sink refuses: once, and is not asked again
        // A 300000-character string makes a long output, but the sink is called only once, since
        // its first refusal ends the write.
        const std::string big = text + "\"s\"=\"" + std::string(300000, 'x') + "\"\n";
        RegFile file(kKey, {"sza"});
        MemorySource in(big);
        ASSERT_EQ(file.read(in), Status::Ok);
        int calls = 0;
        EXPECT_EQ(file.write(in, std::span(&two, 1),
                             [&calls](std::string_view) {
                                 ++calls;
                                 return false;
                             }),
                  Status::WriteError);
        EXPECT_EQ(calls, 1);
    }
}

}  // namespace
}  // namespace zormia
