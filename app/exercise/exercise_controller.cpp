#include "app/exercise/exercise_controller.h"

#include <QTimer>

#include "app/exercise/exercise_session.h"
#include "app/exercise/exercise_window.h"
#include "app/exercise/report_window.h"
#include "app/program.h"
#include "app/record/session_recorder.h"
#include "app/record/store_line.h"
#include "app/script/script_runner.h"
#include "store/qt/file_counter_store.h"

namespace zormia {

ExerciseController::ExerciseController(ExerciseFile exercise, Options options)
    : exercise_(std::move(exercise)), options_(std::move(options)) {
    if (!options_.wallClock) {
        monotonic_.start();
        options_.wallClock = [this] { return monotonic_.elapsed(); };
    }
}

ExerciseController::~ExerciseController() {
    session_.reset();
    runner_.reset();
    program_.reset();
}

bool ExerciseController::start(std::string* error) {
    const std::string name = options_.file.toStdString();
    // The counter store: the exercise's own, or the trainee's as the desk first
    // finds it.
    std::unique_ptr<CounterStore> store;
    std::optional<ScriptCommand> storeLine;
    if (exercise_.hasStore) {
        for (const ExerciseStep& step : exercise_.setup) {
            if (step.command.kind == ScriptCommand::Kind::Store) {
                store = PrivateStore::make(step.command, error);
            }
        }
        if (!store) return false;
    } else {
        if (options_.record) storeLine = readStoreLine(FileCounterStore::defaultPath());
        store = std::make_unique<FileCounterStore>();
    }

    // The set-up, at once in virtual time.
    program_ = std::make_unique<Program>(Program::Mode::Replay, std::move(store));
    QStringList messages;
    program_->showMessage = [&messages](const QString& text) { messages << text; };
    runner_ = std::make_unique<ScriptRunner>(*program_, name, runnerOut_, runnerErr_);
    runner_->setStoreHandler([](const ScriptCommand&) { return std::string(); });
    program_->start();
    runner_->settle();
    program_->holdPainting(true);
    for (const ExerciseStep& step : exercise_.setup) {
        if (program_->terminated()) break;
        if (const auto failure = runner_->execute(step.command)) {
            if (error) *error = name + ":" + std::to_string(step.line) + ": " + failure->text;
            return false;
        }
    }
    if (program_->terminated()) {
        if (error)
            *error = name + ":" + std::to_string(exercise_.startLine) +
                     ": the set-up has ended the program";
        return false;
    }
    session_ = std::make_unique<ExerciseSession>(exercise_, *program_, *runner_);
    if (auto problem = session_->prepare()) {
        if (error) *error = name + ":" + *problem;
        return false;
    }
    const std::int64_t start = program_->timers().now();

    if (options_.record) {
        recorder_ = SessionRecorder::open(*program_, options_.recordFile, program_->epoch());
        if (recorder_) {
            recorder_->beginExercise(program_->epoch(), storeLine, exercise_.text, start,
                                     {"Ćwiczenie: " + name});
        }
    }

    // The trainee takes over.
    window_ = std::make_unique<ExerciseWindow>(exercise_);
    wallAtStart_ = options_.wallClock();
    program_->goLive([this, start] { return start + (options_.wallClock() - wallAtStart_); });
    runner_->setSettling(false);
    program_->setRecorder(recorder_.get());
    program_->setOperationListener([this](std::int64_t at) { session_->operationDone(at); });
    session_->changed = [this] {
        window_->showProgress(session_->report(), session_->currentTask());
        if (session_->eventFailure()) {
            window_->setStatus(QStringLiteral("Zdarzenia instruktora z wiersza %1 nie da się "
                                              "wykonać.")
                                   .arg(QString::fromStdString(*session_->eventFailure())));
        }
    };
    session_->endedNow = [this] { ended(); };
    connect(window_.get(), &ExerciseWindow::finishRequested, this, &ExerciseController::finish);
    window_->setClock([this] { return options_.wallClock() - wallAtStart_; });
    window_->setEndable(true);
    window_->adjustSize();  // as large as its texts, the report as it is made
    placeBesideDesk(*window_, 40);
    window_->show();
    window_->raise();
    // The store's messages of the set-up, counted there, shown now.
    for (const QString& message : messages) {
        if (program_->showMessage) program_->showMessage(message);
    }
    session_->begin();
    if (!session_->ended()) session_->changed();
    // The windowing system's focus goes to the desk's active window.
    if (FormWindow* active = program_->focus().active()) {
        active->widget()->raise();
        active->widget()->activateWindow();
    }
    window_->raise();
    return true;
}

void ExerciseController::finish() {
    if (session_) session_->finish();
}

void ExerciseController::endSession() {
    if (!program_ || program_->terminated()) return;
    endingSession_ = true;
    finish();
    // "Ćwiczenie" now lets itself be closed, as the end of the program closes
    // every window.
    program_->endSession();
}

// The end: the recording closes with the checks of this moment (the live report
// noted above them), and the report opens.
void ExerciseController::ended() {
    const ExerciseReport& report = session_->report();
    window_->showEnd(report, session_->currentTask());
    if (recorder_) recorder_->endExercise(report, session_->startTime());
    // Later operations of the desk are no longer the exercise's (the gate may
    // be telling of one right now: it lets go once that is done).
    QTimer::singleShot(0, this, [this] {
        program_->setRecorder(nullptr);
        program_->setOperationListener({});
    });
    if (endingSession_) return;  // nobody is there to read it: it is in the recording
    report_ = ReportWindow::open(report, *window_);
}

}  // namespace zormia
