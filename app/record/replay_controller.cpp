#include "app/record/replay_controller.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <cstdio>

#include "app/bench_marks.h"
#include "app/exercise/exercise_session.h"
#include "app/exercise/exercise_window.h"
#include "app/exercise/report_window.h"
#include "app/program.h"
#include "app/record/click_ring.h"
#include "app/record/replay_window.h"
#include "app/record/session_recorder.h"
#include "app/record/store_line.h"
#include "app/script/script_runner.h"
#include "desk/qt/pul_window.h"

namespace zormia {

ReplayController::ReplayController(ReplayScript script, Options options)
    : script_(std::move(script)), options_(std::move(options)) {
    speed_ = options_.speed;
    if (!options_.wallClock) {
        monotonic_.start();
        options_.wallClock = [this] { return monotonic_.elapsed(); };
    }
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &ReplayController::catchUp);

    window_ = std::make_unique<ReplayWindow>();
    window_->setTotal(script_.end);
    window_->setSpeed(speed_);
    // The trainee's choices in "Odtwarzanie" can come in while the replay lets
    // the event loop run within a step: they are carried out once it is done.
    connect(window_.get(), &ReplayWindow::playPauseClicked, this, [this] {
        whenIdle([this] {
            if (playing_) {
                pause();
            } else {
                play();
            }
        });
    });
    connect(window_.get(), &ReplayWindow::speedChosen, this,
            [this](int speed) { whenIdle([this, speed] { setSpeed(speed); }); });
    connect(window_.get(), &ReplayWindow::jumpRequested, this,
            [this](qint64 ms) { whenIdle([this, ms] { jumpTo(ms); }); });
    connect(window_.get(), &ReplayWindow::takeOverClicked, this,
            [this] { whenIdle([this] { takeOver(); }); });
    // Closing "Odtwarzanie" ends the replay, and the program with it.
    connect(window_.get(), &ReplayWindow::closed, this, [this] {
        if (!takenOver_) whenIdle([this] { quit(); });
    });
}

ReplayController::~ReplayController() {
    wake_.stop();
    session_.reset();
    runner_.reset();
    program_.reset();
}

void ReplayController::whenIdle(std::function<void()> action) {
    if (busy_ == 0) {
        action();
        return;
    }
    QTimer::singleShot(0, this, [this, action = std::move(action)] { whenIdle(action); });
}

bool ReplayController::start(std::string* error) {
    const Busy busy(busy_);
    // Beside the desk, "Ćwiczenie" under it where the recording is an exercise's.
    window_->adjustSize();
    placeBesideDesk(*window_, 40);
    if (!rebuild(error)) return false;
    window_->show();
    if (benchmarks::marksOn()) {
        const QPoint end = window_->sliderEnd();
        benchmarks::note("zormia-place replay-end " + std::to_string(end.x()) + " " +
                         std::to_string(end.y()));
    }
    play();
    return true;
}

