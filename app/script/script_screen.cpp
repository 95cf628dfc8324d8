#include "app/script/script_screen.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

namespace zormia {
namespace {

// Under a scale factor the screen keeps its logical size (QT_SCALE_FACTOR=2 makes
// it 2560 x 2048 pixels).
std::string screenDescription() {
    double scale = 1.0;
    if (const char* factor = std::getenv("QT_SCALE_FACTOR")) {
        const double value = std::strtod(factor, nullptr);
        if (value > 0 && value <= 16) scale = value;
    }
    return R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": )" +
           std::to_string(std::lround(1280 * scale)) + R"(, "height": )" +
           std::to_string(std::lround(1024 * scale)) +
           R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
}

// The screen's description lives in an anonymous file of this process's own
// memory, named to the platform by its descriptor (/proc/self/fd/N): nothing is
// created in a folder that other users share, so nobody can plant a link in its
// way or read or change it.
int writeScreenDescription() {
    const int fd = memfd_create("zormia-screen", MFD_CLOEXEC);
    if (fd < 0) return -1;
    const std::string text = screenDescription();
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            close(fd);
            return -1;
        }
        written += static_cast<std::size_t>(n);
    }
    return fd;
}

// The offscreen platform has no window stacking and no runtime folder; its
// remarks about them say nothing about the exercise.
void quietPlatformRemarks(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (text.startsWith(QStringLiteral("This plugin does not support")) ||
        text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR"))) {
        return;
    }
    std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << '\n';
}

}  // namespace

ScriptScreen::ScriptScreen() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::string(platform) == "offscreen") {
        // Without the description the platform's own 800 x 800 screen is used:
        // the desk then shows in part, but the script still runs.
        descriptor_ = writeScreenDescription();
        if (descriptor_ >= 0) {
            const std::string value =
                "offscreen:configfile=/proc/self/fd/" + std::to_string(descriptor_);
            setenv("QT_QPA_PLATFORM", value.c_str(), 1);
        }
    }
    qInstallMessageHandler(quietPlatformRemarks);
}

ScriptScreen::~ScriptScreen() {
    qInstallMessageHandler(nullptr);
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace zormia
