/*
 * Picks the folder for one kind of user file from the environment, and creates a missing folder
 * and its missing parents top-down with mode 0700, accepting a folder already there.
 */
#include "store/qt/private_folder.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace zormia {

QString userFolder(const char* variable, const char* fallback) {
    const QString base = qEnvironmentVariable(variable);
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        return QDir::homePath() + u'/' + QLatin1String(fallback);
    }
    return base;
}

int makePrivateFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return 0;
    // A symbolic link counts as in the way, even a dangling one that exists() does not see.
    if (info.exists() || info.isSymLink()) return ENOTDIR;
    const QString parent = info.absolutePath();
    // The root is its own parent, which ends the recursion.
    if (parent != info.absoluteFilePath()) {
        if (const int error = makePrivateFolder(parent)) return error;
    }
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    if (::mkdir(name.constData(), 0700) == 0) return 0;
    const int error = errno;
    // Made meanwhile by somebody else: fine where it is a folder now.
    return error == EEXIST && QFileInfo(path).isDir() ? 0 : error;
}

}  // namespace zormia
