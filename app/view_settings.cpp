#include "app/view_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

#include "desk/qt/pul_window.h"

namespace zormia {
namespace {

const QString kZoomKey = QStringLiteral("desk/zoom");

// Creates the folder `path` and those missing above it, each for its owner alone,
// as the counter store makes them: the folder is shared with the store file, and
// in a folder others may write in another user could plant a link in its place.
bool makePrivatePath(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return true;
    if (info.exists() || info.isSymLink()) return false;
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath() && !makePrivatePath(parent)) return false;
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
           QFileInfo(path).isDir();
}

}  // namespace

QString viewSettingsPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.config";
    return base + "/zormia/view.conf";
}

int savedZoomPercent() {
    const QSettings settings(viewSettingsPath(), QSettings::IniFormat);
    bool number = false;
    const int percent = settings.value(kZoomKey).toInt(&number);
    if (!number) return 100;
    return std::clamp(percent, PulWindow::kMinZoom, PulWindow::kMaxZoom);
}

bool saveZoomPercent(int percent) {
    const QString path = viewSettingsPath();
    if (!makePrivatePath(QFileInfo(path).absolutePath())) return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kZoomKey, percent);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void rememberZoom(PulWindow& desk) {
    desk.setZoomPercent(savedZoomPercent());
    QObject::connect(&desk, &PulWindow::zoomChosen, &desk,
                     [](int percent) { saveZoomPercent(percent); });
}

}  // namespace zormia
