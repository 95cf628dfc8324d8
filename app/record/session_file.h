#pragma once
// The file a session is recorded into, line by line.
//
// Sessions go to $XDG_STATE_HOME/zormia/sessions/ (~/.local/state/zormia/sessions/
// when the variable is unset, empty or relative), one file per run named by the
// local time at which it started (2026-12-13_09-41-07.zs; -2, -3, ... added when
// that name is taken, so that two runs in one second keep both), the newest ones
// kept and older ones deleted. Folders the recorder makes and every session file
// are for their owner alone, as the counter store's are.
//
// Each line goes to the system with one write as it comes, so a crash or a kill
// loses nothing written before it. Recording never disturbs the desk: a folder
// that cannot be made, a full disk or a refused write stops the recording with
// one line on standard error, and every later write does nothing.

#include <QDateTime>
#include <QString>
#include <memory>
#include <string_view>

namespace zormia {

class SessionFile {
  public:
    static constexpr int kKeptSessions = 100;

    // The folder of the recorded sessions, as the environment gives it now.
    static QString defaultFolder();
    // The name of a session that started at `start`, with its suffix (0: none).
    static QString fileName(const QDateTime& start, int suffix);

    // A new file in `folder` (made when missing) for a session that starts at
    // `start`; then only the newest `keep` sessions there are kept. Null, with
    // the line on standard error said, when it cannot be made.
    static std::unique_ptr<SessionFile> createIn(const QString& folder, const QDateTime& start,
                                                 int keep = kKeptSessions);
    // The file at `path`, made or emptied.
    static std::unique_ptr<SessionFile> createAt(const QString& path);

    ~SessionFile();
    SessionFile(const SessionFile&) = delete;
    SessionFile& operator=(const SessionFile&) = delete;

    // Writes `line` and a line end. False once the recording has stopped.
    bool writeLine(std::string_view line);
    bool recording() const { return fd_ >= 0; }
    const QString& path() const { return path_; }

  private:
    SessionFile(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    void stop(int error);

    int fd_ = -1;
    QString path_;
};

}  // namespace zormia
