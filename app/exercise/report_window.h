#pragma once
// The report of an exercise, for the trainee and the instructor: every task
// (done at mm:ss, late, or not done), every fault with its text and time, every
// special operation with its time, and the total time. "Zapisz raport" keeps it
// as PDF (Qt's own PDF writer) or as JSON (the object zormia-script --grade
// prints).

#include <QString>
#include <QWidget>
#include <memory>

#include "app/exercise/exercise_session.h"

class QTextBrowser;
class QPushButton;

namespace zormia {

// The report as a document (HTML that Qt's rich text lays out), in Polish.
QString reportHtml(const ExerciseReport& report);
// What a special operation is, for the register: "sygnał zastępczy SzA", ...
QString specialOperationText(const std::string& operation);
// Writes the report to `path`: PDF when the name ends in .pdf, JSON otherwise.
// False, with the reason, when it cannot be written.
bool saveReport(const ExerciseReport& report, const QString& path, QString* error);

class ReportWindow : public QWidget {
    Q_OBJECT
  public:
    ReportWindow();
    // The report of an exercise just ended, shown beside the desk under `above`.
    static std::unique_ptr<ReportWindow> open(const ExerciseReport& report, const QWidget& above);

    void setReport(const ExerciseReport& report);
    const ExerciseReport& report() const { return report_; }
    QString text() const;

  private:
    void chooseAndSave();

    ExerciseReport report_;
    QTextBrowser* view_ = nullptr;
};

}  // namespace zormia
