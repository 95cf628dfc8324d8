/*
 * Creates the file for each session and writes it line by line with plain POSIX calls. createIn
 * makes the private folder, claims a fresh name with an exclusive open, then prunes the oldest
 * recorder-named files down to `keep`. createAt opens a given path and truncates it. writeLine
 * pushes each line out through write; the first failure closes the descriptor through stop, so
 * recording() turns false and every later write returns false at once. Each failure is reported by
 * complain as one line on standard error.
 */
#include "app/record/session_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "store/qt/private_folder.h"

namespace zormia {
namespace {

void complain(const QString& what, const QString& path, int error) {
    // Builds one line of the form "zormia: what: path: system message", which is flushed straight
    // away.
    const std::string line = "zormia: " + what.toStdString() + ": " +
                             QFile::encodeName(path).toStdString() + ": " + std::strerror(error);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// The recorded sessions in `folder`, oldest first: only files named as the
// recorder names them, ordered by their start time and then their suffix.
std::vector<QString> sessionsIn(const QString& folder) {
    // The stamp uses the fixed-width form that fileName writes, so comparing stamps as text orders
    // them in time. The optional suffix has 1 to 6 digits.
    static const QRegularExpression name(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(?:-(\\d{1,6}))?\\.zs$"));
    struct Session {
        QString stamp;
        int suffix;
        QString file;
    };
    std::vector<Session> sessions;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Symbolic links and non-regular entries are skipped, so pruning removes only plain files.
        if (info.isSymLink() || !info.isFile()) continue;
        const auto match = name.match(info.fileName());
        if (!match.hasMatch()) continue;
        // A name without a suffix captures an empty string, which toInt turns into 0, so it sorts
        // before its -2 and -3 siblings.
        sessions.push_back({match.captured(1), match.captured(2).toInt(), info.filePath()});
    }
    std::sort(sessions.begin(), sessions.end(), [](const Session& a, const Session& b) {
        // Suffixes compare as numbers, so -10 comes after -2, an order a text comparison would
        // reverse.
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.suffix < b.suffix;
    });
    std::vector<QString> files;
    for (const Session& s : sessions) files.push_back(s.file);
    return files;
}

}  // namespace

QString SessionFile::defaultFolder() {
    return userFolder("XDG_STATE_HOME", ".local/state") + "/zormia/sessions";
}

QString SessionFile::fileName(const QDateTime& start, int suffix) {
    QString name = start.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    if (suffix > 0) name += QStringLiteral("-%1").arg(suffix);
    return name + QStringLiteral(".zs");
}

std::unique_ptr<SessionFile> SessionFile::createIn(const QString& folder, const QDateTime& start,
                                                   int keep) {
    if (const int error = makePrivateFolder(folder)) {
        complain(QStringLiteral("sesja nie będzie nagrana, nie można utworzyć folderu"), folder,
                 error);
        return nullptr;
    }
    // A new file only: a name that is taken gets the next suffix.
    for (int suffix = 0; suffix < 1000; ++suffix) {
        // Tries 0 first, which gives the bare name, then 2, 3 and so on up to 1000; the suffix -1
        // is never used.
        const QString path = QDir(folder).filePath(fileName(start, suffix > 0 ? suffix + 1 : 0));
        const QByteArray name = QFile::encodeName(path);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a taken name moves on to the next suffix; any other error ends the attempt.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            complain(QStringLiteral("sesja nie będzie nagrana"), path, errno);
            return nullptr;
        }
        std::unique_ptr<SessionFile> file(new SessionFile(fd, path));
        // The newest sessions stay, this one among them.
        const std::vector<QString> sessions = sessionsIn(folder);
        // Example: 102 sessions with keep 100 give old = 2, so the two oldest are removed. A
        // result of zero or less removes nothing.
        const auto old = static_cast<std::ptrdiff_t>(sessions.size()) - keep;
        for (std::ptrdiff_t i = 0; i < old; ++i) {
            // The new file is spared even when it sorts among the oldest.
            if (sessions[static_cast<std::size_t>(i)] != path) {
                QFile::remove(sessions[static_cast<std::size_t>(i)]);
            }
        }
        return file;
    }
    // Reached only when all 1000 candidate names are taken.
    complain(QStringLiteral("sesja nie będzie nagrana"), folder, EEXIST);
    return nullptr;
}

std::unique_ptr<SessionFile> SessionFile::createAt(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Unlike createIn, this opens an existing file and truncates it, follows links, makes no
    // folder and prunes nothing.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        complain(QStringLiteral("sesja nie będzie nagrana"), path, errno);
        return nullptr;
    }
    return std::unique_ptr<SessionFile>(new SessionFile(fd, path));
}

SessionFile::~SessionFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool SessionFile::writeLine(std::string_view line) {
    if (fd_ < 0) return false;
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        // An interrupted write is retried with the same remaining bytes.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes makes no progress, so it is treated as a full disk.
            stop(n < 0 ? errno : ENOSPC);
            return false;
        }
        // A partial write continues from where it stopped.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SessionFile::stop(int error) {
    complain(QStringLiteral("nagrywanie sesji przerwane"), path_, error);
    ::close(fd_);
    // -1 is what recording() and writeLine test, so the file is never written or closed again.
    fd_ = -1;
}

}  // namespace zormia
