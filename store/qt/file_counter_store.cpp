#include "store/qt/file_counter_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "store/qt/private_folder.h"
#include "store/reg_file.h"

namespace zormia {

namespace {

std::string message(std::string_view format, std::string_view name) {
    std::string text(format);
    const std::size_t at = text.find("%s");
    text.replace(at, 2, name);
    return text;
}

// The store file, opened for reading when it is there: only a regular file is
// opened, so that a pipe or a device in its place cannot block the desk or feed
// it without end.
class StoreFile final : public ByteSource {
  public:
    enum class State {
        Missing,  // no file: a new one may be written
        Open,     // open for reading
        Refused,  // there, but not a regular file or not readable
    };

    explicit StoreFile(const QString& path) : file_(path) {
        const QFileInfo info(path);
        if (!info.exists()) return;
        state_ = info.isFile() && file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
                     ? State::Open
                     : State::Refused;
    }
    State state() const { return state_; }

    std::ptrdiff_t read(std::span<char> buffer) override {
        if (state_ != State::Open) return 0;  // a missing file reads as no bytes
        return file_.read(buffer.data(), static_cast<qint64>(buffer.size()));
    }
    bool rewind() override { return state_ != State::Open || file_.seek(0); }

  private:
    QFile file_;
    State state_ = State::Missing;
};

RegFile counterKey() {
    return RegFile(FileCounterStore::kKeyPath,
                   std::vector<std::string>(kCounterNames.begin(), kCounterNames.end()));
}

}  // namespace

QString FileCounterStore::defaultPath() {
    return userFolder("XDG_CONFIG_HOME", ".config") + "/zormia/user.reg";
}

std::optional<std::vector<RegFile::Value>> FileCounterStore::peek() const {
    StoreFile file(path());
    if (file.state() != StoreFile::State::Open) return std::nullopt;
    RegFile reg = counterKey();
    if (reg.read(file) != RegFile::Status::Ok || !reg.keyExists()) return std::nullopt;
    return reg.values();
}

CounterStore::LoadResult FileCounterStore::load(
    const std::array<std::int32_t*, kCounterCount>& counters) {
    LoadResult result;
    const auto found = peek();
    if (!found) return result;
    const std::vector<RegFile::Value>& values = *found;
    for (std::size_t i = 0; i < kCounterNames.size(); ++i) {
        switch (values[i].type) {
            case RegFile::ValueType::Missing:
                result.error = message("Failed to get data for '%s'", kCounterNames[i]);
                return result;
            case RegFile::ValueType::Other:
                result.error = message("Invalid data type for '%s'", kCounterNames[i]);
                return result;
            case RegFile::ValueType::Dword:
                *counters[i] = values[i].dword;
                break;
        }
    }
    result.loaded = true;
    return result;
}

std::string FileCounterStore::save(const std::array<std::int32_t, kCounterCount>& counters) {
    const QString filePath = path();
    if (makePrivateFolder(QFileInfo(filePath).absolutePath()) != 0) return {};
    StoreFile file(filePath);
    if (file.state() == StoreFile::State::Refused) return {};
    // The file is read through once before anything is written, and again as the
    // new one is written: one that cannot be read is a store that cannot be opened.
    RegFile reg = counterKey();
    if (reg.read(file) == RegFile::Status::ReadError) return {};

    // The whole file is replaced or nothing is; the first value is the one whose
    // write is refused. Unbuffered, and flushed before the commit: the commit
    // alone takes a write that failed in its final flush (a full disk) for a good
    // one and puts the cut-off file in place of the old.
    const std::string refused = message("Failed to set data for '%s'", kCounterNames[0]);
    QSaveFile out(filePath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return refused;
    if (file.state() == StoreFile::State::Missing &&
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        out.cancelWriting();
        return refused;
    }
    const auto write = [&out](std::string_view piece) {
        const auto size = static_cast<qint64>(piece.size());
        return out.write(piece.data(), size) == size;
    };
    if (reg.write(file, counters, write) != RegFile::Status::Ok || !out.flush()) {
        out.cancelWriting();
        return refused;
    }
    if (!out.commit()) return refused;
    return {};
}

}  // namespace zormia
