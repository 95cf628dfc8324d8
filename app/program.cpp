#include "app/program.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>
#include <algorithm>
#include <cstdio>

#include "app/about_windows.h"
#include "app/bench_marks.h"
#include "app/program_icon.h"
#include "app/record/operation_gate.h"
#include "app/record/program_input.h"
#include "app/start_window.h"
#include "app/view_settings.h"
#include "desk/qt/pul_window.h"
#include "store/counter_store.h"

namespace zormia {
namespace {

// The desk window as one of the program's forms: its activation loads the use
// counters and its deactivation saves them.
class DeskForm : public FormWindow {
  public:
    DeskForm(PulWindow& window, Pul& desk, Program& program)
        : window_(window), desk_(desk), program_(program) {}
    QWidget* widget() override { return &window_; }
    QString instanceName() const override { return QStringLiteral("PUL"); }
    void formActivate() override { report(desk_.FormActivate()); }
    void formDeactivate() override { report(desk_.FormDeactivate()); }

  private:
    void report(const std::string& error) {
        if (!error.empty()) program_.reportMessage(QString::fromStdString(error));
    }
    PulWindow& window_;
    Pul& desk_;
    Program& program_;
};

}  // namespace

Program::Program(Mode mode, std::unique_ptr<CounterStore> store, Clock clock)
    : mode_(mode),
      store_(std::move(store)),
      epoch_(QDateTime::currentDateTime()),
      clock_(std::move(clock)) {
    elapsed_.start();
    if (!clock_) clock_ = [this] { return elapsed_.elapsed(); };
    QGuiApplication::setWindowIcon(programIcon());
    QApplication::setQuitOnLastWindowClosed(false);

    // The windows, in the order in which the program creates them (on screen the
    // About and description windows come when the desk's menu first asks for
    // them, see below).
    start_ = std::make_unique<StartWindow>(
        timers_, [this] { return timeOfDay(); },
        [this] {
            benchmarks::mark("desk-open");
            showWindow(focus_.find(QStringLiteral("PUL")));
        },
        [this] { terminate(); });
    desk_ = std::make_unique<Pul>(timers_, store_.get());
    // On screen, lamps flash in phase with the wall clock's seconds, so that
    // they change together with the desk clock's second hand; in a script, with
    // the virtual time.
    DisplayClock display{[this]() -> std::int64_t {
                             return onScreen() ? QDateTime::currentMSecsSinceEpoch()
                                               : timers_.now();
                         },
                         [this] { return timeOfDay(); }};
    pulWindow_ = std::make_unique<PulWindow>(*desk_, display);
    // A script (and a replay) clicks the desk's elements from its first line on;
    // on screen they are built once the start window shows (see start()).
    if (mode_ != Mode::Interactive) pulWindow_->build();
    pulForm_ = std::make_unique<DeskForm>(*pulWindow_, *desk_, *this);

    focus_.addWindow(start_.get());
    focus_.addWindow(pulForm_.get());
    for (FormWindow* form : {static_cast<FormWindow*>(start_.get()), pulForm_.get()}) {
        form->widget()->installEventFilter(this);
    }
    // The About and description windows stay hidden until the desk's menu asks
    // for them, and nothing of theirs runs before: on screen their widgets are
    // made then, a script (and a replay) has them from the start.
    if (mode_ != Mode::Interactive) createHelpWindows();

    desk_->showDescription = [this] { showWindow(&descriptionWindow()); };
    desk_->showAbout = [this] { showWindow(&aboutBox()); };

    wallTimer_.setSingleShot(true);
    wallTimer_.setTimerType(Qt::PreciseTimer);
    connect(&wallTimer_, &QTimer::timeout, this, &Program::syncWallClock);
    if (mode_ == Mode::Interactive) {
        runLive();
        addBenchMarks();
    } else if (mode_ == Mode::Replay) {
        // The replay moves the focus and runs the clock; the trainee watches,
        // the window made active coming to the front.
        gate_ = std::make_unique<OperationGate>(*this);
        focus_.setListener([](FormWindow* window) { window->widget()->raise(); });
        pulWindow_->setAnimated(true);
    }
    // On screen the desk opens at the zoom the trainee last chose; a script
    // always starts at 100 %.
    if (mode_ != Mode::Scripted) rememberZoom(*pulWindow_);
}

// The window program: the desk runs on the wall clock through the one gate of
// the trainee's operations (app/record/operation_gate.h), which also follows
// the windowing system's focus between the program's windows.
void Program::runLive() {
    showMessage = [this](const QString& text) {
        // Shown once the handler that failed has returned, like the toolkit's
        // default error handler does.
        QTimer::singleShot(0, this, [text] {
            QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Zormia"), text,
                                  QMessageBox::Ok);
        });
    };
    if (!gate_) gate_ = std::make_unique<OperationGate>(*this);
    gate_->setOperationListener(operationListener_);
    gate_->goLive();
    focus_.setListener([this](FormWindow* window) {
        if (gate_) gate_->focusMoved(window);
    });
    // A timer that an operation enables counts from the operation's desk time:
    // the gate has brought the timers to it, and nothing reads the clock again
    // while the operation is handled.
    timers_.setScheduleListener([this] { scheduleWallClock(); });
    pulWindow_->setAnimated(true);
    scheduleWallClock();
}

