#pragma once
// The counter store as a per-user file: $XDG_CONFIG_HOME/zormia/user.reg
// (~/.config/zormia/user.reg when XDG_CONFIG_HOME is unset, empty or relative),
// holding the key HKEY_CURRENT_USER\Software\Tremix\sygnaly in the text format of
// registry export files (store/reg_file.h), so that the key can be carried to and
// from a registry editor.
//
// Load reads the file and, when it holds the key, the ten values in order. A file
// that is missing, cannot be read or is no registry file at all holds no key: the
// load is skipped without a message.
//
// Save reads the file through, then writes a new file beside it from the old one
// read again, with the ten values set, and renames it over the old, so that a
// failed save leaves the old file as it was and reports "Failed to set data for
// 'sza'". Other keys and values in the file stay as they are. A file of any
// size is read and written a piece at a time, in memory that does not grow with
// it. A folder that cannot be created, or a file that is there but cannot be
// read, is a store that cannot be opened: nothing is written and nothing is
// reported. A file that holds no registry data is replaced by one holding the
// key. A new file is readable and writable by its owner only, and so is each
// folder the save creates for it; an existing file or folder keeps its
// permissions.

#include <QString>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "store/counter_store.h"
#include "store/reg_file.h"

namespace zormia {

class FileCounterStore : public CounterStore {
  public:
    // The key that holds the counters.
    static constexpr std::string_view kKeyPath = "HKEY_CURRENT_USER\\Software\\Tremix\\sygnaly";

    // The file at its standard place, looked up on every load and save.
    FileCounterStore() = default;
    // The file at `path`.
    explicit FileCounterStore(QString path) : path_(std::move(path)) {}

    // $XDG_CONFIG_HOME/zormia/user.reg as the environment gives it now.
    static QString defaultPath();

    // The ten values as a load would find them now (in the order of the
    // counters), without loading or changing anything; nothing where a load
    // would find no key (no file, a file that cannot be read, no key in it).
    std::optional<std::vector<RegFile::Value>> peek() const;

    LoadResult load(const std::array<std::int32_t*, kCounterCount>& counters) override;
    std::string save(const std::array<std::int32_t, kCounterCount>& counters) override;

  private:
    QString path() const { return path_.isEmpty() ? defaultPath() : path_; }

    QString path_;
};

}  // namespace zormia
