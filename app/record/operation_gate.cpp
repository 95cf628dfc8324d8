#include "app/record/operation_gate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

#include "app/program.h"
#include "app/record/desk_pixels.h"
#include "app/record/program_input.h"
#include "app/record/session_recorder.h"
#include "app/start_window.h"
#include "desk/catalogue.h"
#include "desk/menus.h"
#include "desk/qt/pul_window.h"

namespace zormia {
namespace {

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Lines whose replay closes the desk's popup menu by itself.
bool closesPopup(const std::string& line) {
    return startsWith(line, "menu ") || startsWith(line, "activate ") ||
           startsWith(line, "close ") || line == "leave";
}

QString name(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

OperationGate::OperationGate(Program& program) : program_(program) {
    commitTimer_.setSingleShot(true);
    commitTimer_.setInterval(0);
    connect(&commitTimer_, &QTimer::timeout, this, &OperationGate::commit);
    QCoreApplication::instance()->installEventFilter(this);
    for (FormWindow* form : program_.focus().windows()) watchWindow(form);
}

OperationGate::~OperationGate() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void OperationGate::goLive() {
    if (live_) return;
    live_ = true;
    exempt_ = nullptr;
    appActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &OperationGate::platformFocus);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &OperationGate::applicationState);
    // The program ended by other means than its own buttons: the session ends
    // with the state of that moment.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (ending_ || !recorder_) return;
        commit();
        program_.syncClock();
        ending_ = true;
        recorder_->end(program_.timers().now());
    });
}

void OperationGate::watchWindow(FormWindow* form) {
    if (!form) return;
    const auto once = [this](QObject* object) {
        if (std::find(watched_.begin(), watched_.end(), object) != watched_.end()) return false;
        watched_.push_back(object);
        connect(object, &QObject::destroyed, this, [this, object] {
            watched_.erase(std::remove(watched_.begin(), watched_.end(), object), watched_.end());
        });
        return true;
    };
    QWidget* top = form->widget();
    if (top == &program_.deskWindow()) {
        PulWindow& desk = program_.deskWindow();
        if (!desk.built()) return;
        for (int i = 0; i < kElementCount; ++i) {
            auto* button = qobject_cast<QAbstractButton*>(desk.elementWidget(ElementId(i)));
            if (button && once(button)) {
                connect(button, &QAbstractButton::clicked, this,
                        [this, button] { buttonClicked(button); });
            }
        }
        const auto watchItems = [&](auto& items) {
            for (const MenuItemSpec& item : items) {
                QAction* action = desk.menuAction(name(item.name));
                if (!action || action->menu() || !once(action)) continue;
                const std::string line = "menu " + std::string(item.name);
                connect(action, &QAction::triggered, this, [this, line] {
                    if (live_) stage(line);
                });
            }
        };
        watchItems(kMainMenu);
        watchItems(kPopupMenu);
        if (QMenu* popup = desk.popupMenu(); popup && once(popup)) {
            connect(popup, &QMenu::aboutToHide, this, &OperationGate::popupHiding);
        }
        return;
    }
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
        if (once(button)) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, button] { buttonClicked(button); });
        }
    }
}

// ---- events ---------------------------------------------------------------------

bool OperationGate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick;
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (!mouse && !key && type != QEvent::Close && type != QEvent::MouseMove) return false;
    // The program's own (a replayed click, a close that a handler asks for).
    if (!event->spontaneous() || ProgramInput::active()) return false;
    auto* window = qobject_cast<QWindow*>(watched);
    // A program that has ended lets its windows close as the toolkit closes
    // them, a replay's too.
    if (!window || program_.terminated()) return false;
    if (!live_) return blockInput(window, event);
    if (type == QEvent::MouseMove) return false;

    // This operation is handled at the clock's time now, after every tick due
    // by then.
    commit();
    program_.syncClock();
    FormWindow* form = formOf(window);
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            onPress(form, static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            onRelease(form, static_cast<QMouseEvent*>(event));
            break;
        case QEvent::KeyPress: {
            const auto* press = static_cast<QKeyEvent*>(event);
            if (press->key() == Qt::Key_Escape && !press->isAutoRepeat()) onEscape(form);
            break;
        }
        case QEvent::Close:
            onClose(form);
            break;
        default:
            break;
    }
    // Delivered here, so that what its handlers do (a close they ask for, the
    // button that fires) is known as theirs; written once it has been handled.
    {
        const ProgramInput::Scope scope;
        static_cast<QObject*>(window)->event(event);
    }
    commit();
    return true;
}

