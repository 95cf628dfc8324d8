#include "store/reg_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "store/utf8.h"

namespace zormia {

namespace {

constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";

// How much of the file is read, and how much output gathered, at a time.
constexpr std::size_t kPiece = 64u << 10;

// The roots of a registry by their full names and abbreviations.
struct Root {
    std::string_view name;
    std::string_view abbreviation;
};
constexpr std::array<Root, 5> kRoots = {{
    {"HKEY_CLASSES_ROOT", "HKCR"},
    {"HKEY_CURRENT_USER", "HKCU"},
    {"HKEY_LOCAL_MACHINE", "HKLM"},
    {"HKEY_USERS", "HKU"},
    {"HKEY_CURRENT_CONFIG", "HKCC"},
}};

char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return fold(x) == fold(y); });
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalNoCase(s.substr(0, prefix.size()), prefix);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    return trimRight(trimLeft(s));
}

// Hex digits and nothing else make up the whole of `s`.
template <typename Unsigned>
std::optional<Unsigned> readHex(std::string_view s) {
    Unsigned n = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, n, 16);
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}

// The full name of a root given by either of its names; empty for anything else.
std::string_view rootName(std::string_view s) {
    for (const Root& root : kRoots) {
        if (equalNoCase(s, root.name) || equalNoCase(s, root.abbreviation)) return root.name;
    }
    return {};
}

// ---- text encodings ----------------------------------------------------------------

// The bytes of a file as UTF-8 text, a piece at a time: UTF-16 with a byte-order
// mark is converted, a UTF-8 mark is dropped, any other bytes are taken as they
// are. In UTF-16 a lone surrogate becomes U+FFFD and an odd last byte is dropped.
class Decoder {
  public:
    // Appends the text of the next `bytes` to `out`; `end` once the file has ended.
    void decode(std::string_view bytes, bool end, std::string& out) {
        if (form_ == Form::Unknown) {
            lead_.append(bytes);
            // Three bytes tell the forms apart, or the end of a shorter file.
            if (lead_.size() < 3 && !end) return;
            const std::string_view lead = lead_;
            std::size_t mark = 0;
            if (lead.starts_with("\xEF\xBB\xBF")) {
                form_ = Form::Plain;
                mark = 3;
            } else if (lead.starts_with("\xFF\xFE")) {
                form_ = Form::Utf16Le;
                mark = 2;
            } else if (lead.starts_with("\xFE\xFF")) {
                form_ = Form::Utf16Be;
                mark = 2;
            } else {
                form_ = Form::Plain;
            }
            const std::string first = lead_.substr(mark);
            lead_.clear();
            decode(first, end, out);
            return;
        }
        if (form_ == Form::Plain) {
            out.append(bytes);
            return;
        }
        for (const char c : bytes) {
            if (!half_) {
                half_ = static_cast<unsigned char>(c);
                continue;
            }
            const auto other = static_cast<unsigned char>(c);
            const std::uint32_t unit =
                form_ == Form::Utf16Le ? other << 8 | *half_ : *half_ << 8 | other;
            half_.reset();
            unit16(unit, out);
        }
        if (end && highSurrogate_) {
            appendUtf8(out, *highSurrogate_);  // a lone half reads as U+FFFD
            highSurrogate_.reset();
        }
    }

  private:
    enum class Form { Unknown, Plain, Utf16Le, Utf16Be };

    void unit16(std::uint32_t unit, std::string& out) {
        if (highSurrogate_) {
            const std::uint32_t high = *highSurrogate_;
            highSurrogate_.reset();
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                return;
            }
            appendUtf8(out, high);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
        } else {
            appendUtf8(out, unit);
        }
    }

    Form form_ = Form::Unknown;
    std::string lead_;                            // the first bytes, until the form is known
    std::optional<std::uint32_t> half_;           // the first byte of a UTF-16 unit
    std::optional<std::uint32_t> highSurrogate_;  // waiting for the low half of its pair
};

// ---- output ----------------------------------------------------------------------------

