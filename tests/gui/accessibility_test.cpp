// What assistive technology learns about the desk and the plain windows: the
// names, roles and states of the elements, names that follow the desk's state,
// and the press action of the desk's buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/about_windows.h"
#include "app/start_window.h"
#include "desk/qt/element_widgets.h"
#include "desk/timer_service.h"
#include "tests/common/elements.h"

namespace zormia {
namespace {

using testing::idOf;

QAccessibleInterface* accessible(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface) throw std::runtime_error("no accessible interface");
    return iface;
}

std::string nameOf(QWidget* widget) {
    return accessible(widget)->text(QAccessible::Name).toStdString();
}

// The whole desk built from the catalogue under a host window, on one model.
class DeskAccessibility : public ::testing::Test {
  protected:
    // Builds every element in catalogue order: index 0, the canvas, goes under the host window,
    // and each later element goes under the widget of its catalogue parent. Because
    // widgets_[parent] is read while the vector is still being filled, each element's parent must
    // have a smaller index than the element itself, or it would be given a null parent.
    void SetUp() override {
        host_ = std::make_unique<QWidget>();
        // The vector is sized up front so that each widget sits at the index equal to its
        // ElementId's integer value, which is how widget() finds it again.
        widgets_.resize(kElementCount);
        widgets_[0] = createElementWidget(ElementId::Canvas, model_, clock_, host_.get());
        for (int i = 1; i < kElementCount; ++i) {
            const auto id = static_cast<ElementId>(i);
            widgets_[i] = createElementWidget(id, model_, clock_, widgets_[elementRow(id).parent]);
        }
        // The tree is shown so that visibility-based states, such as Panel55 reporting invisible,
        // are judged inside a shown window.
        host_->show();
    }

    // Turns a catalogue name into its ElementId with idOf and uses that value to index widgets_.
    QWidget* widget(std::string_view name) { return widgets_[static_cast<int>(idOf(name))]; }
    // sync is reached through ElementView, so the widget must also derive from ElementView;
    // dynamic_cast on a reference throws std::bad_cast if it does not.
    void sync(std::string_view name) { dynamic_cast<ElementView&>(*widget(name)).sync(); }

