#pragma once
// The one way in from the trainee to the desk in the window program.
//
// Every path by which the trainee reaches the desk's logic passes here before it
// is handled: a mouse press or release on any of the program's windows (and on
// its menus), a key, a close from a title bar, the windowing system moving the
// focus between the program's windows, and the program losing the focus to
// another application and getting it back. Each first brings the desk's timers
// to the clock (Program::syncClock), so the operation is handled at one desk time
// after every tick due before it, and each is told to the recorder, if there is
// one, as the script command that replays it:
//
//  - a left click as `click NAME X Y`: the topmost element under the pointer
//    and the element-local pixel, recorded when the release is handled, and only
//    when it is a click (the release on the element pressed) or when it fires a
//    button; a click that lands on a seal bar, a disabled button or a covered
//    element is recorded as it landed and replays as it landed;
//  - a right press on the element that has a popup menu (Wbl) as `rclick NAME`;
//  - a menu choice as `menu ITEM`, a close from the title bar as `close WINDOW`;
//  - `activate WINDOW` whenever the active window moves other than by what an
//    operation's own handler does: a press on a window that is not the active
//    one (which makes it the active one before the press lands, as on the real
//    desk), a click on a title bar, the window manager giving the focus back, or
//    a popup menu closed by a press elsewhere or by Escape;
//  - `leave` and `return` for the focus leaving the program and coming back.
//
// In a replay the gate keeps the trainee's input away from the program's windows
// (the replay moves the focus and clicks), but lets it through to the replay's
// own window.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QMouseEvent;
class QWindow;

namespace zormia {

class FormWindow;
class Program;
class SessionRecorder;

class OperationGate : public QObject {
    Q_OBJECT
  public:
    explicit OperationGate(Program& program);
    ~OperationGate() override;

    // The window program: operations pass the clock and go to the recorder; the
    // program follows the windowing system's focus.
    void goLive();
    // A replay: the trainee's input is not taken, but for `exempt`.
    void setExempt(QWidget* exempt) { exempt_ = exempt; }
    void setRecorder(SessionRecorder* recorder) { recorder_ = recorder; }
    // Told of each operation with its desk time once it has been handled, when
    // its line is written (also without a recorder).
    void setOperationListener(std::function<void(std::int64_t)> listener) {
        listener_ = std::move(listener);
    }
    // Writes what has been handled now (the wall clock's ticks come after it).
    void flush() { commit(); }

    // Buttons and menu items of a window made after the gate (the desk's
    // elements once built, the help windows on screen).
    void watchWindow(FormWindow* form);
    // The program ends (terminate()): the recording closes with the state before
    // the operation that ends the program, and that operation.
    void programEnding();
    // The program's active window moved to `form` (WindowFocus's listener).
    void focusMoved(FormWindow* form);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Element {
        QWidget* widget;
        std::string name;
    };
    struct Press {
        FormWindow* form;
        QPointer<QWidget> top;
        QPointer<QWidget> hit;  // the widget the press was handed to
        QPoint at;              // in the window
    };
    struct Pending {
        std::int64_t at;
        std::string line;
        bool endsProgram = false;
        bool popupClosed = false;    // an `activate` that only closes the popup menu
        bool awaitingClick = false;  // a click that a button's clicked() must confirm
    };

    bool blockInput(QWindow* window, QEvent* event);
    void onPress(FormWindow* form, QMouseEvent* mouse);
    void onRelease(FormWindow* form, QMouseEvent* mouse);
    void onClose(FormWindow* form);
    void onEscape(FormWindow* form);
    void platformFocus(QWindow* window);
    void enter();
    void leave();
    void applicationState(Qt::ApplicationState state);
    void buttonClicked(QAbstractButton* button);
    void popupHiding();

    FormWindow* formOf(const QWindow* window) const;
    FormWindow* formOf(const QWidget* widget) const;
    std::optional<Element> elementAt(FormWindow* form, QWidget* widget) const;
    std::string clickLine(FormWindow* form, const Element& element, QPoint local) const;
    // Makes `form` the active window as the trainee's doing, recorded.
    void activateByTrainee(FormWindow* form);
    // Closes the desk's popup menu from the program itself (the line recorded
    // then closes it in a replay too).
    void closeDeskPopup();

    void stage(std::string line, bool endsProgram = false, bool awaitingClick = false);
    void commit();

    Program& program_;
    SessionRecorder* recorder_ = nullptr;
    std::function<void(std::int64_t)> listener_;
    bool taking() const { return recorder_ || listener_; }
    QPointer<QWidget> exempt_;
    QPointer<QWidget> redirectGrab_;  // the replay window's widget that took a redirected press
    bool live_ = false;
    bool appActive_ = false;
    bool leftRecorded_ = false;
    bool ending_ = false;
    bool closingPopup_ = false;
    std::optional<Press> press_;
    QPointer<QAbstractButton> expectedClick_;
    std::vector<Pending> pending_;
    std::vector<QObject*> watched_;  // buttons and actions connected already
    QTimer commitTimer_;
};

}  // namespace zormia