// A fresh program at desk time 0, on a fresh private store as the recording's
// store line says.
bool ReplayController::rebuild(std::string* error) {
    session_.reset();
    runner_.reset();
    program_.reset();
    auto store = PrivateStore::make(script_.store, error);
    if (!store) return false;
    program_ = std::make_unique<Program>(Program::Mode::Replay, std::move(store));
    if (script_.started) program_->setEpoch(*script_.started);
    // The store's messages are shown here, not in boxes that would stop the replay.
    program_->showMessage = [this](const QString& text) {
        if (!mismatch_) window_->setStatus(QStringLiteral("Komunikat pulpitu: ") + text);
    };
    program_->setReplayWindow(window_.get());
    runner_ = std::make_unique<ScriptRunner>(*program_, options_.file.toStdString(), runnerOut_,
                                             runnerErr_);
    runner_->setStoreHandler([](const ScriptCommand&) { return std::string(); });
    program_->start();
    runner_->settle();
    next_ = 0;
    finished_ = false;
    mismatch_ = false;
    window_->setFinished(false);
    window_->setStatus(QString());
    if (script_.exercise) {
        // The exercise opens with its set-up done, at once.
        session_ = std::make_unique<ExerciseSession>(*script_.exercise, *program_, *runner_);
        if (auto problem = session_->prepare()) {
            if (error) *error = options_.file.toStdString() + ":" + *problem;
            return false;
        }
        session_->changed = [this] {
            exerciseWindow_->showProgress(session_->report(), session_->currentTask());
        };
        session_->endedNow = [this] { exerciseEnded(); };
        report_.reset();
        exerciseWindow_ = std::make_unique<ExerciseWindow>(*script_.exercise);
        exerciseWindow_->setEndable(false);  // the recording's end is the exercise's
        exerciseWindow_->setClock([this] { return position() - script_.start; });
        connect(exerciseWindow_.get(), &ExerciseWindow::finishRequested, this, [this] {
            whenIdle([this] {
                if (takenOver_ && session_) session_->finish();
            });
        });
        program_->holdPainting(true);
        runUntil(script_.start, true);
        program_->holdPainting(false);
        if (session_->begun() && !session_->ended()) session_->changed();
        exerciseWindow_->adjustSize();
        placeBesideDeskUnder(*exerciseWindow_, *window_);
        exerciseWindow_->show();
        exerciseWindow_->raise();
    }
    window_->raise();
    return true;
}

void ReplayController::beginIfDue(std::int64_t t) {
    if (!session_ || session_->begun() || next_ < script_.setupSteps || t < script_.start) return;
    program_->advanceTo(script_.start);
    session_->begin();
}

void ReplayController::exerciseEnded() {
    const ExerciseReport& report = session_->report();
    exerciseWindow_->showEnd(report, session_->currentTask());
    if (recorder_ && !recorder_->ended()) {
        recorder_->endExercise(report, session_->startTime());
        QTimer::singleShot(0, this, [this] {
            program_->setRecorder(nullptr);
            program_->setOperationListener({});
        });
    }
    window_->takeOverButton()->setEnabled(false);
    if (endingSession_) return;  // the program ends: the report is in the recording
    report_ = ReportWindow::open(report, *exerciseWindow_);
}

std::int64_t ReplayController::position() const {
    return program_ ? program_->timers().now() : 0;
}

std::int64_t ReplayController::deskNow() const {
    if (!playing_) return position();
    return std::min<std::int64_t>(script_.end, base_ + speed_ * (options_.wallClock() - baseWall_));
}

void ReplayController::play() {
    const Busy busy(busy_);
    if (takenOver_ || finished_) return;
    if (position() >= script_.end && next_ >= script_.steps.size()) {
        stopAt(QStringLiteral("Koniec nagrania."));
        return;
    }
    playing_ = true;
    base_ = position();
    baseWall_ = options_.wallClock();
    window_->setPlaying(true);
    advance();
}

void ReplayController::pause() {
    const Busy busy(busy_);
    halt();
}

void ReplayController::halt() {
    if (playing_) runUntil(deskNow(), false);
    playing_ = false;
    wake_.stop();
    window_->setPlaying(false);
    showPosition();
}

void ReplayController::setSpeed(int speed) {
    const Busy busy(busy_);
    if (playing_) {
        base_ = deskNow();
        baseWall_ = options_.wallClock();
    }
    speed_ = std::max(1, speed);
    window_->setSpeed(speed_);
    if (playing_) schedule();
}

void ReplayController::jumpTo(std::int64_t ms) {
    const Busy busy(busy_);
    if (takenOver_) return;
    ms = std::clamp<std::int64_t>(ms, script_.exercise ? script_.start : 0, script_.end);
    benchmarks::mark("replay-jump");
    const bool wasPlaying = playing_;
    wake_.stop();
    if (ms < position() || (finished_ && ms != position())) {
        std::string error;
        if (!rebuild(&error)) {
            stopAt(QString::fromStdString(error));
            return;
        }
    }
    program_->holdPainting(true);
    runUntil(ms, true);
    program_->holdPainting(false);
    base_ = position();
    baseWall_ = options_.wallClock();
    showPosition();
    if (benchmarks::marksOn()) {
        QTimer::singleShot(0, this, [this] {
            benchmarks::mark("replay-jumped");
            // Where the jump got to, and the total: the harness checks the end.
            benchmarks::note("zormia-place replay-position " + std::to_string(position()) + " " +
                             std::to_string(script_.end));
        });
    }
    if (wasPlaying && !finished_) {
        schedule();
    } else if (wasPlaying) {
        playing_ = false;
        window_->setPlaying(false);
    }
}

