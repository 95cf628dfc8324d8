#pragma once
// The window program (Program::Mode::Interactive) on the offscreen platform, on a
// clock the test sets, worked as the trainee works it: mouse presses and releases
// delivered to the program's windows as the windowing system delivers them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/program.h"
#include "app/start_window.h"
#include "desk/catalogue.h"
#include "desk/qt/pul_window.h"
#include "tests/common/script_run.h"

namespace zormia::testing {

struct ManualClock {
    std::int64_t now = 0;
    Program::Clock clock() {
        return [this] { return now; };
    }
};

inline QWidget* deskElement(Program& program, const char* name) {
    return program.deskWindow().elementWidget(*elementByName(name));
}

inline QWidget* formElement(QWidget* window, const char* name) {
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

// A press at `local` of `element` and a release at `releaseLocal` of
// `releaseOn` (the same element and point by default), as the windowing system
// hands them to the element's window.
inline void press(QWidget* element, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = element->window();
    QTest::mousePress(top->windowHandle(), button, {}, element->mapTo(top, local));
}
inline void release(QWidget* element, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = element->window();
    QTest::mouseRelease(top->windowHandle(), button, {}, element->mapTo(top, local));
}
inline void click(QWidget* element, std::optional<QPoint> local = std::nullopt) {
    const QPoint at = local ? *local : element->rect().center();
    press(element, at);
    release(element, at);
    QApplication::processEvents();
}

// The line a recording holds for a click at `local` of the element `name`, and
// for one at the element's centre (where click() presses by default).
inline std::string clickLine(const std::string& name, QPoint local) {
    return "click " + name + " " + std::to_string(local.x()) + " " + std::to_string(local.y());
}
inline std::string centreClick(const std::string& name, const QWidget* element) {
    return clickLine(name, element->rect().center());
}

// Writes `text` to the file `name` in `dir`: its path.
inline QString writeFile(const QTemporaryDir& dir, const char* name, const std::string& text) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        ADD_FAILURE() << "could not write " << path.toStdString();
    }
    return path;
}

// A choice from the desk's menu bar, with the mouse: the submenu, then its item.
inline void chooseFromMenu(PulWindow& pul, const char* submenu, const char* item) {
    QMenuBar* bar = pul.menuBar();
    click(bar, bar->actionGeometry(pul.menuAction(QString::fromLatin1(submenu))).center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "the menu " << submenu << " did not open";
    click(menu, menu->actionGeometry(pul.menuAction(QString::fromLatin1(item))).center());
}

// Runs the program's event loop with `action` as its first step, as the end of
// a desktop session reaches the running program: the loop's exit code once the
// program has ended, or -1 when it refused to end (a window that would not
// close) and was still running seconds later.
inline int exitCodeOfLoopAfter(const std::function<void()>& action) {
    QTimer::singleShot(0, action);
    QTimer stuck;
    stuck.setSingleShot(true);
    // exit() ends the loop without asking the windows, as quit() does.
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    stuck.start(10000);
    return QApplication::exec();
}

}  // namespace zormia::testing