void Program::goLive(Clock clock) {
    if (mode_ != Mode::Replay) return;
    mode_ = Mode::Interactive;
    clock_ = std::move(clock);
    holdPainting(false);
    runLive();
}

void Program::holdPainting(bool hold) {
    if (paintingHeld_ == hold) return;
    paintingHeld_ = hold;
    if (hold) return;
    // Painted now, not asked for with update(): a window whose update request
    // was held back still counts that request as pending, and would ask for no
    // other until the windowing system exposes it again.
    for (FormWindow* form : focus_.windows()) {
        if (form->widget()->isVisible()) form->widget()->repaint();
    }
}

std::int64_t Program::syncClock() {
    if (mode_ == Mode::Interactive && !terminated_) advanceTo(clock_());
    return timers_.now();
}

std::optional<std::int64_t> Program::nextDue() const {
    std::optional<std::int64_t> next = timers_.nextDue();
    const auto operation = timed_ ? timed_->nextDue() : std::nullopt;
    if (operation && (!next || *operation < *next)) next = operation;
    return next;
}

void Program::advanceTo(std::int64_t t) {
    if (!timed_) {
        timers_.advanceTo(t);
        return;
    }
    // One desk time after another: its ticks, then what is due at it.
    for (;;) {
        const auto next = nextDue();
        if (!next || *next > t || terminated_) break;
        timers_.advanceTo(std::max(*next, timers_.now()));
        if (timed_) {
            if (const auto due = timed_->nextDue(); due && *due <= timers_.now()) {
                timed_->runDue(timers_.now());
            }
        }
    }
    timers_.advanceTo(t);
    scheduleWallClock();
}

void Program::setTimedOperations(TimedOperations* operations) {
    timed_ = operations;
    scheduleWallClock();
}

void Program::setOperationListener(std::function<void(std::int64_t)> listener) {
    operationListener_ = std::move(listener);
    if (gate_) gate_->setOperationListener(operationListener_);
}

void Program::reportMessage(const QString& text) {
    ++messageCount_;
    lastMessage_ = text.toStdString();
    if (showMessage) showMessage(text);
}

void Program::setRecorder(SessionRecorder* recorder) {
    if (gate_) gate_->setRecorder(recorder);
}

void Program::setReplayWindow(QWidget* window) {
    if (gate_) gate_->setExempt(window);
}

// The moments the benchmarks time (bench/), only with ZORMIA_BENCH_MARKS set.
void Program::addBenchMarks() {
    if (!benchmarks::marksOn()) return;
    benchmarks::markFirstPaint(start_.get(), "start-painted");
    PulWindow* desk = pulWindow_.get();
    benchmarks::markFirstPaint(
        desk, "desk-painted", [desk] { return benchmarks::coversAvailableArea(desk); },
        [desk] {
            // Where the harness clicks to start a request on the line block.
            const QWidget* wbl = desk->elementWidget(ElementId::pwbla);
            const QPoint at = wbl->mapTo(desk, wbl->rect().center());
            benchmarks::note("zormia-place pwbla " + std::to_string(at.x()) + " " +
                             std::to_string(at.y()));
        });
    benchmarks::markZoomSteps(desk);
}

void Program::createHelpWindows() {
    if (about_) return;
    about_ = std::make_unique<AboutBox>();
    description_ = std::make_unique<DescriptionWindow>();
    for (FormWindow* form :
         {static_cast<FormWindow*>(about_.get()), static_cast<FormWindow*>(description_.get())}) {
        focus_.addWindow(form);
        form->widget()->installEventFilter(this);
        if (gate_) gate_->watchWindow(form);
    }
}

void Program::buildDesk() {
    if (!pulWindow_->built()) pulWindow_->build();
    if (gate_) gate_->watchWindow(pulForm_.get());
}

AboutBox& Program::aboutBox() {
    createHelpWindows();
    return *about_;
}

