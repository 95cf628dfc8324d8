/*
 * Builds the exercise window, places it beside the desk and keeps its labels in step with the
 * session's report. The owner pushes state in: setClock gives the exercise time, which is read on
 * each one-second tick; showProgress redraws the current task and the done tasks from a report;
 * showEnd freezes the clock at the report's time and disables ending. Once ended_ is set, setClock
 * and setEndable leave the clock stopped and the button off, and closing the window is no longer
 * turned into finishRequested.
 */
#include "app/exercise/exercise_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/record/replay_script.h"

namespace zormia {

namespace {

// A window shown a moment ago may not have its frame yet: its outer size then
// counts room for a title bar.
QSize outerSize(const QWidget& window) {
    // Until the window manager has framed the window, frameGeometry equals geometry, so 32 pixels
    // of height are added for the title bar still to come; once it is framed, the real frame size
    // is used as it is.
    constexpr int kTitleBar = 32;
    const QRect frame = window.frameGeometry();
    return frame.size() + QSize(0, frame == window.geometry() ? kTitleBar : 0);
}

}  // namespace

void placeBesideDesk(QWidget& window, int top) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize outer = outerSize(window);
    // The left edge is the area's right edge less the outer width and an 8-pixel margin. The top
    // is clamped so the whole frame fits: with area top 0, bottom 1079, outer height 400 and top
    // 900, min(900, 679) gives 679, and the max with the area's top keeps a window taller than the
    // screen at its top edge.
    window.move(area.right() - outer.width() - 8,
                std::max(area.top(), std::min(area.top() + top, area.bottom() - outer.height())));
}

