/*
 * Keeps the desk's zoom in an INI file read and written through QSettings; rememberZoom ties the
 * two together, loading the zoom once and saving each later choice.
 */
#include "app/view_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>

#include "desk/qt/pul_window.h"
#include "store/qt/private_folder.h"

namespace zormia {
namespace {

const QString kZoomKey = QStringLiteral("desk/zoom");

}  // namespace

QString viewSettingsPath() {
    return userFolder("XDG_CONFIG_HOME", ".config") + "/zormia/view.conf";
}

int savedZoomPercent() {
    const QSettings settings(viewSettingsPath(), QSettings::IniFormat);
    bool number = false;
    const int percent = settings.value(kZoomKey).toInt(&number);
    // toInt clears the flag both when the key is absent and when its text is no integer, so either
    // case falls back to 100.
    if (!number) return 100;
    return std::clamp(percent, PulWindow::kMinZoom, PulWindow::kMaxZoom);
}

bool saveZoomPercent(int percent) {
    const QString path = viewSettingsPath();
    if (makePrivateFolder(QFileInfo(path).absolutePath()) != 0) return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kZoomKey, percent);
    // sync writes the file now, and status() reports a failed write only after it.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void rememberZoom(PulWindow& desk) {
    desk.setZoomPercent(savedZoomPercent());
    // The desk is the connection's context, so the lambda is no longer called once the desk is
    // gone; the result of a save is ignored.
    QObject::connect(&desk, &PulWindow::zoomChosen, &desk,
                     [](int percent) { saveZoomPercent(percent); });
}

}  // namespace zormia
