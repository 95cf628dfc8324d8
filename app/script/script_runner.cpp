#include "app/script/script_runner.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QWindow>
#include <algorithm>

#include "app/about_windows.h"
#include "app/program.h"
#include "app/record/desk_pixels.h"
#include "app/record/program_input.h"
#include "app/start_window.h"
#include "desk/menus.h"
#include "desk/qt/pul_window.h"
#include "desk/tile_set.h"

namespace zormia {
namespace {

// A window's or an element's contents at scale 1. On a denser screen (a scale
// factor of 1.5 or 2) a grab would hold the screen's pixels, so the widget is
// painted once more into an image of one pixel per logical pixel.
QImage snapshot(QWidget* widget) {
    if (widget->devicePixelRatioF() == 1.0) return widget->grab().toImage();
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255) return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// A click as the mouse makes it: a press and a release at one point of the
// window, which hands them to the topmost widget under the pointer (a hidden,
// disabled or covered element never gets them), as a click on the screen is.
void pressAndRelease(QWindow* window, QPoint at, Qt::MouseButton button) {
    const QPointF local(at);
    const QPointF global(window->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

}  // namespace

// Message boxes do not block a script: the program counts each and keeps its
// text, and nothing shows them, so each is answered with OK at once.
ScriptRunner::ScriptRunner(Program& program, std::string scriptName, std::ostream& out,
                           std::ostream& err)
    : program_(program),
      state_(program),
      scriptName_(std::move(scriptName)),
      out_(out),
      err_(err) {}

int ScriptRunner::messages() const {
    return program_.messages();
}

int ScriptRunner::run(std::istream& in) {
    std::string line;
    settle();
    while (std::getline(in, line)) {
        ++lineNumber_;
        if (program_.terminated()) break;  // the program has ended
        const ParsedLine parsed = parseScriptLine(line);
        std::optional<Failure> failure;
        if (const auto* error = std::get_if<ScriptError>(&parsed)) {
            failure = Failure{2, error->text};
        } else if (const auto* command = std::get_if<ScriptCommand>(&parsed);
                   command && isExerciseLine(command->kind)) {
            failure = Failure{2, "an exercise's line in a script read line by line"};
        } else if (command) {
            if (until_ && command->kind == ScriptCommand::Kind::Wait &&
                program_.timers().now() + command->ms > *until_) {
                break;  // the rest happens after the moment asked for
            }
            failure = execute(*command);
        }
        if (failure) {
            err_ << scriptName_ << ':' << lineNumber_ << ": " << failure->text << '\n';
            return failure->status;
        }
    }
    if (until_ && !program_.terminated() && program_.timers().now() < *until_) {
        program_.advanceTo(*until_);
        settle();
    }
    return 0;
}

void ScriptRunner::settle() {
    if (!settling_) return;
    const ProgramInput::Outside outside;  // what comes in meanwhile is not the script's
    QApplication::processEvents();
}

void ScriptRunner::closePopup() {
    QMenu* popup = program_.deskWindow().popupMenu();
    if (!popup->isVisible()) return;
    popup->hide();
    settle();
}

bool ScriptRunner::makeActive(FormWindow* form) {
    if (program_.focus().active() != form) {
        program_.focus().activate(form);
        settle();
    }
    return !program_.terminated() && form->widget()->isVisible();
}

std::optional<ScriptRunner::Failure> ScriptRunner::execute(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const ProgramInput::Scope scope;  // what the command delivers is the program's own
    if (isOperation(c.kind) || c.kind == Kind::Wait) operationRun_ = true;
    switch (c.kind) {
        case Kind::Click:
        case Kind::RightClick:
            return click(c);
        case Kind::Menu:
            return menu(c.names[0]);
        case Kind::Wait:
            program_.advanceTo(program_.timers().now() + c.ms);
            settle();
            return std::nullopt;
        case Kind::Activate:
            return activate(c.names[0]);
        case Kind::Close:
            return close(c.names[0]);
        case Kind::Leave:
            // The program loses the focus to another application: an open popup
            // menu closes; the program's own active window stays.
            closePopup();
            return std::nullopt;
        case Kind::Return:
            // Getting the focus back moves nothing either.
            return std::nullopt;
        case Kind::Dump:
            return dump(c.names);
        case Kind::Expect:
            return expect(c.names[0], c.value);
        case Kind::Shot:
            return shot(c.names[0], c.names[1]);
        case Kind::Picture:
            return picture(c.names[0], c.names[1]);
        case Kind::Zoom:
            program_.deskWindow().setZoomPercent(static_cast<int>(c.ms));
            settle();
            return std::nullopt;
        case Kind::Store:
            return store(c);
        case Kind::Title:
        case Kind::Brief:
        case Kind::Start:
        case Kind::At:
        case Kind::Task:
        case Kind::Goal:
        case Kind::Avoid:
        case Kind::Solution:
            // The exercise that holds them runs them (app/exercise/).
            return Failure{2, "an exercise's own line runs only in its exercise"};
    }
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::store(const ScriptCommand& c) {
    if (storeRun_) return Failure{2, "a script has one store line"};
    if (operationRun_) return Failure{2, "store must come before any operation"};
    if (!storeHandler_) return Failure{2, "store cannot be run here"};
    storeRun_ = true;
    const std::string error = storeHandler_(c);
    if (!error.empty()) return Failure{2, error};
    return std::nullopt;
}

ScriptRunner::Landing ScriptRunner::landing(const ScriptCommand& c) const {
    Landing at;
    if (c.names.empty()) return at;
    at.element = findElement(c.names[0]);
    if (!at.element) return at;
    at.local = at.element->rect().center();
    if (c.x && c.y) at.local = scriptPoint(at.element, *c.x, *c.y);
    return at;
}

bool ScriptRunner::wouldEndProgram(const ScriptCommand& c) const {
    QWidget* start = &program_.startWindow();
    if (c.kind == ScriptCommand::Kind::Close) {
        return c.names[0] == "START" && start->isVisible();
    }
    if (c.kind != ScriptCommand::Kind::Click || !start->isVisible()) return false;
    // A click ends the program when it lands on "Nie chce mi się." and no popup
    // menu takes it first.
    if (QApplication::activePopupWidget()) return false;
    const Landing at = landing(c);
    if (!at.element || at.element->window() != start) return false;
    const QPoint point = at.element == start ? at.local : at.element->mapTo(start, at.local);
    QWidget* hit = start->childAt(point);
    QWidget* quit = start->findChild<QWidget*>(QStringLiteral("ExplorerButton1"));
    return hit && quit && (hit == quit || quit->isAncestorOf(hit)) && quit->isEnabled();
}

// A script's element-local point: on the desk in the desk's own pixels, which
// the window may show zoomed.
QPoint ScriptRunner::scriptPoint(QWidget* element, std::int64_t x, std::int64_t y) const {
    const QPoint point(static_cast<int>(x), static_cast<int>(y));
    PulWindow& desk = program_.deskWindow();
    return element->window() == &desk ? replayedDeskPoint(desk, element, point) : point;
}

QWidget* ScriptRunner::findElement(const std::string& name) const {
    const QString qname = QString::fromStdString(name);
    if (FormWindow* form = program_.window(qname)) return form->widget();
    const auto dot = qname.indexOf(u'.');
    if (dot < 0) {
        if (auto id = elementByName(name); id && *id != ElementId::Canvas) {
            return program_.deskWindow().elementWidget(*id);
        }
        return nullptr;
    }
    FormWindow* form = program_.window(qname.left(dot));
    if (!form) return nullptr;
    const QString child = qname.mid(dot + 1);
    if (form->instanceName() == QStringLiteral("PUL")) {
        auto id = elementByName(child.toStdString());
        return id ? program_.deskWindow().elementWidget(*id) : nullptr;
    }
    return form->widget()->findChild<QWidget*>(child);
}

std::optional<ScriptRunner::Failure> ScriptRunner::click(const ScriptCommand& c) {
    const auto [element, local] = landing(c);
    if (!element) return Failure{2, "unknown element '" + c.names[0] + "'"};
    QWidget* window = element->window();
    // Where the desk is larger than its window, it is scrolled to bring the point
    // into view first.
    PulWindow& desk = program_.deskWindow();
    if (window == &desk && element != window) desk.bringIntoView(element, local);
    FormWindow* form = program_.focus().find(window);
    if (!form || !window->isVisible()) return std::nullopt;  // nothing there gets it
    // A click on a window that is not the active one makes it the active one.
    if (!makeActive(form)) return std::nullopt;
    const QPoint at = element == window ? local : element->mapTo(window, local);
    const bool right = c.kind == ScriptCommand::Kind::RightClick;
    pressAndRelease(window->windowHandle(), at, right ? Qt::RightButton : Qt::LeftButton);
    settle();
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::menu(const std::string& name) {
    PulWindow& desk = program_.deskWindow();
    QMenu* popup = desk.popupMenu();
    const bool popupItem = std::any_of(std::begin(kPopupMenu), std::end(kPopupMenu),
                                       [&](const MenuItemSpec& m) { return m.name == name; });
    if (popupItem) {
        if (!popup->isVisible()) return Failure{2, "menu item '" + name + "' is not open"};
        QAction* action = desk.menuAction(QString::fromStdString(name));
        popup->hide();
        action->trigger();
        settle();
        return std::nullopt;
    }
    const bool mainItem = std::any_of(std::begin(kMainMenu), std::end(kMainMenu),
                                      [&](const MenuItemSpec& m) { return m.name == name; });
    if (!mainItem) return Failure{2, "unknown menu item '" + name + "'"};
    if (!desk.isVisible())
        return Failure{2, "menu item '" + name + "' cannot be reached: the desk is not shown"};
    if (popup->isVisible()) popup->hide();
    if (!makeActive(program_.focus().find(&desk))) return std::nullopt;
    QAction* action = desk.menuAction(QString::fromStdString(name));
    if (!action->menu()) action->trigger();  // a submenu only opens
    settle();
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::activate(const std::string& name) {
    FormWindow* form = program_.window(QString::fromStdString(name));
    if (!form) return Failure{2, "unknown window '" + name + "'"};
    if (!form->widget()->isVisible()) return Failure{2, "window '" + name + "' is not shown"};
    closePopup();  // the click on the window closes an open popup menu
    program_.focus().activate(form);
    settle();
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::close(const std::string& name) {
    FormWindow* form = program_.window(QString::fromStdString(name));
    if (!form) return Failure{2, "unknown window '" + name + "'"};
    // The click on the title bar's close box first makes the window the active one
    // (the desk, deactivated by it, saves its counters before the program ends).
    QWidget* window = form->widget();
    if (window->isVisible()) closePopup();
    if (window->isVisible() && !makeActive(form)) return std::nullopt;
    window->close();
    settle();
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::expect(const std::string& key,
                                                          const StateValue& want) {
    const auto got = value(key);
    if (!got) return Failure{2, "unknown key '" + key + "'"};
    if (*got != want) {
        return Failure{1, "expected " + key + " = " + toJson(want) + ", got " + toJson(*got)};
    }
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::dump(const std::vector<std::string>& keys) {
    std::map<std::string, StateValue> selected;
    if (keys.empty()) {
        selected = state();
    } else {
        for (const std::string& key : keys) {
            const auto v = value(key);
            if (!v) return Failure{2, "unknown key '" + key + "'"};
            selected.emplace(key, *v);
        }
    }
    std::string line = "{";
    for (const auto& [key, v] : selected) {
        if (line.size() > 1) line += ',';
        line += toJson(StateValue(key)) + ':' + toJson(v);
    }
    out_ << line << "}\n" << std::flush;
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::shot(const std::string& name,
                                                        const std::string& file) {
    QWidget* widget = findElement(name);
    if (!widget) return Failure{2, "unknown element or window '" + name + "'"};
    settle();
    if (!snapshot(widget).save(QString::fromStdString(file), "PNG")) {
        return Failure{2, "cannot write '" + file + "'"};
    }
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::picture(const std::string& key,
                                                           const std::string& file) {
    const auto picture = pictureForKey(key);
    if (!picture) return Failure{2, "unknown tile key '" + key + "'"};
    const RgbImage& image = pictureImage(*picture);
    QImage qimage(image.pixels.data(), image.width, image.height, image.width * 3,
                  QImage::Format_RGB888);
    if (!qimage.save(QString::fromStdString(file), "PNG")) {
        return Failure{2, "cannot write '" + file + "'"};
    }
    return std::nullopt;
}

}  // namespace zormia
