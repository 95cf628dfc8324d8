// No text of any window is cut: every label and caption of the desk and of the
// start, About, description and exercise windows lies inside the place it is drawn in, on
// screens of 100 %, 150 % and 200 % and at several zooms of the desk.
//
// A text is drawn again the way its element draws it, in its font, at its place
// and with its alignment, but on a larger picture with nothing to cut it: all
// of its ink must fall inside the element's place. For the desk's labels the
// part inside is first compared with the label's own painting, so that the
// drawing again is known to be the label's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/about_windows.h"
#include "app/exercise/exercise_file.h"
#include "app/exercise/exercise_window.h"
#include "app/form_widgets.h"
#include "app/start_window.h"
#include "desk/pul.h"
#include "desk/qt/pul_window.h"
#include "desk/qt/widget_support.h"

namespace zormia {
namespace {

constexpr int kMargin = 8;  // room around the element, in its own pixels
const qreal kRatios[] = {1.0, 1.5, 2.0};

// One text of an element as the element draws it: in `font`, within `rect`
// with `flags`, the painter scaled by `scale`; all in the widget's pixels
// before the scale.
struct Drawn {
    QString text;
    QFont font;
    QRectF rect;
    int flags;
    QColor pen = Qt::black;
};

struct TextCase {
    std::string name;  // element, text and screen, for the failure message
    QWidget* widget;
    std::vector<Drawn> texts;  // drawn one over the other
    QColor ground;             // filled over `fill` first, where valid
    QRectF fill;
    QSizeF scale{1, 1};
    QRectF place;  // where the ink must stay, in the widget's pixels after the scale
};

// The texts drawn on a transparent picture `kMargin` pixels larger on every
// side than the widget, at `ratio` device pixels per pixel.
QImage drawFree(const TextCase& c, qreal ratio) {
    const QSize size = c.widget->size() + QSize(2 * kMargin, 2 * kMargin);
    QImage image(QSize(std::lround(size.width() * ratio), std::lround(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.translate(kMargin, kMargin);
    p.scale(c.scale.width(), c.scale.height());
    if (c.ground.isValid()) p.fillRect(c.fill, c.ground);
    for (const Drawn& d : c.texts) {
        p.setFont(d.font);
        p.setPen(d.pen);
        p.drawText(d.rect, d.flags, d.text);
    }
    return image;
}

// The device pixels of `place` (in the widget's pixels) on that picture: every
// pixel that the place covers even in part.
QRect devicePlace(QRectF place, qreal ratio) {
    const int left = static_cast<int>(std::floor((place.left() + kMargin) * ratio + 1e-9));
    const int top = static_cast<int>(std::floor((place.top() + kMargin) * ratio + 1e-9));
    const int right = static_cast<int>(std::ceil((place.right() + kMargin) * ratio - 1e-9));
    const int bottom = static_cast<int>(std::ceil((place.bottom() + kMargin) * ratio - 1e-9));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Ink outside the place: the first such pixel, if any.
std::optional<QPoint> inkOutside(const QImage& image, QRect place) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 0 && !place.contains(x, y)) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

void expectFits(const TextCase& c, qreal ratio) {
    const QImage image = drawFree(c, ratio);
    const auto outside = inkOutside(image, devicePlace(c.place, ratio));
    EXPECT_FALSE(outside) << c.name << " at " << ratio * 100 << " %: ink at "
                          << (outside ? outside->x() : 0) << ", " << (outside ? outside->y() : 0)
                          << " outside the place " << c.place.x() << ", " << c.place.y() << " "
                          << c.place.width() << " x " << c.place.height();
}

// The largest difference of one colour channel between two pictures of one
// size (glyph edges may be smoothed a little differently where a text falls on
// a fraction of a pixel).
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// ---- the desk ------------------------------------------------------------------

class DeskTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.build();
        // Whatever the simulator panel and the arrows hold is drawn too.
        for (ElementId id : {ElementId::symulator, ElementId::jszd}) {
            desk_.model().setVisible(id, true);
        }
    }
    void TearDown() override { desk_.model().setListener({}); }

    // Every text the desk's element `id` draws, as it draws it now.
    std::vector<TextCase> textsOf(ElementId id) {
        const ElementSpec& row = elementRow(id);
        QWidget* w = window_.elementWidget(id);
        auto* element = dynamic_cast<ElementWidget*>(w);
        if (!element) return {};
        const QRect desk(QPoint(0, 0), element->deskSize());
        const QSizeF scale(double(w->width()) / desk.width(), double(w->height()) / desk.height());
        const ElementState& s = desk_.model().state(id);
        const QString caption = QString::fromStdString(s.caption);
        const std::string name(row.name);
        // Drawn in the desk's own pixels, scaled to the widget's zoomed size.
        const auto one = [&](const std::string& what, std::vector<Drawn> texts, QRect place,
                             QColor ground = QColor()) {
            const QRectF zoomed(place.x() * scale.width(), place.y() * scale.height(),
                                place.width() * scale.width(), place.height() * scale.height());
            return TextCase{name + " " + what, w, std::move(texts), ground, desk, scale, zoomed};
        };
        const int labelFlags = row.attrs.centred
                                   ? Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap
                                   : Qt::AlignLeft | Qt::AlignTop;
        const QColor labelGround =
            row.attrs.colour2 != kNoColour ? toQColor(row.attrs.colour2) : QColor();
        const QColor labelInk = toQColor(row.attrs.colour, Qt::black);
        switch (row.kind) {
            case ElementKind::Label:
                return {one(caption.toStdString(),
                            {{caption, w->font(), desk, labelFlags, labelInk}}, desk, labelGround)};
            case ElementKind::Label3D: {
                const QRect text = desk.adjusted(1, 1, 0, 0);
                return {
                    one(caption.toStdString(),
                        {{caption, w->font(), text.translated(-1, -1), labelFlags, kBevelHighlight},
                         {caption, w->font(), text, labelFlags, labelInk}},
                        desk, labelGround)};
            }
            case ElementKind::BoxLabel:
                return {one(caption.toStdString(), {{caption, w->font(), desk, Qt::AlignCenter}},
                            desk.adjusted(2, 2, -2, -2))};
            case ElementKind::PointButton: {
                std::vector<TextCase> cases;
                for (const char* sign : {"+", "-"}) {
                    for (int sunk : {0, 1}) {
                        cases.push_back(one(std::string(sign) + (sunk ? " pressed" : ""),
                                            {{QString::fromLatin1(sign), w->font(),
                                              desk.translated(sunk, sunk), Qt::AlignCenter}},
                                            desk.adjusted(2, 2, -2, -2)));
                    }
                }
                return cases;
            }
            case ElementKind::ToggleButton: {
                std::vector<TextCase> cases;
                for (int sunk : {0, 1}) {
                    cases.push_back(
                        one(caption.toStdString() + (sunk ? " down" : ""),
                            {{caption, w->font(), desk.translated(sunk, sunk), Qt::AlignCenter}},
                            desk.adjusted(1, 1, -1, -1)));
                }
                return cases;
            }
            case ElementKind::PushButton:
                // Drawn by the style at the button's own size in zoomed type.
                return {TextCase{name + " " + caption.toStdString(),
                                 w,
                                 {{caption, w->font(), w->rect(), Qt::AlignCenter}},
                                 QColor(),
                                 QRectF(),
                                 QSizeF(1, 1),
                                 w->rect().adjusted(2, 2, -2, -2)}};
            case ElementKind::GradPanel:
                if (caption.isEmpty()) return {};
                return {one(caption.toStdString(),
                            {{caption, rowFont(row.attrs), desk, Qt::AlignCenter}},
                            desk.adjusted(1, 1, -1, -1))};
            case ElementKind::Counter: {
                // Every digit in every drum.
                std::vector<TextCase> cases;
                for (int cell = 0; cell < 4; ++cell) {
                    const QRect drum(cell * 14 + 1, 1, 12, desk.height() - 2);
                    for (int digit = 0; digit <= 9; ++digit) {
                        cases.push_back(one(
                            "digit " + std::to_string(digit),
                            {{QString::number(digit), deskFont(15, true), drum, Qt::AlignCenter}},
                            drum));
                    }
                }
                return cases;
            }
            case ElementKind::Clock: {
                const QRect text(0, desk.height() * 58 / 100, desk.width(), 15);
                return {one("time",
                            {{QStringLiteral("23:58:58"), deskFont(11), text,
                              Qt::AlignHCenter | Qt::AlignTop}},
                            desk.adjusted(2, 2, -2, -2))};
            }
            default:
                return {};  // a seal bar's text is black on black: it never shows
        }
    }

    TimerService timers_;
    Pul desk_{timers_, nullptr};
    DisplayClock clock_{[] { return std::int64_t{0}; }, [] { return QTime(23, 58, 58); }};
    PulWindow window_{desk_, clock_};
};

TEST_F(DeskTexts, EveryTextFitsItsPlaceOnEveryScreenAndAtEveryZoom) {
    int checked = 0;
    for (int percent : {100, 50, 67, 150, 250}) {
        window_.setZoomPercent(percent);
        for (int i = 1; i < kElementCount; ++i) {
            for (const TextCase& c : textsOf(static_cast<ElementId>(i))) {
                for (qreal ratio : kRatios) {
                    SCOPED_TRACE("zoom " + std::to_string(percent) + " %");
                    expectFits(c, ratio);
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 5 * 3 * 100);
}

// A label that sizes itself lies inside its cell, and the text drawn again is
// the label's own: inside the label the two pictures are the same.
TEST_F(DeskTexts, LabelsLieInTheirCellsAndAreDrawnAsTested) {
    for (int percent : {100, 250}) {
        window_.setZoomPercent(percent);
        for (const ElementSpec& row : catalogue()) {
            if (row.kind != ElementKind::Label && row.kind != ElementKind::Label3D) continue;
            const ElementId id = *elementByName(row.name);
            QWidget* w = window_.elementWidget(id);
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(percent) + " %");
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
                << "the label runs out of its cell";
            const TextCase c = textsOf(id).front();
            for (qreal ratio : kRatios) {
                QImage own(QSize(std::lround(w->width() * ratio), std::lround(w->height() * ratio)),
                           QImage::Format_ARGB32_Premultiplied);
                own.setDevicePixelRatio(ratio);
                own.fill(Qt::transparent);
                w->render(&own, QPoint(), QRegion(), QWidget::RenderFlags());
                const QImage free = drawFree(c, ratio).copy(
                    QRect(QPoint(std::lround(kMargin * ratio), std::lround(kMargin * ratio)),
                          own.size()));
                EXPECT_LE(largestDifference(free, own), 64) << "at " << ratio * 100 << " %";
            }
        }
    }
}

// ---- the start, About and description windows ------------------------------------

// A label draws its text in its contents with its alignment (a raised label
// also one pixel up and left, and one down and right); a button its caption in
// the middle of its face.
std::vector<TextCase> windowTexts(QWidget& window) {
    std::vector<TextCase> cases;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const std::string name =
            window.objectName().toStdString() + "." + w->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const int flags =
                static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect area = label->contentsRect();
            std::vector<Drawn> texts{{label->text(), label->font(), area, flags}};
            if (dynamic_cast<RaisedLabel*>(label)) {
                texts.push_back({label->text(), label->font(), area.translated(-1, -1), flags});
                texts.push_back({label->text(), label->font(), area.translated(1, 1), flags});
            }
            cases.push_back(TextCase{name, w, texts, QColor(), QRectF(), QSizeF(1, 1), w->rect()});
        } else if (auto* button = qobject_cast<QAbstractButton*>(w);
                   button && !button->text().isEmpty()) {
            cases.push_back(TextCase{name,
                                     w,
                                     {{button->text(), button->font(), w->rect(), Qt::AlignCenter}},
                                     QColor(),
                                     QRectF(),
                                     QSizeF(1, 1),
                                     w->rect().adjusted(3, 3, -3, -3)});
        }
    }
    return cases;
}

TEST(WindowTexts, EveryLabelAndCaptionFitsItsPlaceOnEveryScreen) {
    TimerService timers;
    StartWindow start(
        timers, [] { return QTime(23, 58, 58); }, [] {}, [] {});
    start.formActivate();  // the clock shows a time
    AboutBox about;
    DescriptionWindow description;
    int checked = 0;
    for (QWidget* window : {static_cast<QWidget*>(&start), static_cast<QWidget*>(&about),
                            static_cast<QWidget*>(&description)}) {
        for (const TextCase& c : windowTexts(*window)) {
            EXPECT_TRUE(c.widget->parentWidget()->rect().contains(c.widget->geometry()))
                << c.name << " runs out of its window";
            for (qreal ratio : kRatios) expectFits(c, ratio);
            ++checked;
        }
    }
    EXPECT_GE(checked, 12);
    start.formDeactivate();
}

// "Ćwiczenie" as the trainee works through a long exercise: each task done adds
// a line, and the window grows with them rather than cutting the briefing.
TEST(WindowTexts, TheExerciseWindowShowsEveryLineAsTasksAreDone) {
    std::string text = "title \"Przyjęcie pociągu ze Stacji B na tor 3\"\n";
    for (int i = 1; i <= 6; ++i) {
        text += "brief \"Zdanie odprawy numer " + std::to_string(i) +
                ", na tyle długie, że w oknie ćwiczenia zawija się na dwa wiersze.\"\n";
    }
    text += "start\n";
    for (int i = 1; i <= 8; ++i) {
        text += "task \"Zadanie " + std::to_string(i) + ": nastaw przebieg i podaj sygnał\"\n";
        text += "goal pa true\n";
    }
    std::string error;
    auto exercise = ExerciseFile::parse(text, "dlugie.zs", &error);
    ASSERT_TRUE(exercise) << error;
    ExerciseWindow window(*exercise);
    ExerciseReport report;
    for (int i = 1; i <= 8; ++i) {
        report.tasks.push_back({"Zadanie " + std::to_string(i) + ": nastaw przebieg i podaj sygnał",
                                false, std::nullopt, false, std::nullopt});
    }
    window.showProgress(report, 0);
    window.adjustSize();
    window.show();
    QApplication::processEvents();
    for (std::size_t done = 0; done < report.tasks.size(); ++done) {
        report.tasks[done].done = true;
        report.tasks[done].at = 1000 * static_cast<std::int64_t>(done + 1);
        const bool last = done + 1 == report.tasks.size();
        window.showProgress(report, last ? std::nullopt : std::optional<std::size_t>(done + 1));
    }
    window.setStatus(QStringLiteral("Zdarzenia instruktora z wiersza 12 nie da się wykonać."));
    QApplication::processEvents();
    // A wrapped text needs its height at its width; a label given less has
    // lines cut off above and below.
    int checked = 0;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->wordWrap()) continue;
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->objectName().toStdString() << ": " << label->text().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

}  // namespace
}  // namespace zormia