void ReplayController::runUntil(std::int64_t t, bool fast) {
    while (!finished_ && next_ < script_.steps.size() && script_.steps[next_].at <= t) {
        const ReplayStep& step = script_.steps[next_];
        beginIfDue(step.at);
        program_->advanceTo(step.at);
        if (runner_->wouldEndProgram(step.command)) {
            stopAt(QStringLiteral("Tu sesja się skończyła (wiersz %1 nagrania zamyka program; "
                                  "tego kroku się nie odtwarza).")
                       .arg(step.line));
            return;
        }
        runStep(step, fast);
        ++next_;
        if (program_->terminated()) {
            stopAt(QStringLiteral("Program zakończył się w wierszu %1 nagrania.").arg(step.line));
            return;
        }
    }
    if (finished_) return;
    beginIfDue(std::min(t, script_.end));
    program_->advanceTo(std::min(t, script_.end));
    runner_->settle();
}

void ReplayController::runStep(const ReplayStep& step, bool fast) {
    using Kind = ScriptCommand::Kind;
    const ScriptCommand& c = step.command;
    switch (c.kind) {
        case Kind::Expect: {
            const auto got = runner_->value(c.names[0]);
            if (!mismatch_ && got && *got != c.value) {
                mismatch_ = true;
                const QString text = QStringLiteral(
                                         "Odtworzenie różni się od nagrania (wiersz %1): "
                                         "%2 = %3, w nagraniu %4.")
                                         .arg(step.line)
                                         .arg(QString::fromStdString(c.names[0]),
                                              QString::fromStdString(toJson(*got)),
                                              QString::fromStdString(toJson(c.value)));
                window_->setStatus(text);
                std::fprintf(stderr, "zormia: %s\n", text.toLocal8Bit().constData());
            }
            return;
        }
        case Kind::Shot:  // a replay writes no files
        case Kind::Picture:
        case Kind::Dump:
        case Kind::Store:
        case Kind::Wait:
            return;
        default:
            break;
    }
    if (c.kind == Kind::Click || c.kind == Kind::RightClick) {
        const ScriptRunner::Landing at = runner_->landing(c);
        // On a screen too small for the whole desk, the element is scrolled into
        // view first, so that the click lands on it as it did in the session.
        if (at.element && at.element->window() == &program_->deskWindow()) {
            if (auto* scroll = program_->deskWindow().findChild<QScrollArea*>()) {
                if (scroll->widget() && scroll->widget()->isAncestorOf(at.element)) {
                    scroll->ensureWidgetVisible(at.element, 0, 0);
                }
            }
        }
        if (!fast && at.element && at.element->isVisible()) ClickRing::show(at.element, at.local);
    }
    const auto failure = runner_->execute(c);
    if (!failure && session_ && isOperation(c.kind)) session_->operationDone();
    if (failure) {
        const QString text = QStringLiteral("Wiersza %1 nagrania nie da się odtworzyć: %2")
                                 .arg(step.line)
                                 .arg(QString::fromStdString(failure->text));
        std::fprintf(stderr, "zormia: %s\n", text.toLocal8Bit().constData());
        stopAt(text);
    }
}

// The runner lets the event loop run after each command, and a rebuild does so
// too: the replay's own timer must not start another run from inside one; the
// run in progress schedules the next wake when it is done.
void ReplayController::catchUp() {
    if (!playing_ || busy_ > 0) return;
    const Busy busy(busy_);
    advance();
}

void ReplayController::advance() {
    runUntil(deskNow(), false);
    showPosition();
    if (!finished_ && position() >= script_.end && next_ >= script_.steps.size()) {
        stopAt(QStringLiteral("Koniec nagrania."));
        return;
    }
    schedule();
}