    // A single model serves every element, so a change a test makes reaches the matching widget on
    // that widget's next sync().
    DeskModel model_;
    // The display clock is fixed at tick 0 and local time 10:00:00, which is why the clock
    // element's value and description read "10:00:00".
    DisplayClock clock_{[] { return std::int64_t{0}; }, [] { return QTime(10, 0, 0); }};
    std::unique_ptr<QWidget> host_;
    // Holds raw pointers and deletes nothing; each widget was created with a parent below host_.
    std::vector<QWidget*> widgets_;
};

// Each catalogue row runs under a SCOPED_TRACE with its name, so a failure names the element that
// broke.
TEST_F(DeskAccessibility, EveryElementHasANameAndARoleOfItsOwn) {
    for (const ElementSpec& row : catalogue()) {
        SCOPED_TRACE(std::string(row.name));
        QAccessibleInterface* iface = accessible(widget(row.name));
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
        // Qt's fallback for a plain widget is Client: every element has a better one.
        EXPECT_NE(iface->role(), QAccessible::Client);
    }
}

// The name is the catalogue's meaning, followed by what the element shows; an
// element without a meaning is called by its text.
TEST_F(DeskAccessibility, NamesComeFromTheCatalogue) {
    for (const ElementSpec& row : catalogue()) {
        SCOPED_TRACE(std::string(row.name));
        const std::string name = nameOf(widget(row.name));
        // The expected prefix is the row's meaning, or its text when the meaning is empty.
        const std::string_view base = row.meaning.empty() ? row.attrs.text : row.meaning;
        // substr clamps its length, so a name shorter than base gives a shorter string and fails
        // the comparison instead of throwing.
        EXPECT_EQ(name.substr(0, base.size()), base);
        // After the prefix, the name must either end or go on with ',' or ':', as in "Licznik SzA:
        // 0000" or "Odcinek ITA, wolny". The first alternative covers a name that is exactly the
        // base.
        EXPECT_TRUE(name.size() == base.size() || name[base.size()] == ',' ||
                    name[base.size()] == ':')
            << name;
    }
}

// Each case gives one element's expected name, role and Value at start-up; an empty value means
// the element reports none.
TEST_F(DeskAccessibility, RepresentativeElementsAtStartUp) {
    struct Case {
        const char* element;
        const char* name;
        QAccessible::Role role;
        const char* value;
    } cases[] = {
        {"psa", "Przycisk semafora A", QAccessible::PushButton, ""},
        {"ALed19", "Lampa zielona semafora A w terenie, zgaszona", QAccessible::Indicator,
         "zgaszona"},
        {"ALed6", "Lampa czerwona semafora A na pulpicie, zapalona", QAccessible::Indicator,
         "zapalona"},
        {"ALed44", "Lampa Wbl (ZORMIA), żółta, zgaszona", QAccessible::Indicator,
         "żółta, zgaszona"},
        {"ALed29", "Lampa zielona semafora P, zgaszona", QAccessible::Indicator, "zgaszona"},
        {"im2", "Odcinek ITA, wolny", QAccessible::Graphic, "wolny"},
        {"im1", "Odcinek IT3, wolny", QAccessible::Graphic, "wolny"},  // yellow at rest
        {"im6", "Odcinek IZ1, zwrotnica 1cd: plus, wolny", QAccessible::Graphic, "plus, wolny"},
        {"lia", "Licznik SzA: 0000", QAccessible::StaticText, "0000"},
        {"z1ab", "Zwrotnica 1ab: plus", QAccessible::PushButton, "plus"},
        {"zwa", "Przycisk zwalniający zwa, zaplombowany", QAccessible::PushButton, "zaplombowany"},
        {"pzwa", "Plomba przycisku zwa", QAccessible::Graphic, ""},
        {"sita", "Symulacja zajętości ITA, niewciśnięty", QAccessible::PushButton, "niewciśnięty"},
        {"BitBtn1", "UKRYJ", QAccessible::PushButton, ""},
        {"Label26", "ITA", QAccessible::StaticText, ""},
        {"Label3D12", "OBRAZY SEMAFORÓW W TERENIE", QAccessible::StaticText, ""},
        {"Panel49", "Semafor A w terenie", QAccessible::Grouping, ""},
        {"Panel9", "Pole pulpitu, rząd 2, kolumna 1", QAccessible::Pane, ""},
        {"R6C11", "Pole pulpitu, rząd 6, kolumna 11", QAccessible::Pane, ""},
        {"Image2", "Kierunek blokady: ze Stacji B", QAccessible::Graphic, ""},
        {"Image4", "Kierunek blokady: do Stacji B", QAccessible::Graphic, ""},
        {"DRClock1", "Zegar", QAccessible::Clock, "10:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        QAccessibleInterface* iface = accessible(widget(c.element));
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Value).toStdString(), c.value);
    }
    // Besides the texts, this checks the start-up states. zwa is disabled while psa is enabled.
    // Panel55 reports invisible. sita is checkable but unchecked, which matches its value
    // "niewciśnięty".
    EXPECT_TRUE(accessible(widget("zwa"))->state().disabled);
    EXPECT_FALSE(accessible(widget("psa"))->state().disabled);
    EXPECT_TRUE(accessible(widget("Panel55"))->state().invisible);
    const QAccessible::State sita = accessible(widget("sita"))->state();
    EXPECT_TRUE(sita.checkable);
    EXPECT_FALSE(sita.checked);
}

