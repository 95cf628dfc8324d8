#pragma once
// The window "Ćwiczenie", above the desk while the trainee works an exercise:
// the title, the briefing, the current task, the tasks done with their times,
// the exercise time running and "Zakończ ćwiczenie". In a replay it follows the
// recording, and ending the exercise is not the trainee's.

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/exercise/exercise_session.h"

class QLabel;
class QPushButton;

namespace zormia {

// Moves `window` to the right edge of the screen, `top` pixels down: beside the
// desk drawn at 100 %, clear of its menu bar ("Ćwiczenie", "Odtwarzanie" and the
// report, one under another).
void placeBesideDesk(QWidget& window, int top);
// The same, under `above`.
void placeBesideDeskUnder(QWidget& window, const QWidget& above);

class ExerciseWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ExerciseWindow(const ExerciseFile& exercise);

    // The exercise time now, for the clock shown (read once a second while the
    // exercise runs).
    void setClock(std::function<std::int64_t()> exerciseTime);
    // Whether the trainee may end the exercise here (not while it replays).
    void setEndable(bool endable);
    // Shows the report as it stands: the current task and the tasks done.
    void showProgress(const ExerciseReport& report, std::optional<std::size_t> current);
    // The exercise has ended at `report.time` with `report`: the clock stops
    // there.
    void showEnd(const ExerciseReport& report, std::optional<std::size_t> current);
    // A line under the rest (an instructor's event that could not be run ...).
    void setStatus(const QString& text);

    QString currentTaskText() const;
    QString doneText() const;
    QString timeText() const;
    QPushButton* finishButton() const { return finish_; }

  signals:
    void finishRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showTime(std::int64_t ms);
    void growToFit();

    QLabel* current_ = nullptr;
    QLabel* done_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* finish_ = nullptr;
    QTimer tick_;
    std::function<std::int64_t()> clock_;
    bool ended_ = false;
};

}  // namespace zormia
