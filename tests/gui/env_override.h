#pragma once
// An environment variable set for a test (or a part of one) and put back as it
// was afterwards: the program's folders follow XDG_CONFIG_HOME, XDG_STATE_HOME
// and HOME.

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace zormia::testing {

class EnvOverride {
  public:
    // Sets `name` to `value`, or unsets it when there is no value.
    EnvOverride(const char* name, const std::optional<QByteArray>& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~EnvOverride() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

}  // namespace zormia::testing