// After a change of the model and sync(), the name says what the element shows.
TEST_F(DeskAccessibility, NamesFollowTheState) {
    // Each case pairs a change made to the model with the name expected after the element syncs.
    struct Case {
        const char* element;
        std::function<void(DeskModel&, ElementId)> change;
        const char* name;
    } cases[] = {
        {"ALed19", [](DeskModel& m, ElementId id) { m.setLampOn(id, true); },
         "Lampa zielona semafora A w terenie, zapalona"},
        {"ALed19", [](DeskModel& m, ElementId id) { m.setLampBlink(id, true); },
         "Lampa zielona semafora A w terenie, miga"},
        {"ALed19", [](DeskModel& m, ElementId id) { m.setLampOn(id, false); },
         "Lampa zielona semafora A w terenie, zgaszona"},
        {"ALed44",
         [](DeskModel& m, ElementId id) {
             m.setLampColour(id, colour::red);
             m.setLampBlink(id, false);
             m.setLampOn(id, true);
         },
         "Lampa Wbl (ZORMIA), czerwona, zapalona"},
        {"im2", [](DeskModel& m, ElementId id) { m.showPicture(id, Picture::AW1C); },
         "Odcinek ITA, zajęty"},
        {"im2", [](DeskModel& m, ElementId id) { m.showPicture(id, Picture::AW1Z); },
         "Odcinek ITA, przebieg"},
        {"im2", [](DeskModel& m, ElementId id) { m.showPicture(id, Picture::AW1S); },
         "Odcinek ITA, wolny"},
        {"im4", [](DeskModel& m, ElementId id) { m.showPicture(id, Picture::AW1C); },
         "Odcinek IT1, zajęty"},
        {"im6", [](DeskModel& m, ElementId id) { m.showPicture(id, Picture::AW4MZ); },
         "Odcinek IZ1, zwrotnica 1cd: minus, przebieg"},
        {"lia", [](DeskModel& m, ElementId id) { m.setValue(id, 3); }, "Licznik SzA: 0003"},
        {"z1ab", [](DeskModel& m, ElementId id) { m.setCaption(id, "-"); }, "Zwrotnica 1ab: minus"},
        {"zwa", [](DeskModel& m, ElementId id) { m.setEnabled(id, true); },
         "Przycisk zwalniający zwa, odplombowany"},
        {"sita", [](DeskModel& m, ElementId id) { m.setDown(id, true); },
         "Symulacja zajętości ITA, wciśnięty"},
    };
    // The cases run in order on one model with no reset, so they build on each other. ALed19 is
    // lit, then set to blink, then switched off. The checks after the loop still see sita pressed
    // and zwa enabled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(model_, idOf(c.element));
        // The new name is expected only after sync(); the model change alone does not have to
        // reach the widget.
        sync(c.element);
        EXPECT_EQ(nameOf(widget(c.element)), c.name);
    }
    EXPECT_TRUE(accessible(widget("sita"))->state().checked);
    EXPECT_FALSE(accessible(widget("zwa"))->state().disabled);
}

// A lamp's name says whether it is lit; the white lamps flash whenever they are,
// and a flashing lamp is animated.
TEST_F(DeskAccessibility, LightingALampRenamesIt) {
    // ALed23 is only switched on, never set to blink, yet its name ends "miga" and its state
    // becomes animated.
    QWidget* lamp = widget("ALed23");
    EXPECT_FALSE(accessible(lamp)->state().animated);
    model_.setLampOn(idOf("ALed23"), true);
    sync("ALed23");
    EXPECT_EQ(nameOf(lamp), "Lampa biała semafora A w terenie, miga");
    // QWidget::accessibleName is checked as well as the interface's Name text, so both must carry
    // the same state-dependent name.
    EXPECT_EQ(lamp->accessibleName().toStdString(), "Lampa biała semafora A w terenie, miga");
    EXPECT_TRUE(accessible(lamp)->state().animated);
}

