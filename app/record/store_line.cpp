/*
 * Translates between a counter store file and a script's store line. readStoreLine peeks at a
 * store file and lists each value the key holds, in kCounterNames order. PrivateStore::make goes
 * the other way: it writes a fresh file in a temporary folder from a store line, then serves load
 * and save through a FileCounterStore on that file. A `store none` line leaves the folder empty,
 * so the store finds no key.
 */
#include "app/record/store_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "store/qt/file_counter_store.h"
#include "store/reg_file.h"

namespace zormia {
namespace {

// A value of another type in the file: a string, its text kept where the file's
// format can hold it (a line break becomes a blank).
std::string stringLine(std::string_view name, const std::string& text) {
    std::string line = "\"" + std::string(name) + "\"=\"";
    for (const char c : text) {
        // A quote or backslash gets a backslash in front. Bytes below 0x20 become a blank, while
        // bytes from 0x80 pass unchanged because the comparison is on unsigned char.
        if (c == '"' || c == '\\') line += '\\';
        line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return line + "\"";
}

std::string dwordLine(std::string_view name, std::int64_t value) {
    char data[16];
    // Keeps only the low 32 bits, as eight hex digits: 3 gives 00000003 and -1 gives ffffffff.
    std::snprintf(data, sizeof data, "%08x", static_cast<unsigned>(value & 0xFFFFFFFF));
    return "\"" + std::string(name) + "\"=dword:" + data;
}

// The text of a store file that holds what `store` says.
std::string storeFileText(const ScriptCommand& store) {
    // This is the header and key line of the Windows registry export format, with the key path
    // that FileCounterStore uses.
    std::string text = "Windows Registry Editor Version 5.00\n\n[" +
                       std::string(FileCounterStore::kKeyPath) + "]\n";
    // Pairs beyond the shorter of names and values are not written.
    for (std::size_t i = 0; i < store.names.size() && i < store.values.size(); ++i) {
        const StateValue& v = store.values[i];
        if (const auto* n = std::get_if<std::int64_t>(&v)) {
            text += dwordLine(store.names[i], *n) + "\n";
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            text += stringLine(store.names[i], *s) + "\n";
        }
    }
    return text;
}

}  // namespace

ScriptCommand readStoreLine(const QString& path) {
    ScriptCommand line;
    line.kind = ScriptCommand::Kind::Store;
    // The line starts as `store none`, and only a readable key clears noKey.
    line.noKey = true;
    const auto values = FileCounterStore(path).peek();
    if (!values) return line;
    line.noKey = false;
    // Adds one entry per value the key holds, in kCounterNames order; a missing value adds
    // nothing.
    for (std::size_t i = 0; i < kCounterNames.size(); ++i) {
        switch ((*values)[i].type) {
            case RegFile::ValueType::Missing:
                break;
            case RegFile::ValueType::Dword:
                line.names.emplace_back(kCounterNames[i]);
                line.values.emplace_back(static_cast<std::int64_t>((*values)[i].dword));
                break;
            case RegFile::ValueType::Other:
                // Which type the value has says nothing to the desk: its load
                // stops at it with "Invalid data type" all the same.
                line.names.emplace_back(kCounterNames[i]);
                line.values.emplace_back(std::string());
                break;
        }
    }
    return line;
}

std::unique_ptr<PrivateStore> PrivateStore::make(const ScriptCommand& store, std::string* error) {
    std::unique_ptr<PrivateStore> result(new PrivateStore);
    // QTemporaryDir makes its folder when it is constructed, and an invalid one means it could
    // not.
    if (!result->dir_.isValid()) {
        if (error) *error = "cannot make a private folder for the counter store";
        return nullptr;
    }
    result->path_ = result->dir_.filePath(QStringLiteral("user.reg"));
    result->file_ = std::make_unique<FileCounterStore>(result->path_);
    // No file is written, which the store reads as no key.
    if (store.noKey) return result;  // no file: no key
    const std::string text = storeFileText(store);
    const QByteArray name = QFile::encodeName(result->path_);
    // O_EXCL with 0600 means the file must be new and is for its owner alone.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // An interrupted write is retried, and a write of zero bytes counts as a failure.
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // A failing close also counts as a failed write.
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written) {
        if (error)
            *error = "cannot write the private counter store: " + std::string(std::strerror(errno));
        return nullptr;
    }
    return result;
}

PrivateStore::~PrivateStore() = default;

// load and save go straight to the FileCounterStore on the private file.
CounterStore::LoadResult PrivateStore::load(
    const std::array<std::int32_t*, kCounterCount>& counters) {
    return file_->load(counters);
}

std::string PrivateStore::save(const std::array<std::int32_t, kCounterCount>& counters) {
    return file_->save(counters);
}

}  // namespace zormia