// Output gathered into pieces for the sink; after one write fails, nothing more
// is handed to it.
class Output {
  public:
    explicit Output(const ByteSink& sink) : sink_(sink) { buffer_.reserve(kPiece); }
    void append(std::string_view text) {
        if (buffer_.size() + text.size() > kPiece) flush();
        if (text.size() >= kPiece) {
            if (!failed_) failed_ = !sink_(text);
        } else {
            buffer_.append(text);
        }
    }
    // Hands over what is left; false when any of the output could not be written.
    bool finish() {
        flush();
        return !failed_;
    }

  private:
    void flush() {
        if (!buffer_.empty() && !failed_) failed_ = !sink_(buffer_);
        buffer_.clear();
    }

    const ByteSink& sink_;
    std::string buffer_;
    bool failed_ = false;
};

// ---- lines -------------------------------------------------------------------------------

// A line as the reader sees it, without its line end. Every CR before a line's LF
// (or at the end of the file) belongs to the line end: a CR kept at the end of a
// line's text would be written back as the CR of a CR LF and so read the next
// time as a line end, and a line such as `"x"=hex:01,\` CR CR LF would then
// swallow the line written after it.
struct Line {
    // Without the blanks at its start, at most kLineHead bytes; without the blanks
    // at its end too unless `cut`.
    std::string_view text;
    bool cut = false;   // more than blanks follow `text`
    char last = 0;      // the last character that is not a blank; 0 when none
    bool empty = true;  // nothing at all before the line end
};

// The lines of a file, one at a time, each copied to an output on request as it
// is read, however long it is.
class LineReader {
  public:
    explicit LineReader(ByteSource& in) : in_(in) { raw_.resize(kPiece); }

    // The next line; false at the end of the file or when the source fails.
    bool next(Line& line, Output* copy) {
        head_.clear();
        line = Line{};
        copy_ = copy;
        leading_ = true;
        std::size_t crs = 0;  // CRs seen last, which may turn out to be the line end
        bool any = false;
        while (true) {
            if (at_ == text_.size() && !fill()) break;
            any = true;
            const std::string_view rest = std::string_view(text_).substr(at_);
            const std::size_t nl = rest.find('\n');
            std::string_view piece = rest.substr(0, nl);
            at_ += piece.size();
            std::size_t trailing = 0;
            while (trailing < piece.size() && piece[piece.size() - 1 - trailing] == '\r') {
                ++trailing;
            }
            if (trailing < piece.size()) {
                // Something other than CRs follows the CRs seen last: they are text.
                for (; crs > 0; --crs) take("\r", line);
                take(piece.substr(0, piece.size() - trailing), line);
            }
            crs += trailing;
            if (nl != std::string_view::npos) {
                ++at_;
                if (lines_ == 0) crlf_ = crs > 0;
                break;
            }
        }
        if (!any) return false;
        ++lines_;
        line.text = head_;
        if (!line.cut) line.text = trimRight(line.text);
        return true;
    }

    bool failed() const { return failed_; }
    // The first line ends in CR LF.
    bool crlf() const { return crlf_; }
    // The bytes read so far: how many, and a hash of them.
    std::uint64_t size() const { return size_; }
    std::uint64_t hash() const { return hash_; }

  private:
    // Text of the current line, CRs included.
    void take(std::string_view text, Line& line) {
        if (text.empty()) return;
        line.empty = false;
        if (copy_) copy_->append(text);
        if (leading_) {
            const std::size_t first = text.find_first_not_of(" \t");
            if (first == std::string_view::npos) return;
            leading_ = false;
            text.remove_prefix(first);
        }
        const std::size_t room = RegFile::kLineHead - head_.size();
        head_.append(text.substr(0, room));
        const std::size_t last = text.find_last_not_of(" \t");
        if (last != std::string_view::npos) {
            line.last = text[last];
            if (last >= room) line.cut = true;
        }
    }

