#pragma once
// The text format of registry export files, as kept in the per-user store file:
//
//     Windows Registry Editor Version 5.00
//
//     [HKEY_CURRENT_USER\Software\Tremix\sygnaly]
//     "sza"=dword:00000001
//
// A file is read as a sequence of operations, as a registry editor imports it:
// "[path]" opens (and creates) a key, "[-path]" deletes a key with everything below
// it, "name"=data sets a value of the last opened key and "name"=- deletes it; the
// last word on a value wins. Key paths and value names match without regard to
// ASCII case, and a root may be abbreviated (HKCU for HKEY_CURRENT_USER).
//
// Everything the program does not write itself (other keys, other values,
// comments, blank lines, lines it cannot make sense of) is kept as it was, in its
// place, when the file is written back; a value the program writes replaces the
// last line that set it in the key's last section, or is added at the end of that
// section, or in a new section at the end of the file.
//
// Input may be UTF-8 (with or without a byte-order mark; other 8-bit text passes
// through untouched), or UTF-16 with a byte-order mark as registry editors write
// it; output is always UTF-8 with the line ends of the input (LF for a new file).
//
// A file of any size is read as a stream, one piece at a time, in time linear in
// its size and in memory that does not grow with it: a registry export of a
// whole registry, with the key somewhere inside, is read and written back like a
// file holding the key alone. Of each line the reader looks at the first
// kLineHead bytes after the blanks at its start, and at its last character that
// is not a blank. Registry editors write no longer lines that mean anything to
// the program (value names are at most 16,383 characters, key names 255), so a
// longer line is read as follows: a key line names no key, a line whose value
// name does not end within those bytes is no value line, and a value whose data
// runs past them is no integer value. Like every other line it is written back
// as it was.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zormia {

// Bytes read in pieces from their first to their last: a file, or bytes in memory.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Puts the next bytes into `buffer` and returns how many it put there: 0 at
    // the end, -1 when they cannot be read.
    virtual std::ptrdiff_t read(std::span<char> buffer) = 0;
    // Starts again at the first byte; false when it cannot.
    virtual bool rewind() = 0;
};

// Bytes in memory, handed out at most `piece` bytes at a time.
class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes, std::size_t piece = SIZE_MAX)
        : bytes_(bytes), piece_(piece == 0 ? 1 : piece) {}
    std::ptrdiff_t read(std::span<char> buffer) override;
    bool rewind() override {
        at_ = 0;
        return true;
    }

  private:
    std::string_view bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

// Takes the next piece of a file being written; false when it cannot be written.
using ByteSink = std::function<bool(std::string_view)>;

// One key of a registry file and the values of it that the program reads and
// writes: read() reads a file once from its first byte to its last, write()
// writes it out again with the values set.
class RegFile {
  public:
    // Of each line, the bytes the reader looks at (see above).
    static constexpr std::size_t kLineHead = 64u << 10;

    enum class ValueType {
        Missing,  // not there, or deleted
        Dword,    // a 32-bit integer value (dword:XXXXXXXX, or hex(4): with four bytes)
        Other,    // a value of any other type, or one whose data cannot be read
    };
    struct Value {
        ValueType type = ValueType::Missing;
        std::int32_t dword = 0;  // for ValueType::Dword, read as signed
    };

    enum class Status {
        Ok,
        NotRegistryFile,  // read(): the bytes have no header line (write() replaces them)
        ReadError,        // the source failed or could not start again, or read() has not read it
        SourceChanged,    // write(): the source no longer holds what read() read
        WriteError,       // write(): the sink refused the output, or `data` is short
        InvalidKeyPath,   // write(): the key's path is not that of a key below a root
    };

    // `keyPath` is a full path with its root ("HKEY_CURRENT_USER\Software\...");
    // `names` the names of the values, in the order values() and write() take them.
    RegFile(std::string_view keyPath, std::vector<std::string> names);

    // Reads the file. After Ok, keyExists() and values() say what it leaves of the
    // key; after NotRegistryFile it holds no key.
    Status read(ByteSource& in);
    // A key exists once a section opens it or a key below it, until a deletion of
    // it or of a key above it.
    bool keyExists() const { return exists_; }
    // The values as the file leaves them, one for each name (Missing also when
    // the key does not exist).
    const std::vector<Value>& values() const { return values_; }

    // Writes the file that read() read, from `in` (read again from its first byte),
    // to `out` with `data[i]` set as the dword value names[i], opening a new
    // section at the end when the key has no section after its last deletion.
    // What is no registry file is replaced by a new one holding the key. Nothing
    // is written after ReadError at read(); the output is incomplete unless Ok.
    Status write(ByteSource& in, std::span<const std::int32_t> data, const ByteSink& out) const;

  private:
    std::string keyPath_;
    std::vector<std::string> key_;  // keyPath_ split, the root by its full name
    std::vector<std::string> names_;

    // What read() found.
    Status read_ = Status::ReadError;
    bool exists_ = false;
    std::vector<Value> values_;
    // Where write() puts the values: entries are numbered from the file's first
    // line; a value with its continuation lines is one entry, every other line one.
    bool hasSection_ = false;      // the key has a section after its last deletion
    std::uint64_t lastValue_ = 0;  // the values added go after this entry
    std::vector<std::optional<std::uint64_t>> match_;  // the entry each name replaces
    bool crlf_ = false;
    bool endsInBlankLine_ = false;  // the last line is empty and no part of a value
    // The bytes read() read, to tell whether write() reads the same.
    std::uint64_t size_ = 0;
    std::uint64_t hash_ = 0;
};

}  // namespace zormia
