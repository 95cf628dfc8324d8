#pragma once
// The window "Odtwarzanie", above the desk while a recording plays: play and
// pause, the speed, the desk time and the total, a slider to jump to any
// moment, and "Przejmij" to go on live from the moment shown.

#include <QWidget>
#include <cstdint>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSlider;

namespace zormia {

class ReplayWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSpeeds[] = {1, 2, 4, 8, 16, 60};

    ReplayWindow();

    void setTotal(std::int64_t ms);
    void setPosition(std::int64_t ms);
    void setPlaying(bool playing);
    void setSpeed(int speed);
    // The replay has reached the end of the recording (or what cannot be played).
    void setFinished(bool finished);
    void setStatus(const QString& text);
    QString status() const;

    // For the benchmarks: the slider's right end, in the window.
    QPoint sliderEnd() const;
    QPushButton* takeOverButton() const { return takeOver_; }

  signals:
    void playPauseClicked();
    void speedChosen(int speed);
    void jumpRequested(qint64 ms);
    void takeOverClicked();
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showTime(std::int64_t ms);

    QPushButton* play_ = nullptr;
    QButtonGroup* speeds_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* time_ = nullptr;
    QPushButton* takeOver_ = nullptr;
    QLabel* status_ = nullptr;
    std::int64_t total_ = 0;
    bool updating_ = false;  // the slider moved by the replay, not by the trainee
};

}  // namespace zormia