    // The next piece of text; false at the end of the file or on a failure.
    bool fill() {
        text_.clear();
        at_ = 0;
        while (text_.empty()) {
            if (ended_) return false;
            const std::ptrdiff_t n = in_.read(raw_);
            if (n < 0 || static_cast<std::size_t>(n) > raw_.size()) {
                failed_ = ended_ = true;
                return false;
            }
            const std::string_view bytes(raw_.data(), static_cast<std::size_t>(n));
            for (const char c : bytes) {
                hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
            }
            size_ += bytes.size();
            ended_ = n == 0;
            decoder_.decode(bytes, ended_, text_);
        }
        return true;
    }

    ByteSource& in_;
    Decoder decoder_;
    std::string raw_;
    std::string text_;  // decoded, from at_ on not yet read
    std::size_t at_ = 0;
    std::string head_;
    Output* copy_ = nullptr;
    bool leading_ = true;
    bool ended_ = false;
    bool failed_ = false;
    bool crlf_ = false;
    std::uint64_t lines_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// ---- key lines -----------------------------------------------------------------------

// A key path split into its components, the root by its full name. Empty when the
// path is not a valid path of a key below a root.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bs = path.find('\\', start);
        std::string_view part =
            path.substr(start, bs == std::string_view::npos ? std::string_view::npos : bs - start);
        if (part.empty()) return {};
        if (parts.empty()) {
            part = rootName(part);
            if (part.empty()) return {};
        }
        parts.push_back(part);
        if (bs == std::string_view::npos) break;
        start = bs + 1;
    }
    if (parts.size() < 2) return {};
    return parts;
}

// Where the key of a key line's path lies with respect to a key.
enum class Relation {
    Elsewhere,  // elsewhere in the tree, or not a valid key path at all
    Above,      // an ancestor of the key (not a root)
    Same,       // the key itself
    Below,      // a descendant of the key
};

// `key` as given by splitPath(). Gives up at the first component that differs, as
// most key lines of a file are elsewhere.
Relation relate(std::string_view path, const std::vector<std::string>& key) {
    std::size_t n = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t bs = path.find('\\', start);
        const std::string_view part =
            path.substr(start, bs == std::string_view::npos ? std::string_view::npos : bs - start);
        if (part.empty()) return Relation::Elsewhere;
        if (n < key.size()) {
            const bool same = n == 0 ? rootName(part) == key[0] : equalNoCase(part, key[n]);
            if (!same) return Relation::Elsewhere;
        }
        ++n;
        if (bs == std::string_view::npos) break;
        start = bs + 1;
    }
    if (n < 2) return Relation::Elsewhere;  // a root alone
    if (n < key.size()) return Relation::Above;
    return n == key.size() ? Relation::Same : Relation::Below;
}

struct KeyLine {
    bool deleted = false;
    Relation relation = Relation::Elsewhere;
};

// "[path]" or "[-path]", blanks around allowed; anything else opens no key.
KeyLine readKeyLine(const Line& line, const std::vector<std::string>& key) {
    const std::string_view text = line.text;
    if (line.cut || text.size() < 2 || text.front() != '[' || text.back() != ']') return {};
    std::string_view inner = text.substr(1, text.size() - 2);
    KeyLine result;
    if (inner.starts_with('-')) {
        result.deleted = true;
        inner.remove_prefix(1);
    }
    result.relation = relate(inner, key);
    return result;
}

// ---- value lines ---------------------------------------------------------------------

struct ValueLine {
    std::string name;  // unescaped; empty for the default value
    bool isDefault = false;
    std::string_view data;  // after '=', trimmed (of the first line)
};