// In a replay nothing of the trainee's reaches the program's windows. The
// replay's own window takes its input, also while a popup menu that the replay
// opened would take every press for itself.
bool OperationGate::blockInput(QWindow* window, QEvent* event) {
    QWidget* exempt = exempt_;
    const QEvent::Type type = event->type();
    if (exempt && exempt->isVisible()) {
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
        if (mouse && QApplication::activePopupWidget()) {
            const auto* m = static_cast<QMouseEvent*>(event);
            const QPoint global = m->globalPosition().toPoint();
            QWidget* target = redirectGrab_;
            if (!target && type != QEvent::MouseMove &&
                exempt->rect().contains(exempt->mapFromGlobal(global))) {
                target = exempt->childAt(exempt->mapFromGlobal(global));
                if (!target) target = exempt;
            }
            if (target) {
                const QPointF local = target->mapFromGlobal(m->globalPosition());
                QMouseEvent copy(type, local, local, m->globalPosition(), m->button(), m->buttons(),
                                 m->modifiers());
                QCoreApplication::sendEvent(target, &copy);
                if (type == QEvent::MouseButtonPress) redirectGrab_ = target;
                if (type == QEvent::MouseButtonRelease && m->buttons() == Qt::NoButton) {
                    redirectGrab_ = nullptr;
                }
            }
            return true;
        }
        if (window == exempt->windowHandle()) return false;
    }
    if (type == QEvent::MouseMove) return false;  // hovering takes nothing
    if (type == QEvent::Close) event->ignore();
    return true;
}

void OperationGate::onPress(FormWindow* form, QMouseEvent* mouse) {
    if (!form) return;  // a menu, a message box, the replay's window
    if (QApplication::activePopupWidget()) {
        press_.reset();  // handed to the open popup menu, which closes
        return;
    }
    if (mouse->buttons() != mouse->button()) return;  // another button is down already
    // The second press of a double click comes twice; its first form was taken.
    if (mouse->type() == QEvent::MouseButtonDblClick) return;
    // The press makes its window the active one before it lands (an operation
    // of its own, written at once).
    activateByTrainee(form);
    commit();
    QWidget* top = form->widget();
    if (program_.terminated() || !top->isVisible()) {
        press_.reset();
        return;
    }
    const QPoint at = mouse->position().toPoint();
    QWidget* hit = top->childAt(at);
    if (!hit) hit = top;
    if (mouse->button() == Qt::LeftButton) {
        press_ = Press{form, top, hit, at};
    } else if (mouse->button() == Qt::RightButton) {
        press_.reset();
        // A right press does something only on the element whose popup menu it
        // opens (Wbl); a replayed `rclick` opens it there too.
        const auto element = elementAt(form, hit);
        if (element && element->widget->contextMenuPolicy() == Qt::CustomContextMenu) {
            stage("rclick " + element->name);
        }
    }
}

void OperationGate::onRelease(FormWindow* form, QMouseEvent* mouse) {
    if (mouse->button() != Qt::LeftButton) return;
    const std::optional<Press> press = std::exchange(press_, std::nullopt);
    if (!press || !form || press->form != form || !press->top || !press->hit) return;
    if (QApplication::activePopupWidget()) return;  // a popup menu takes the release
    QWidget* top = press->top;
    const QPoint released = mouse->position().toPoint();

    // The widget pressed gets the release: a button fires when it is down,
    // enabled and the release lies on it.
    auto* button = qobject_cast<QAbstractButton*>(press->hit.data());
    const bool fires = button && button->isDown() && button->isEnabled() && button->isVisible() &&
                       button->rect().contains(button->mapFrom(top, released));
    if (fires) {
        // Recorded at a point where the button is the topmost widget now, so that
        // the replayed click reaches it too: where it was pressed, else where it
        // was released, else its centre.
        const QPoint centre = button->mapTo(top, button->rect().center());
        for (const QPoint at : {press->at, released, centre}) {
            if (top->childAt(at) != button) continue;
            const auto element = elementAt(form, button);
            if (!element) return;
            const bool quits = form == &program_.startWindow() &&
                               button->objectName() == QStringLiteral("ExplorerButton1");
            expectedClick_ = button;
            stage(clickLine(form, *element, element->widget->mapFrom(top, at)), quits, true);
            return;
        }
        return;
    }
    // Nothing fires: a click that does nothing, recorded as it landed when the
    // pointer was released on the element pressed and a replayed click there
    // does nothing either (it would fire an enabled button lying there now).
    QWidget* hit = top->childAt(press->at);
    if (!hit) hit = top;
    if (auto* hitButton = qobject_cast<QAbstractButton*>(hit);
        hitButton && hitButton->isEnabled()) {
        return;
    }
    const auto element = elementAt(form, hit);
    if (!element || !element->widget->rect().contains(element->widget->mapFrom(top, released))) {
        return;  // pressed on one element, released on another: no click
    }
    stage(clickLine(form, *element, element->widget->mapFrom(top, press->at)));
}