// The next wake: the next step, the next tick of a desk timer, or the next
// whole second of the time shown, whichever comes first, on the wall clock at
// the speed chosen.
void ReplayController::schedule() {
    if (!playing_ || finished_) return;
    const std::int64_t now = deskNow();
    std::int64_t next = script_.end;
    if (next_ < script_.steps.size()) next = std::min(next, script_.steps[next_].at);
    if (const auto due = program_->nextDue()) next = std::min(next, *due);
    next = std::min(next, (now / 1000 + 1) * 1000);
    const std::int64_t wait = std::max<std::int64_t>(0, next - now);
    wake_.start(static_cast<int>((wait + speed_ - 1) / speed_));
}

void ReplayController::showPosition() {
    window_->setPosition(position());
}

void ReplayController::stopAt(const QString& why) {
    // The end of the recording is the end of its exercise.
    if (session_ && session_->begun()) session_->finish();
    finished_ = true;
    playing_ = false;
    wake_.stop();
    window_->setPlaying(false);
    window_->setFinished(true);
    showPosition();
    if (!mismatch_) window_->setStatus(why);
}

// The trainee goes on live from exactly the state shown; the new session's file
// begins with the replayed part.
void ReplayController::takeOver() {
    const Busy busy(busy_);
    if (takenOver_ || !program_) return;
    if (session_ && session_->ended()) return;  // the exercise is over: nothing to take over
    halt();
    takenOver_ = true;
    const std::int64_t now = position();
    const QDateTime started = QDateTime::currentDateTime();
    if (options_.record) recorder_ = SessionRecorder::open(*program_, options_.recordFile, started);
    if (recorder_) {
        const bool exercise = script_.exercise != nullptr;
        const std::string from =
            std::string(exercise ? "Ćwiczenie przejęte" : "Sesja przejęta") + " z odtwarzania " +
            options_.file.toStdString() + " w chwili " + minutesAndSeconds(now).toStdString() +
            ", " + started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() + ".";
        const QDateTime began = script_.started.value_or(program_->epoch());
        if (exercise) {
            // The exercise's lines carry its store line; one without has the
            // recording's.
            std::optional<ScriptCommand> store;
            if (!script_.exercise->hasStore) store = script_.store;
            recorder_->beginExercise(began, store, script_.exercise->text, script_.start, {from});
        } else {
            recorder_->begin(began, script_.store, {from});
        }
        // The replayed part, the set-up of an exercise being in its lines.
        for (std::size_t i = exercise ? script_.setupSteps : 0; i < next_; ++i) {
            const ReplayStep& step = script_.steps[i];
            if (isOperation(step.command.kind)) {
                recorder_->operation(step.at, scriptLine(step.command));
            }
        }
        recorder_->checkpoint(now, "Przejęcie: stan pulpitu, od którego kursant pracował dalej.");
    }
    const std::int64_t since = options_.wallClock();
    program_->goLive([this, now, since] { return now + (options_.wallClock() - since); });
    program_->setRecorder(recorder_.get());
    if (session_) {
        runner_->setSettling(false);  // the events run on the program's own loop now
        program_->setOperationListener([this](std::int64_t at) { session_->operationDone(at); });
        exerciseWindow_->setClock(
            [this, now, since] { return now + (options_.wallClock() - since) - script_.start; });
        exerciseWindow_->setEndable(true);
    }
    window_->hide();
    // The windowing system's focus goes back to the desk's active window.
    if (FormWindow* active = program_->focus().active()) active->widget()->activateWindow();
}

// The replay's desk ends with the program: its windows close as the program's
// end closes them, which a replay otherwise keeps the trainee from doing.
void ReplayController::quit() {
    playing_ = false;
    wake_.stop();
    if (program_) program_->terminate();
    QCoreApplication::quit();
}

void ReplayController::endSession() {
    whenIdle([this] {
        if (!program_ || program_->terminated() || endingSession_) return;
        endingSession_ = true;
        if (!takenOver_) {
            quit();
            return;
        }
        if (session_) session_->finish();
        program_->endSession();
    });
}

}  // namespace zormia