// `"name"=data` (with \" and \\ in the name) or `@=data`, blanks around '=' allowed.
std::optional<ValueLine> readValueLine(std::string_view text) {
    std::string_view s = trimLeft(text);
    ValueLine v;
    std::size_t pos = 0;
    if (s.starts_with('@')) {
        v.isDefault = true;
        pos = 1;
    } else if (s.starts_with('"')) {
        bool closed = false;
        for (pos = 1; pos < s.size(); ++pos) {
            const char c = s[pos];
            if (c == '"') {
                closed = true;
                ++pos;
                break;
            }
            if (c == '\\' && pos + 1 < s.size() && (s[pos + 1] == '"' || s[pos + 1] == '\\')) {
                v.name += s[++pos];
            } else {
                v.name += c;
            }
        }
        if (!closed) return std::nullopt;
    } else {
        return std::nullopt;
    }
    s = trimLeft(s.substr(pos));
    if (!s.starts_with('=')) return std::nullopt;
    v.data = trim(s.substr(1));
    return v;
}

// "01,00,00,00": bytes of one or two hex digits separated by commas.
std::optional<std::vector<std::uint8_t>> readHexBytes(std::string_view s) {
    std::vector<std::uint8_t> bytes;
    if (trim(s).empty()) return bytes;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = s.find(',', start);
        const std::string_view token = trim(s.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        const std::optional<std::uint8_t> byte = readHex<std::uint8_t>(token);
        if (!byte || token.size() > 2) return std::nullopt;
        bytes.push_back(*byte);
        if (comma == std::string_view::npos) return bytes;
        start = comma + 1;
    }
}

// The data of one value, read line by line: on the first line "dword:XXXXXXXX",
// "-" or the type and first bytes of binary data, then its continuation lines.
class ValueData {
  public:
    // The data on the value's line.
    explicit ValueData(std::string_view data, bool cut) {
        if (cut) return;  // far longer than any integer value
        if (data == "-") {
            value_ = {RegFile::ValueType::Missing, 0};
        } else if (startsWithNoCase(data, "dword:")) {
            const std::string_view digits = data.substr(6);
            const std::optional<std::uint32_t> n = readHex<std::uint32_t>(digits);
            if (n && digits.size() <= 8) {
                value_ = {RegFile::ValueType::Dword, static_cast<std::int32_t>(*n)};
            }
        } else if (startsWithNoCase(data, "hex(4):")) {
            binary_ = true;
            add(data.substr(7));
        }
    }

    // A continuation line of binary data.
    void addLine(const Line& line) {
        if (line.cut) binary_ = false;
        if (binary_) add(line.text);
    }

    // The value once its last line has been read; `cutOff` when the file ended
    // while the data went on.
    RegFile::Value value(bool cutOff) const {
        if (!binary_ || cutOff) return value_;
        // The binary form of a 32-bit integer value, little-endian.
        const auto bytes = readHexBytes(joined_);
        if (!bytes || bytes->size() != 4) return value_;
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = n << 8 | (*bytes)[static_cast<std::size_t>(i)];
        return {RegFile::ValueType::Dword, static_cast<std::int32_t>(n)};
    }

  private:
    // The lines of binary data are joined without the '\' at their ends and the
    // blanks around them. A run of blanks inside a line stands as one: four bytes
    // take at most 19 characters then, and anything longer is no integer value.
    void add(std::string_view text) {
        text = trim(text);
        if (text.ends_with('\\')) text.remove_suffix(1);
        for (const char c : text) {
            if (isBlank(c) && !joined_.empty() && isBlank(joined_.back())) continue;
            joined_ += isBlank(c) ? ' ' : c;
        }
        if (joined_.size() > 32) binary_ = false;
    }

    RegFile::Value value_{RegFile::ValueType::Other, 0};
    bool binary_ = false;
    std::string joined_;
};

std::string dwordLine(std::string_view name, std::int32_t data) {
    std::string line = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') line += '\\';
        line += c;
    }
    line += "\"=dword:";
    const auto n = static_cast<std::uint32_t>(data);
    for (int shift = 28; shift >= 0; shift -= 4) line += "0123456789abcdef"[(n >> shift) & 0xF];
    return line;
}

// ---- entries -----------------------------------------------------------------------------