// A close from the title bar is a click on that window: it makes the window the
// active one first (the desk, deactivated by it, saves its counters).
void OperationGate::onClose(FormWindow* form) {
    if (!form) return;
    if (form->widget()->isVisible()) {
        activateByTrainee(form);
        commit();
    }
    stage("close " + form->instanceName().toStdString(), form == &program_.startWindow());
}

// Escape closes a dialog (the About window) as its close box does.
void OperationGate::onEscape(FormWindow* form) {
    if (!form || QApplication::activePopupWidget()) return;
    if (qobject_cast<QDialog*>(form->widget()) && form->widget()->isVisible()) {
        stage("close " + form->instanceName().toStdString());
    }
}

void OperationGate::platformFocus(QWindow* window) {
    if (!live_ || !window || program_.terminated()) return;
    // Only moves between the program's own windows count; the focus leaving for
    // another application (no focus window), a popup menu or a message box count
    // for nothing.
    FormWindow* form = formOf(window);
    if (!form || form == program_.focus().active() || !form->widget()->isVisible()) return;
    enter();
    activateByTrainee(form);
    leave();
}

void OperationGate::applicationState(Qt::ApplicationState state) {
    if (!live_ || program_.terminated()) return;
    const bool active = state == Qt::ApplicationActive;
    if (active == appActive_) return;
    appActive_ = active;
    if (!active) {
        enter();
        closeDeskPopup();  // the popup menu closes as the focus leaves
        stage("leave");
        leftRecorded_ = true;
        leave();
    } else if (leftRecorded_) {
        enter();
        stage("return");
        leftRecorded_ = false;
        leave();
    }
}

// What the windowing system does by itself is handled at the clock's time now,
// like an operation; within an operation's handling it is part of it.
void OperationGate::enter() {
    if (ProgramInput::active()) return;
    commit();
    program_.syncClock();
}

void OperationGate::leave() {
    if (!ProgramInput::active()) commit();
}

// A button that fired other than by a recorded mouse click (by the keyboard, by
// assistive technology): replayed as a click at its centre.
void OperationGate::buttonClicked(QAbstractButton* button) {
    if (!live_) return;
    if (button == expectedClick_) {
        expectedClick_ = nullptr;
        for (Pending& p : pending_) p.awaitingClick = false;
        return;
    }
    FormWindow* form = formOf(button);
    const auto element = elementAt(form, button);
    if (!element) return;
    const bool quits = form == &program_.startWindow() &&
                       button->objectName() == QStringLiteral("ExplorerButton1");
    stage(clickLine(form, *element, button->rect().center()), quits);
}

// The desk's popup menu closed by a press elsewhere or by Escape: recorded as
// an activation of the active window, which closes it in a replay. When a menu
// choice follows at once (the menu closes before its item fires), the choice
// stands for it instead.
void OperationGate::popupHiding() {
    if (!live_ || !taking() || closingPopup_ || ending_ || program_.terminated() ||
        ProgramInput::instructor()) {
        return;
    }
    FormWindow* active = program_.focus().active();
    if (!active) return;
    Pending p{program_.timers().now(), "activate " + active->instanceName().toStdString()};
    p.popupClosed = true;
    pending_.push_back(std::move(p));
    commitTimer_.start();
}

// ---- helpers ----------------------------------------------------------------------

FormWindow* OperationGate::formOf(const QWindow* window) const {
    for (FormWindow* form : program_.focus().windows()) {
        if (form->widget()->windowHandle() == window) return form;
    }
    return nullptr;
}

FormWindow* OperationGate::formOf(const QWidget* widget) const {
    return widget ? program_.focus().find(widget->window()) : nullptr;
}