// For assistive technology that reads no values: a lamp's description is its
// colour and state, the clock's its time; the SzG cell's is its hint.
TEST_F(DeskAccessibility, LampsAndTheClockDescribeWhatTheyShow) {
    // Reads the Description text. For a lamp it repeats the colour-and-state tail of the name:
    // ALed6's name ends "czerwona, zapalona" and so does its description.
    const auto description = [&](const char* element) {
        return accessible(widget(element))->text(QAccessible::Description).toStdString();
    };
    EXPECT_EQ(description("ALed6"), "czerwona, zapalona");
    EXPECT_EQ(description("ALed4"), "zielona, zgaszona");
    model_.setLampColour(idOf("ALed44"), colour::red);
    model_.setLampBlink(idOf("ALed44"), false);
    model_.setLampOn(idOf("ALed44"), true);
    sync("ALed44");
    EXPECT_EQ(description("ALed44"), "czerwona, zapalona");
    model_.setLampOn(idOf("ALed23"), true);
    sync("ALed23");
    EXPECT_EQ(description("ALed23"), "biała, miga");
    EXPECT_EQ(description("DRClock1"), "10:00:00");
    EXPECT_EQ(description("Panel8"), "Jazda poc.wyjątkowo tylko po utwierdzonej drodze !");
    // An element with nothing of this kind to show, such as the button psa, has an empty
    // description.
    EXPECT_EQ(description("psa"), "");
}

// psa is enabled and must give one click; zwa is disabled at start-up and must give none. Both
// must still list the press action, so for zwa the action is offered but doAction has no effect.
TEST_F(DeskAccessibility, PressActionClicksOnlyAnEnabledButton) {
    for (const auto& [element, clicks] : {std::pair{"psa", 1}, std::pair{"zwa", 0}}) {
        SCOPED_TRACE(element);
        auto* button = qobject_cast<QAbstractButton*>(widget(element));
        ASSERT_NE(button, nullptr);
        QSignalSpy spy(button, &QAbstractButton::clicked);
        QAccessibleActionInterface* action = accessible(button)->actionInterface();
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(spy.count(), clicks);
    }
    // Lamps offer an action interface that lists no actions at all.
    EXPECT_TRUE(accessible(widget("ALed6"))->actionInterface()->actionNames().isEmpty());
}

// The plain windows are windows named by their captions, and every named element
// in them has an accessible name: its caption, or for the icon and the memo
// what they are.
TEST(WindowAccessibility, EveryNamedElementOfThePlainWindowsHasAName) {
    // The start window gets a timer service, a time source fixed at 10:00:00 and two callbacks
    // that do nothing.
    TimerService timers;
    StartWindow start(
        timers, [] { return QTime(10, 0, 0); }, [] {}, [] {});
    start.formActivate();  // shows the time
    AboutBox about;
    DescriptionWindow description;
    // The about box must report the Dialog role; the start and description windows report Window.
    const std::pair<QWidget*, QAccessible::Role> windows[] = {
        {&start, QAccessible::Window},
        {&about, QAccessible::Dialog},
        {&description, QAccessible::Window},
    };
    for (const auto& [window, role] : windows) {
        EXPECT_EQ(accessible(window)->role(), role);
        // A window's accessible name must equal its window title.
        EXPECT_EQ(nameOf(window), window->windowTitle().toStdString());
        for (QWidget* child : window->findChildren<QWidget*>()) {
            const QString objectName = child->objectName();
            // Children without an objectName, or with Qt's internal "qt_" prefix, are skipped, so
            // only the windows' own named elements need a name.
            if (objectName.isEmpty() || objectName.startsWith(QStringLiteral("qt_"))) continue;
            SCOPED_TRACE(objectName.toStdString());
            EXPECT_FALSE(nameOf(child).empty());
        }
    }
    const std::pair<QWidget*, const char*> named[] = {
        {start.findChild<QWidget*>(QStringLiteral("st")), "Chętnie popracuję"},
        {start.findChild<QWidget*>(QStringLiteral("ExplorerButton1")), "Nie chce mi się."},
        {about.findChild<QWidget*>(QStringLiteral("OKButton")), "OK"},
        {about.findChild<QWidget*>(QStringLiteral("Copyright")), "Program: Zespół Tremix"},
        {description.findChild<QWidget*>(QStringLiteral("Button1")), "ZAMKNIJ"},
        {description.findChild<QWidget*>(QStringLiteral("Memo1")), "OPIS PROGRAMU"},
    };
    for (const auto& [widget, name] : named) {
        // ASSERT ends the test when a child is not found, so nameOf is never given a null widget.
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(nameOf(widget), name);
    }
}

}  // namespace
}  // namespace zormia
