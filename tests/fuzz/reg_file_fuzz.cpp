// Fuzz target for the reader and writer of the counter store's file
// (store/reg_file.h): any bytes at all, read whole and in pieces of 1 to 8 bytes
// (chosen by the input's length). Beyond not crashing:
//  - the file reads in pieces as it reads whole, and a key that is not there
//    has no values;
//  - written out with the ten counters, in pieces or whole alike, it gives them
//    back exactly, whatever else it holds: a save never leaves a file that loses
//    them;
//  - saved again with the same counters, the written file stays as it is.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "store/counter_store.h"
#include "store/reg_file.h"

namespace {

using zormia::MemorySource;
using zormia::RegFile;

constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly";
const std::vector<std::string> kNames(zormia::kCounterNames.begin(), zormia::kCounterNames.end());

void fail(const char* what) {
    std::fprintf(stderr, "reg_file_fuzz: %s\n", what);
    std::abort();
}

bool same(const std::vector<RegFile::Value>& a, const std::vector<RegFile::Value>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].dword != b[i].dword) return false;
    }
    return true;
}

// The file read and written again with `data`, from bytes handed out `piece` at a time.
struct Saved {
    RegFile file{kKey, kNames};
    RegFile::Status read = RegFile::Status::ReadError;
    std::string out;
};
Saved save(std::string_view bytes, std::size_t piece, const std::array<std::int32_t, 10>& data) {
    Saved s;
    MemorySource in(bytes, piece);
    s.read = s.file.read(in);
    if (s.read != RegFile::Status::Ok && s.read != RegFile::Status::NotRegistryFile) {
        fail("bytes in memory do not read");
    }
    const auto keep = [&s](std::string_view text) {
        s.out += text;
        return true;
    };
    if (s.file.write(in, data, keep) != RegFile::Status::Ok) fail("a save fails");
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t piece = 1 + size % 8;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The ten values, from the input's own bytes so that every run differs.
    std::array<std::int32_t, 10> counters;
    for (std::size_t i = 0; i < counters.size(); ++i) {
        std::uint32_t n = 0x9E3779B9u * static_cast<std::uint32_t>(i + 1);
        for (std::size_t b = i; b < size; b += 10) n = n * 31 + data[b];
        counters[i] = static_cast<std::int32_t>(n);
    }

    const Saved whole = save(bytes, SIZE_MAX, counters);
    const Saved pieces = save(bytes, piece, counters);
    if (pieces.read != whole.read || pieces.file.keyExists() != whole.file.keyExists() ||
        !same(pieces.file.values(), whole.file.values())) {
        fail("the file reads otherwise in pieces");
    }
    if (!whole.file.keyExists()) {
        for (const RegFile::Value& v : whole.file.values()) {
            if (v.type != RegFile::ValueType::Missing) fail("a value of a key that is not there");
        }
    }
    if (pieces.out != whole.out) fail("the file is written otherwise in pieces");

    const Saved again = save(whole.out, piece, counters);
    if (again.read != RegFile::Status::Ok) fail("a saved file does not read");
    if (!again.file.keyExists()) fail("a saved file has no key");
    for (std::size_t i = 0; i < counters.size(); ++i) {
        const RegFile::Value v = again.file.values()[i];
        if (v.type != RegFile::ValueType::Dword || v.dword != counters[i]) {
            fail("a saved counter does not read back");
        }
    }
    if (again.out != whole.out) fail("a second save of the same counters changes the file");
    return 0;
}