// The nearest named element at or above `widget`, as scripts name it: desk
// elements bare by their catalogue name (the desk's background as PUL.Canvas),
// elements of the other windows with their window's name and a dot, the
// window itself by its name. Nothing for the parts of the desk window that are
// no element (its menu bar, its scroll bars).
std::optional<OperationGate::Element> OperationGate::elementAt(FormWindow* form,
                                                               QWidget* widget) const {
    if (!form || !widget) return std::nullopt;
    QWidget* top = form->widget();
    if (top == &program_.deskWindow()) {
        const PulWindow& desk = program_.deskWindow();
        for (QWidget* w = widget; w && w != top; w = w->parentWidget()) {
            const auto id = deskElementOf(desk, w);
            if (!id) continue;
            if (*id == ElementId::Canvas) return Element{w, "PUL.Canvas"};
            return Element{w, std::string(elementRow(*id).name)};
        }
        return std::nullopt;
    }
    const std::string window = form->instanceName().toStdString();
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == top) return Element{w, window};
        const QString objectName = w->objectName();
        // Only a name that leads back to this very widget.
        if (!objectName.isEmpty() && !objectName.startsWith(QStringLiteral("qt_")) &&
            top->findChild<QWidget*>(objectName) == w) {
            return Element{w, window + "." + objectName.toStdString()};
        }
    }
    return std::nullopt;
}

std::string OperationGate::clickLine(FormWindow* form, const Element& element, QPoint local) const {
    if (form->widget() == &program_.deskWindow()) {
        local = recordedDeskPoint(program_.deskWindow(), element.widget, local);
    }
    return "click " + element.name + " " + std::to_string(local.x()) + " " +
           std::to_string(local.y());
}

void OperationGate::activateByTrainee(FormWindow* form) {
    WindowFocus& focus = program_.focus();
    if (focus.active() == form) return;
    closeDeskPopup();
    focus.activate(form);  // recorded by focusMoved()
}

// Every move of the active window that no operation's handler made (those run
// within the delivery of the operation) is recorded, whatever made it: a press
// on another window, the windowing system, the program's own handling of its
// windows.
void OperationGate::focusMoved(FormWindow* form) {
    if (!live_ || ProgramInput::active()) return;
    stage("activate " + form->instanceName().toStdString());
}

void OperationGate::closeDeskPopup() {
    PulWindow& desk = program_.deskWindow();
    QMenu* popup = desk.built() ? desk.popupMenu() : nullptr;
    if (!popup || !popup->isVisible()) return;
    closingPopup_ = true;
    popup->hide();
    closingPopup_ = false;
}

// ---- the lines ----------------------------------------------------------------------

void OperationGate::stage(std::string line, bool endsProgram, bool awaitingClick) {
    if (!live_ || !taking() || ProgramInput::instructor()) return;
    if (ending_) {
        if (!recorder_) return;
        // An operation whose end of the program was seen only after the final
        // checks were written (a key on "Nie chce mi się.").
        if (!awaitingClick) recorder_->late(line);
        return;
    }
    if (closesPopup(line) && !pending_.empty() && pending_.back().popupClosed) pending_.pop_back();
    Pending p{program_.timers().now(), std::move(line)};
    p.endsProgram = endsProgram;
    p.awaitingClick = awaitingClick;
    pending_.push_back(std::move(p));
    commitTimer_.start();
}

// Writes what has been handled. A click staged for a button that then did not
// fire is left out: no click happened.
void OperationGate::commit() {
    commitTimer_.stop();
    std::vector<Pending> lines;
    lines.swap(pending_);
    expectedClick_ = nullptr;
    for (const Pending& p : lines) {
        if (p.awaitingClick) continue;
        if (recorder_) recorder_->operation(p.at, p.line);
        if (listener_) listener_(p.at);
    }
}

void OperationGate::programEnding() {
    if (!live_ || ending_) return;
    if (!recorder_) {
        ending_ = true;
        return;
    }
    std::optional<Pending> last;
    if (!pending_.empty() && pending_.back().endsProgram) {
        last = std::move(pending_.back());
        pending_.pop_back();
    }
    for (const Pending& p : pending_) {
        if (!p.awaitingClick) recorder_->operation(p.at, p.line);
    }
    pending_.clear();
    commitTimer_.stop();
    ending_ = true;
    recorder_->end(program_.timers().now(), last ? last->line : std::string());
}

}  // namespace zormia
