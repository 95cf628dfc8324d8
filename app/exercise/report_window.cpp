/*
 * Turns an ExerciseReport into Polish HTML for display, and into a PDF or a one-line JSON file on
 * disk, and shows it in a window with save and close buttons. reportHtml is the single renderer:
 * the window's browser shows it, and saveReport prints the same HTML to an A4 PDF, while any other
 * extension gets report.json(). specialOperationText maps the session's operation codes to
 * readable names for the special-operations list. setReport stores the report in report_, which
 * chooseAndSave later writes to the file the trainee picks.
 */
#include "app/exercise/report_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/exercise/exercise_window.h"
#include "app/record/replay_script.h"

namespace zormia {
namespace {

QString qs(const std::string& text) {
    // Escaped because every text goes into HTML; unlike the window's qs, a '<' or '&' in a task
    // text stays literal here.
    return QString::fromStdString(text).toHtmlEscaped();
}

// The document's type: the fonts the package brings, which have the Polish
// letters, whatever the desktop's default.
QFont reportFont() {
    // A fixed family with a sans-serif style hint as a fallback, so the screen and the PDF use the
    // same type.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10.5);
    return font;
}

}  // namespace

QString specialOperationText(const std::string& operation) {
    const QString op = QString::fromStdString(operation);
    // Three-character codes starting with "sz" name a substitute signal by their last letter,
    // upper-cased: "sza" gives SzA.
    if (op.size() == 3 && op.startsWith(QStringLiteral("sz"))) {
        return QStringLiteral("sygnał zastępczy Sz%1").arg(op.right(1).toUpper());
    }
    if (op == QStringLiteral("dpod")) {
        return QStringLiteral("pomocnicza blokada początkowa dPoD (ZORMIA)");
    }
    if (op == QStringLiteral("dpov")) {
        return QStringLiteral("pomocnicza blokada początkowa dPoV (Stacja B)");
    }
    if (op == QStringLiteral("dkoy")) {
        return QStringLiteral("pomocnicza blokada końcowa dKoY (Stacja B)");
    }
    if (op == QStringLiteral("dkog")) {
        return QStringLiteral("pomocnicza blokada końcowa dKoG (ZORMIA)");
    }
    // Four-character "zw" codes ending in 1 are a seal removed, and those ending in 2 a seal put
    // on; the button is named by the first three characters, e.g. "zwa1" gives zwa.
    if (op.size() == 4 && op.startsWith(QStringLiteral("zw")) && op.endsWith(QLatin1Char('1'))) {
        return QStringLiteral("zdjęcie plomby z przycisku %1").arg(op.left(3));
    }
    if (op.size() == 4 && op.startsWith(QStringLiteral("zw")) && op.endsWith(QLatin1Char('2'))) {
        return QStringLiteral("założenie plomby na przycisk %1").arg(op.left(3));
    }
    // Checked after the four-character forms; a three-character "zw" code is a use of that release
    // button.
    if (op.size() == 3 && op.startsWith(QStringLiteral("zw"))) {
        return QStringLiteral("użycie przycisku zwalniającego %1").arg(op);
    }
    // An unknown code is shown as it stands.
    return op;
}

QString reportHtml(const ExerciseReport& report) {
    QString html;
    html += QStringLiteral("<h2>Raport z ćwiczenia</h2>");
    if (!report.title.empty()) html += QStringLiteral("<h3>%1</h3>").arg(qs(report.title));
    // Three outcomes: passed, all tasks done but with avoid hits, or not all tasks done.
    html += QStringLiteral("<p>Czas ćwiczenia: <b>%1</b><br>Wynik: <b>%2</b></p>")
                .arg(minutesAndSeconds(report.time),
                     report.passed()    ? QStringLiteral("zaliczone")
                     : report.completed ? QStringLiteral("zadania wykonane, popełniono błędy")
                                        : QStringLiteral("niezaliczone: nie wszystkie zadania "
                                                         "wykonano"));

    html += QStringLiteral("<h4>Zadania</h4>");
    if (report.tasks.empty()) {
        html += QStringLiteral("<p>Ćwiczenie nie ma zadań.</p>");
    } else {
        html += QStringLiteral(
            "<table border='1' cellspacing='0' cellpadding='4' width='100%'>"
            "<tr><th>Lp.</th><th align='left'>Zadanie</th><th>Wykonanie</th><th>Limit "
            "czasu</th></tr>");
        for (std::size_t i = 0; i < report.tasks.size(); ++i) {
            const ExerciseReport::Task& t = report.tasks[i];
            QString done = t.done ? QStringLiteral("wykonane o %1").arg(minutesAndSeconds(*t.at))
                                  : QStringLiteral("<b>nie wykonane</b>");
            // Late may also be set on a task never done, giving both "nie wykonane" and "po
            // czasie".
            if (t.late) done += QStringLiteral("<br><b>po czasie</b>");
            const QString limit = t.within ? minutesAndSeconds(*t.within) : QStringLiteral("—");
            html += QStringLiteral(
                        "<tr><td align='center'>%1</td><td>%2</td><td align='center'>%3</td>"
                        "<td align='center'>%4</td></tr>")
                        .arg(i + 1)
                        .arg(qs(t.text), done, limit);
        }
        html += QStringLiteral("</table>");
    }

    // A heading and its list of "mm:ss — what", or "Brak." when it is empty.
    const auto section = [&html](const QString& heading, const QStringList& items) {
        html += QStringLiteral("<h4>%1</h4>").arg(heading);
        if (items.isEmpty()) {
            html += QStringLiteral("<p>Brak.</p>");
            return;
        }
        html += QStringLiteral("<ul>");
        for (const QString& item : items) html += QStringLiteral("<li>%1</li>").arg(item);
        html += QStringLiteral("</ul>");
    };
    QStringList hits;
    for (const ExerciseReport::Hit& hit : report.avoided) {
        // The hit text is escaped; the time string is put in as it stands.
        hits << QStringLiteral("%1 — %2").arg(minutesAndSeconds(hit.at), qs(hit.text));
    }
    section(QStringLiteral("Błędy"), hits);
    QStringList special;
    for (const ExerciseReport::Special& s : report.special) {
        special << QStringLiteral("%1 — %2").arg(minutesAndSeconds(s.at),
                                                 specialOperationText(s.operation).toHtmlEscaped());
    }
    section(QStringLiteral("Czynności specjalne (do odnotowania w dzienniku)"), special);
    return html;
}

bool saveReport(const ExerciseReport& report, const QString& path, QString* error) {
    // QSaveFile writes to a temporary file and replaces `path` only at commit, so a failed save
    // leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    // Only a .pdf extension, in any case, gives a PDF; any other path, not only .json, gets the
    // JSON line.
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("Raport z ćwiczenia"));
        pdf.setCreator(QStringLiteral("Zormia"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        pdf.setResolution(300);
        QTextDocument document;
        document.setDefaultFont(reportFont());
        document.setHtml(reportHtml(report));
        document.print(&pdf);
    } else {
        // Newline-terminated, so the file ends with a complete line.
        const std::string json = report.json() + "\n";
        file.write(json.data(), static_cast<qint64>(json.size()));
    }
    // Errors from writing surface here, since the target is only replaced at commit.
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

ReportWindow::ReportWindow() {
    setObjectName(QStringLiteral("Raport"));
    setWindowTitle(QStringLiteral("Raport z ćwiczenia"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    view_ = new QTextBrowser(this);
    view_->setObjectName(QStringLiteral("report"));
    view_->document()->setDefaultFont(reportFont());
    auto* save = new QPushButton(QStringLiteral("Zapisz raport"), this);
    save->setObjectName(QStringLiteral("save"));
    save->setToolTip(QStringLiteral("Zapisz raport jako PDF albo JSON"));
    connect(save, &QPushButton::clicked, this, &ReportWindow::chooseAndSave);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(560, 600);
}

// Fills, places and shows a new window; it lives as long as the returned pointer.
std::unique_ptr<ReportWindow> ReportWindow::open(const ExerciseReport& report,
                                                 const QWidget& above) {
    auto window = std::make_unique<ReportWindow>();
    window->setReport(report);
    // Placed after setReport and before show, so outerSize still counts the assumed title bar.
    placeBesideDeskUnder(*window, above);
    window->show();
    window->raise();
    return window;
}

void ReportWindow::setReport(const ExerciseReport& report) {
    report_ = report;
    view_->setHtml(reportHtml(report_));
}

QString ReportWindow::text() const {
    return view_->toPlainText();
}

void ReportWindow::chooseAndSave() {
    const QString pdf = QStringLiteral("Raport PDF (*.pdf)");
    const QString json = QStringLiteral("Raport JSON (*.json)");
    QString filter = pdf;
    // The dialog opens in the user's documents folder with "raport.pdf" proposed.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz raport"),
                                                folder + QStringLiteral("/raport.pdf"),
                                                pdf + QStringLiteral(";;") + json, &filter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    // The chosen filter decides the extension only when the typed name has neither: "raport" with
    // the JSON filter becomes "raport.json", while "raport.pdf" stays a PDF whatever the filter.
    const QString extension = filter == json ? QStringLiteral(".json") : QStringLiteral(".pdf");
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) &&
        !path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)) {
        path += extension;
    }
    QString error;
    // On failure the reason is shown and the window stays open for another try.
    if (!saveReport(report_, path, &error)) {
        QMessageBox::warning(
            this, QStringLiteral("Zapisz raport"),
            QStringLiteral("Nie można zapisać raportu w pliku %1: %2").arg(path, error));
    }
}

}  // namespace zormia