DescriptionWindow& Program::descriptionWindow() {
    createHelpWindows();
    return *description_;
}

Program::~Program() {
    timed_ = nullptr;
    gate_.reset();
    focus_.freeze();
    timers_.setScheduleListener({});
    for (QWidget* w :
         {static_cast<QWidget*>(start_.get()), static_cast<QWidget*>(pulWindow_.get()),
          static_cast<QWidget*>(about_.get()), static_cast<QWidget*>(description_.get())}) {
        if (w) w->removeEventFilter(this);
    }
    disconnect(qGuiApp, nullptr, this, nullptr);
    // The windows go before the desk whose state they draw.
    description_.reset();
    about_.reset();
    pulWindow_.reset();
    desk_->model().setListener({});
}

void Program::start() {
    {
        const ProgramInput::Scope scope;  // the program's own start, no operation
        showWindow(start_.get());
    }
    // The desk's element widgets are built right after the start window's first
    // paint, while the trainee reads it, so that it appears as fast as a bare
    // window does. The desk is built by then, or at the latest when it is shown.
    if (mode_ == Mode::Interactive && !pulWindow_->built()) {
        if (QWindow* handle = start_->windowHandle()) {
            handle->installEventFilter(this);
        } else {
            buildDesk();
        }
    }
    if (mode_ != Mode::Interactive) buildDesk();
}

QTime Program::timeOfDay() const {
    if (mode_ == Mode::Interactive) return QTime::currentTime();
    return epoch_.addMSecs(timers_.now()).time();
}

void Program::showWindow(FormWindow* window) {
    QWidget* w = window->widget();
    if (w == pulWindow_.get()) buildDesk();
    // A minimised window comes back as it was before (the desk maximised).
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    if (!w->isVisible()) {
        if (w == pulWindow_.get()) {
            w->showMaximized();
        } else {
            w->show();
        }
    }
    if (mode_ == Mode::Interactive) {
        w->raise();
        w->activateWindow();
    } else if (mode_ == Mode::Replay) {
        w->raise();  // in front for those who watch; the focus stays the replay's
    }
    // Whatever the windowing system does with the request, the window shown is
    // the program's active window from now on.
    focus_.activate(window);
}

void Program::hideWindow(FormWindow* window) {
    window->widget()->hide();
}

void Program::saveForSession() {
    if (terminated_) return;
    // As the desk's deactivation saves: the desk saves only while it is the
    // active window, having saved at its last deactivation otherwise. Nobody
    // sees a message box at the end of a session; the store's complaint goes to
    // the standard error.
    if (focus_.active() == pulForm_.get()) {
        const std::string error = desk_->FormDeactivate();
        if (!error.empty()) std::fprintf(stderr, "zormia: %s\n", error.c_str());
    }
}

void Program::endSession() {
    if (terminated_) return;
    syncClock();  // the session ends now: what fell due by then has happened
    saveForSession();
    terminate();
}

void Program::terminate() {
    if (terminated_) return;
    // A recorded session ends with the state before the operation that ends it.
    if (gate_) gate_->programEnding();
    terminated_ = true;
    focus_.freeze();  // the program ends: nothing is saved now
    if (mode_ == Mode::Interactive) QCoreApplication::quit();
}

bool Program::eventFilter(QObject* watched, QEvent* event) {
    // In virtual time nobody looks at the screen: a window paints when it is
    // shown, and afterwards only when a picture of it is taken (QWidget::grab
    // renders afresh), not after every change a script makes.
    if ((mode_ == Mode::Scripted || paintingHeld_) && event->type() == QEvent::UpdateRequest) {
        return true;
    }
    if (event->type() == QEvent::Expose && watched == start_->windowHandle()) {
        watched->removeEventFilter(this);
        // The start window paints as this event is handled; the desk comes after.
        QTimer::singleShot(0, this, [this] {
            pulWindow_->prepare();
            buildDesk();
        });
        return false;
    }
    if (event->type() == QEvent::Hide) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !widget->isVisible()) {
            if (FormWindow* form = focus_.find(widget)) focus_.windowHidden(form);
        }
    }
    return QObject::eventFilter(watched, event);
}

void Program::syncWallClock() {
    // Operations handled before this moment are written before its ticks.
    if (gate_) gate_->flush();
    syncClock();
}

void Program::scheduleWallClock() {
    if (mode_ != Mode::Interactive) return;
    const auto due = nextDue();
    if (!due) {
        wallTimer_.stop();
        return;
    }
    const std::int64_t wait = *due - clock_();
    wallTimer_.start(static_cast<int>(std::max<std::int64_t>(0, wait)));
}

}  // namespace zormia
