#pragma once
// The counter store as a script's `store` line gives it: which of the ten values
// the key holds and of what type (`store sza=3 szb="" ...`, `store none`). A
// recording starts with the store as the desk found it, so that its replay loads
// the same counters and shows the same messages of the store on any machine;
// zormia-script and the replay on the desk then run on a store file of their own
// that starts as the line says, never on the trainee's own.

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/script/script_parser.h"
#include "store/counter_store.h"

namespace zormia {

class FileCounterStore;

// The store file at `path` as a store line, read without changing anything: a
// dword value as its integer, a value of another type as a string, a missing
// value left out. A file that is missing, cannot be read, is too large or holds
// no key reads as `store none`, as the desk's load finds no key there either.
ScriptCommand readStoreLine(const QString& path);

// A store of its own: a file in a private temporary folder (for its owner
// alone), holding the key as `store` says before anything reads it; the folder
// goes with the object.
class PrivateStore : public CounterStore {
  public:
    // Nothing, with the reason in `error`, when the folder or the file cannot be
    // made.
    static std::unique_ptr<PrivateStore> make(const ScriptCommand& store, std::string* error);
    ~PrivateStore() override;

    const QString& path() const { return path_; }
    LoadResult load(const std::array<std::int32_t*, kCounterCount>& counters) override;
    std::string save(const std::array<std::int32_t, kCounterCount>& counters) override;

  private:
    PrivateStore() = default;
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<FileCounterStore> file_;
};

}  // namespace zormia
