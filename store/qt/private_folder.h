#pragma once
// Folders of a user's own files (the counter store, the zoom, the recorded
// sessions) are made for their owner alone (read, write, search) whatever the
// umask: in a folder others may write in, another user could put a link of
// their own in place of a file and have the next save written where it points.

#include <QString>

namespace zormia {

// The folder of a user's files of one kind: the one the environment variable
// `variable` names (XDG_CONFIG_HOME, XDG_STATE_HOME), or `fallback` in the home
// folder (".config", ".local/state") where the variable is unset, empty or a
// relative path.
QString userFolder(const char* variable, const char* fallback);

// Makes `path` and the folders missing above it, each for its owner alone.
// Folders that are there already stay as they are. Returns 0 when the folder is
// there, otherwise the error number of the failure (ENOTDIR where something
// other than a folder stands in the way).
int makePrivateFolder(const QString& path);

}  // namespace zormia