void placeBesideDeskUnder(QWidget& window, const QWidget& above) {
    // Starts 8 pixels below the bottom of `above`'s frame, counting the assumed title bar when
    // `above` is not framed yet.
    const int top = above.frameGeometry().top() + outerSize(above).height() + 8;
    // Shorter where the screen's bottom comes first, rather than over `above`.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Height left for the window's inside, from `top` to the screen's bottom, less what the
        // frame adds (outer height minus inner height).
        const int room = screen->availableGeometry().bottom() - top -
                         (outerSize(window).height() - window.height());
        // Shrinks only when the window would run past the bottom and the room still holds its
        // minimum size hint; otherwise the height stays and placeBesideDesk's clamp moves the
        // window up, possibly over `above`.
        if (room < window.height() && room >= window.minimumSizeHint().height()) {
            window.resize(window.width(), room);
        }
    }
    placeBesideDesk(window, top);
}

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* wrapping(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Plain text, so task and briefing lines from the exercise file are shown literally and never
    // read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

ExerciseWindow::ExerciseWindow(const ExerciseFile& exercise) {
    setObjectName(QStringLiteral("Cwiczenie"));
    setWindowTitle(QStringLiteral("Ćwiczenie"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* title = wrapping(this, QStringLiteral("title"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setText(exercise.title.empty() ? QStringLiteral("Ćwiczenie") : qs(exercise.title));

    QStringList lines;
    for (const std::string& line : exercise.brief) lines << qs(line);
    auto* brief = wrapping(this, QStringLiteral("brief"));
    brief->setText(lines.join(QLatin1Char('\n')));
    // With no briefing lines the label is hidden, so the layout leaves no empty gap.
    brief->setVisible(!lines.isEmpty());

    auto* currentCaption = new QLabel(QStringLiteral("Bieżące zadanie:"), this);
    QFont captionFont = currentCaption->font();
    captionFont.setBold(true);
    currentCaption->setFont(captionFont);
    current_ = wrapping(this, QStringLiteral("current"));
    auto* doneCaption = new QLabel(QStringLiteral("Wykonane zadania:"), this);
    doneCaption->setFont(captionFont);
    done_ = wrapping(this, QStringLiteral("done"));

    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("time"));
    finish_ = new QPushButton(QStringLiteral("Zakończ ćwiczenie"), this);
    finish_->setObjectName(QStringLiteral("finish"));
    finish_->setToolTip(QStringLiteral("Zakończ ćwiczenie teraz i pokaż raport"));
    // The button only asks: ending the exercise is left to whoever handles finishRequested.
    connect(finish_, &QPushButton::clicked, this, &ExerciseWindow::finishRequested);
    status_ = wrapping(this, QStringLiteral("status"));
    // Stays hidden until setStatus is given non-empty text.
    status_->hide();

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(time_, 1);
    bottom->addWidget(finish_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(brief);
    layout->addWidget(line);
    layout->addWidget(currentCaption);
    layout->addWidget(current_);
    layout->addWidget(doneCaption);
    layout->addWidget(done_);
    layout->addStretch(1);
    layout->addLayout(bottom);
    layout->addWidget(status_);
    setMinimumWidth(380);
    setMaximumWidth(520);

    // One tick a second, matching the seconds shown; the timer only starts in setClock.
    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, [this] {
        if (clock_) showTime(clock_());
    });
    // Time 0 and a dash stand until the first setClock and showProgress.
    showTime(0);
    done_->setText(QStringLiteral("—"));
}

void ExerciseWindow::setClock(std::function<std::int64_t()> exerciseTime) {
    clock_ = std::move(exerciseTime);
    // A cleared clock or an ended exercise stops the ticking; otherwise the time is shown at once
    // rather than a second later.
    if (!ended_ && clock_) {
        showTime(clock_());
        tick_.start();
    } else {
        tick_.stop();
    }
}

void ExerciseWindow::setEndable(bool endable) {
    // After the end the button stays off whatever is passed.
    finish_->setEnabled(endable && !ended_);
}

void ExerciseWindow::showProgress(const ExerciseReport& report,
                                  std::optional<std::size_t> current) {
    if (current) {
        // `current` must index report.tasks.
        const ExerciseReport::Task& task = report.tasks[*current];
        QString text = qs(task.text);
        if (task.within) {
            text += QStringLiteral(" (do %1)").arg(minutesAndSeconds(*task.within));
        }
        current_->setText(text);
    } else {
        // No current task means either no tasks at all or every task done.
        current_->setText(report.tasks.empty() ? QStringLiteral("Ćwiczenie nie ma zadań.")
                                               : QStringLiteral("Wszystkie zadania wykonane."));
    }
    QStringList done;
    for (const ExerciseReport::Task& task : report.tasks) {
        if (!task.done) continue;
        // Relies on `at` being set for every done task.
        QString line = minutesAndSeconds(*task.at) + QStringLiteral("  ") + qs(task.text);
        if (task.late) line += QStringLiteral(" (po czasie)");
        done << line;
    }
    done_->setText(done.isEmpty() ? QStringLiteral("—") : done.join(QLatin1Char('\n')));
    growToFit();
}

// Taller as tasks are done, so that no line of the window is cut; never
// narrower or shorter than the trainee made it.
void ExerciseWindow::growToFit() {
    if (!layout()) return;
    // With word-wrapped labels the needed height depends on the width, so the height for the
    // current width is asked for when the layout supports it.
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    // Only ever grows; a window the trainee made taller keeps its height.
    if (needed > height()) resize(width(), needed);
}

void ExerciseWindow::showEnd(const ExerciseReport& report, std::optional<std::size_t> current) {
    showProgress(report, current);
    // Set after drawing the progress, and the timer is stopped, so no later tick overwrites the
    // final time.
    ended_ = true;
    tick_.stop();
    showTime(report.time);
    finish_->setEnabled(false);
    // Appended after showTime, so the suffix follows the frozen time.
    time_->setText(time_->text() + QStringLiteral(" — ćwiczenie zakończone"));
}

void ExerciseWindow::setStatus(const QString& text) {
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
    growToFit();
}

void ExerciseWindow::showTime(std::int64_t ms) {
    time_->setText(QStringLiteral("Czas ćwiczenia: ") + minutesAndSeconds(ms));
}

QString ExerciseWindow::currentTaskText() const {
    return current_->text();
}

QString ExerciseWindow::doneText() const {
    return done_->text();
}

QString ExerciseWindow::timeText() const {
    return time_->text();
}

// Closing the window while the exercise runs ends it, as the button does.
void ExerciseWindow::closeEvent(QCloseEvent* event) {
    // While the exercise runs and may be ended here, the close is refused and turned into a finish
    // request; when ending is not allowed, or after the end, the window just closes.
    if (!ended_ && finish_->isEnabled()) {
        event->ignore();
        emit finishRequested();
        return;
    }
    event->accept();
}

}  // namespace zormia