// The file as the entries a registry editor imports: a key line, a value with its
// continuation lines, or a passive line (the header, blank lines, comments,
// anything not understood). The header may follow blank lines and comments,
// nothing else.
class EntryReader {
  public:
    enum class Kind : std::uint8_t { Passive, Key, Value };
    struct Step {
        Line line;
        std::uint64_t entry = 0;         // numbered from 1
        bool continuation = false;       // the line goes on with the value before it
        Kind kind = Kind::Passive;       // of the entry
        bool ends = true;                // the entry ends with this line
        std::optional<ValueLine> value;  // the first line of a value
    };

    explicit EntryReader(ByteSource& in) : lines_(in) {}

    // The entry the next line belongs to, and whether it goes on with the one before.
    std::uint64_t nextEntry() const { return continuing_ ? entry_ : entry_ + 1; }
    bool continuing() const { return continuing_; }

    // The next line; false at the end of the file, on a failure of the source and
    // at the first line that shows the file is no registry file.
    bool next(Step& step, Output* copy) {
        if (!lines_.next(step.line, copy)) return false;
        step.continuation = continuing_;
        step.value.reset();
        if (!continuing_) {
            ++entry_;
            kind_ = Kind::Passive;
        }
        step.entry = entry_;
        const std::string_view text = step.line.text;
        if (continuing_) {
            continuing_ = step.line.last == '\\';
        } else if (!header_) {
            header_ = !step.line.cut && (text == kHeader5 || text == kHeader4);
            if (!header_ && !text.empty() && !text.starts_with(';')) {
                notRegistry_ = true;
                return false;
            }
        } else if (text.starts_with('[')) {
            kind_ = Kind::Key;
        } else if ((step.value = readValueLine(text))) {
            kind_ = Kind::Value;
            continuing_ = startsWithNoCase(step.value->data, "hex") && step.line.last == '\\';
        }
        step.kind = kind_;
        step.ends = !continuing_;
        return true;
    }

    // After the last line: whether the file is a registry file read to its end.
    RegFile::Status status() const {
        if (lines_.failed()) return RegFile::Status::ReadError;
        if (notRegistry_ || !header_) return RegFile::Status::NotRegistryFile;
        return RegFile::Status::Ok;
    }
    // The file ended in the middle of binary data.
    bool cutOff() const { return continuing_; }
    const LineReader& lines() const { return lines_; }

  private:
    LineReader lines_;
    std::uint64_t entry_ = 0;
    Kind kind_ = Kind::Passive;
    bool continuing_ = false;
    bool header_ = false;
    bool notRegistry_ = false;
};

}  // namespace

std::ptrdiff_t MemorySource::read(std::span<char> buffer) {
    const std::size_t n = std::min({buffer.size(), piece_, bytes_.size() - at_});
    std::memcpy(buffer.data(), bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
}

RegFile::RegFile(std::string_view keyPath, std::vector<std::string> names)
    : keyPath_(keyPath), names_(std::move(names)) {
    for (const std::string_view part : splitPath(keyPath_)) key_.emplace_back(part);
    values_.resize(names_.size());
    match_.resize(names_.size());
}

RegFile::Status RegFile::read(ByteSource& in) {
    exists_ = hasSection_ = crlf_ = endsInBlankLine_ = false;
    std::fill(values_.begin(), values_.end(), Value{});
    EntryReader reader(in);
    EntryReader::Step step;
    bool inSection = false;          // the lines are in a section of the key
    std::vector<std::size_t> names;  // those the value being read sets
    std::optional<ValueData> data;
    // A value of the key's ends: the last word on its names, and the place of
    // the values added by a save.
    const auto valueEnds = [&](bool cutOff) {
        for (const std::size_t n : names) {
            values_[n] = data->value(cutOff);
            match_[n] = step.entry;
        }
        lastValue_ = cutOff ? lastValue_ : step.entry;
    };
    std::uint64_t sectionLine = 0;
    while (reader.next(step, nullptr)) {
        endsInBlankLine_ = step.kind == EntryReader::Kind::Passive && step.line.empty;
        if (step.kind == EntryReader::Kind::Key) {
            inSection = false;
            const KeyLine k = readKeyLine(step.line, key_);
            if (k.deleted && (k.relation == Relation::Above || k.relation == Relation::Same)) {
                exists_ = hasSection_ = false;
                std::fill(values_.begin(), values_.end(), Value{});
            } else if (!k.deleted && k.relation == Relation::Same) {
                exists_ = hasSection_ = inSection = true;
                sectionLine = lastValue_ = step.entry;
                std::fill(match_.begin(), match_.end(), std::nullopt);
            } else if (!k.deleted && k.relation == Relation::Below) {
                exists_ = true;  // opening a key below creates the key too
            }
            continue;
        }
        if (step.kind != EntryReader::Kind::Value || !inSection) continue;
        if (!step.continuation) {
            names.clear();
            data.reset();
            for (std::size_t n = 0; n < names_.size() && !step.value->isDefault; ++n) {
                if (equalNoCase(step.value->name, names_[n])) names.push_back(n);
            }
            if (!names.empty()) data.emplace(step.value->data, step.line.cut);
        } else if (data) {
            data->addLine(step.line);
        }
        if (step.ends) valueEnds(false);
    }
    read_ = reader.status();
    if (read_ == Status::Ok && inSection && reader.cutOff()) {
        // Binary data cut off by the end of the file would take in a line put
        // after it as its continuation.
        valueEnds(true);
        lastValue_ = sectionLine;
    }
    if (read_ != Status::Ok) {
        exists_ = hasSection_ = false;
        std::fill(values_.begin(), values_.end(), Value{});
    }
    crlf_ = reader.lines().crlf();
    size_ = reader.lines().size();
    hash_ = reader.lines().hash();
    return read_;
}

RegFile::Status RegFile::write(ByteSource& in, std::span<const std::int32_t> data,
                               const ByteSink& sink) const {
    if (key_.empty()) return Status::InvalidKeyPath;
    if (data.size() != names_.size()) return Status::WriteError;  // no value for each name
    if (read_ == Status::ReadError) return Status::ReadError;
    Output out(sink);
    const std::string_view eol = read_ == Status::Ok && crlf_ ? "\r\n" : "\n";
    const auto line = [&](std::string_view text) {
        out.append(text);
        out.append(eol);
    };
    const auto section = [&](const auto& included) {
        for (std::size_t n = 0; n < names_.size(); ++n) {
            if (included(n)) line(dwordLine(names_[n], data[n]));
        }
    };
    const auto all = [](std::size_t) { return true; };

    if (read_ == Status::NotRegistryFile) {
        line(kHeader5);
        line("");
        line("[" + keyPath_ + "]");
        section(all);
        return out.finish() ? Status::Ok : Status::WriteError;
    }

    if (!in.rewind()) return Status::ReadError;
    EntryReader reader(in);
    EntryReader::Step step;
    while (true) {
        // The entry a value replaces is written as that value, once, in its place.
        const std::uint64_t entry = reader.nextEntry();
        std::optional<std::size_t> replaced;
        for (std::size_t n = 0; hasSection_ && n < names_.size(); ++n) {
            if (match_[n] == entry) replaced = n;
        }
        if (replaced && !reader.continuing()) line(dwordLine(names_[*replaced], data[*replaced]));
        if (!reader.next(step, replaced ? nullptr : &out)) break;
        if (!replaced) out.append(eol);
        if (hasSection_ && step.ends && step.entry == lastValue_) {
            section([&](std::size_t n) { return !match_[n]; });
        }
    }
    if (reader.status() == Status::ReadError) return Status::ReadError;
    if (reader.status() != Status::Ok || reader.lines().size() != size_ ||
        reader.lines().hash() != hash_) {
        return Status::SourceChanged;
    }
    if (!hasSection_) {
        // A new section at the end, after a blank line.
        if (!endsInBlankLine_) line("");
        line("[" + keyPath_ + "]");
        section(all);
    }
    return out.finish() ? Status::Ok : Status::WriteError;
}

}  // namespace zormia
