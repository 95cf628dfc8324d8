#include "desk/qt/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <array>
#include <string_view>

#include "desk/qt/accessibility_bus.h"
#include "desk/qt/widget_clock.h"
#include "desk/qt/widget_counter.h"
#include "desk/qt/widget_support.h"

namespace zormia {
namespace {

// What follows an element's name: the part of its state that the name tells.
enum class Shows : std::uint8_t {
    Nothing,
    Lamp,           // ", zapalona" / ", zgaszona" / ", miga"
    LampAndColour,  // ", żółta, miga": a lamp whose meaning does not name its colour
    Seal,           // ", zaplombowany" / ", odplombowany": a release button's enabled state
    PointsCaption,  // ": plus" / ": minus" from the point button's caption
    Section,        // ", wolny" / ", przebieg" / ", zajęty" from the tile's picture
    StationTrack,   // the same, yellow being the track's rest look: ", wolny"
    PointsSection,  // ": plus, wolny", the leg from the picture
    Counter,        // ": 0003"
};

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString lampWord(const ElementState& s) {
    if (!s.on) return QStringLiteral("zgaszona");
    return s.blink ? QStringLiteral("miga") : QStringLiteral("zapalona");
}

QString colourWord(Rgb colour) {
    switch (colour & 0xFFFFFF) {
        case colour::lime:
            return QStringLiteral("zielona");
        case colour::yellow:
            return QStringLiteral("żółta");
        case colour::red:
            return QStringLiteral("czerwona");
        case colour::white:
            return QStringLiteral("biała");
        default:
            return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    }
}

bool isLamp(const ElementSpec& row) {
    return row.kind == ElementKind::Lamp || row.kind == ElementKind::BarLamp;
}

// A release button lies under its seal bar, which is named after it (pzwa over zwa).
bool isSealed(const ElementSpec& row) {
    if (row.kind != ElementKind::Button) return false;
    const auto bar = elementByName("p" + std::string(row.name));
    return bar && elementRow(*bar).kind == ElementKind::SealBar;
}

Shows showsOfRow(const ElementSpec& row) {
    switch (row.kind) {
        case ElementKind::Lamp:
        case ElementKind::BarLamp:
            // The lamps of the signals are named with their colour, which never
            // changes; those of the line block are not, and turn from yellow to red.
            return fromView(row.meaning).contains(colourWord(row.attrs.colour))
                       ? Shows::Lamp
                       : Shows::LampAndColour;
        case ElementKind::Button:
            return isSealed(row) ? Shows::Seal : Shows::Nothing;
        case ElementKind::PointButton:
            return Shows::PointsCaption;
        case ElementKind::Tile:
            // By the start-up picture: the points tiles show the plus position
            // ("AW4PB"), tracks 1, 2 and 3 rest yellow ("AW1Z").
            if (row.attrs.text.size() == 5) return Shows::PointsSection;
            return row.attrs.text.ends_with('Z') ? Shows::StationTrack : Shows::Section;
        case ElementKind::Counter:
            return Shows::Counter;
        default:
            return Shows::Nothing;
    }
}

// What follows each element's name. The catalogue fixes it, so it is worked out
// once, not on every change of the element's state.
Shows showsOf(ElementId id) {
    static const std::array<Shows, kElementCount> table = [] {
        std::array<Shows, kElementCount> shows{};
        for (int i = 0; i < kElementCount; ++i) shows[i] = showsOfRow(catalogue()[i]);
        return shows;
    }();
    return table[static_cast<int>(id)];
}

// How many elements lie directly in each element.
int childCount(ElementId id) {
    static const std::array<int, kElementCount> counts = [] {
        std::array<int, kElementCount> table{};
        for (const ElementSpec& row : catalogue().subspan(1)) ++table[row.parent];
        return table;
    }();
    return counts[static_cast<int>(id)];
}

// The meaning the catalogue gives; where it gives none the element is called by
// what it reads.
QString baseName(ElementId id, const ElementState& state) {
    const ElementSpec& row = elementRow(id);
    if (!row.meaning.empty()) return fromView(row.meaning);
    if (!state.caption.empty()) return QString::fromStdString(state.caption);
    return fromView(row.name);
}

// The colour letter of a tile's picture ("AW4PB" -> 'b') and, for a point
// picture, whether it shows the plus position.
char pictureLetter(Picture picture) {
    const std::string_view name = pictureName(picture);
    return static_cast<char>(name.back() - 'A' + 'a');
}
bool picturePlus(Picture picture) {
    const std::string_view name = pictureName(picture);
    return name.size() == 5 && name[3] == 'P';
}

QString sectionWord(Picture picture, bool stationTrack) {
    switch (pictureLetter(picture)) {
        case 'c':
            return QStringLiteral("zajęty");
        case 'z':
            return stationTrack ? QStringLiteral("wolny") : QStringLiteral("przebieg");
        default:  // unlit, or the white rest look of the points
            return QStringLiteral("wolny");
    }
}

}  // namespace

QString accessibleValue(ElementId id, const ElementState& state) {
    if (elementRow(id).kind == ElementKind::ToggleButton) {
        return state.down ? QStringLiteral("wciśnięty") : QStringLiteral("niewciśnięty");
    }
    switch (showsOf(id)) {
        case Shows::Lamp:
            return lampWord(state);
        case Shows::LampAndColour:
            return colourWord(state.colour) + QStringLiteral(", ") + lampWord(state);
        case Shows::Seal:
            return state.enabled ? QStringLiteral("odplombowany") : QStringLiteral("zaplombowany");
        case Shows::PointsCaption:
            return state.caption == "-" ? QStringLiteral("minus") : QStringLiteral("plus");
        case Shows::Section:
            return sectionWord(state.picture, false);
        case Shows::StationTrack:
            return sectionWord(state.picture, true);
        case Shows::PointsSection:
            return (picturePlus(state.picture) ? QStringLiteral("plus, ")
                                               : QStringLiteral("minus, ")) +
                   sectionWord(state.picture, false);
        case Shows::Counter:
            return counterText(state.value);
        case Shows::Nothing:
            break;
    }
    return {};
}

QString accessibleName(ElementId id, const ElementState& state) {
    const QString base = baseName(id, state);
    const QString value = accessibleValue(id, state);
    if (value.isEmpty()) return base;
    const Shows shows = showsOf(id);
    const bool colon =
        shows == Shows::Counter || shows == Shows::PointsCaption || shows == Shows::PointsSection;
    return base + (colon ? QStringLiteral(": ") : QStringLiteral(", ")) + value;
}

QString accessibleDescription(ElementId id, const ElementState& state) {
    if (!isLamp(elementRow(id))) return {};
    return colourWord(state.colour) + QStringLiteral(", ") + lampWord(state);
}

QAccessible::Role accessibleRole(ElementId id) {
    const ElementSpec& row = elementRow(id);
    switch (row.kind) {
        case ElementKind::Canvas:
            return QAccessible::Pane;
        case ElementKind::Panel:
            // A cell is a pane of the grid, and so is a panel that only frames one
            // element (a train arrow); a plain panel holding several groups them
            // (a column of the field signals, Stacja B, the simulator, the JM plate).
            return row.attrs.bevel == Bevel::None && childCount(id) > 1 ? QAccessible::Grouping
                                                                        : QAccessible::Pane;
        case ElementKind::GradPanel:
            // "PERON 1" is a captioned bar; the field-signal panel holds the columns.
            return row.attrs.text.empty() ? QAccessible::Grouping : QAccessible::StaticText;
        case ElementKind::Tile:
        case ElementKind::SealBar:
        case ElementKind::Triangle:
        case ElementKind::Shape:
            return QAccessible::Graphic;
        case ElementKind::Lamp:
        case ElementKind::BarLamp:
            return QAccessible::Indicator;
        case ElementKind::Button:
        case ElementKind::PointButton:
        case ElementKind::ArrowButton:
        case ElementKind::ToggleButton:
        case ElementKind::PushButton:
            return QAccessible::PushButton;
        case ElementKind::Counter:
        case ElementKind::Label:
        case ElementKind::Label3D:
        case ElementKind::BoxLabel:
            return QAccessible::StaticText;
        case ElementKind::Clock:
            return QAccessible::Clock;
    }
    return QAccessible::Client;
}

void renameElement(QWidget* widget, ElementId id, const ElementState& state) {
    // Setting a new name tells assistive technology that it changed. A lamp's
    // description says what its name says, so it changes with it.
    const QString name = accessibleName(id, state);
    if (name == widget->accessibleName()) return;
    widget->setAccessibleName(name);
    if (isLamp(elementRow(id))) {
        QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

namespace {

// An element widget as assistive technology sees it. The name is the widget's
// accessible name, which ElementWidget keeps up to date.
class ElementAccessible : public QAccessibleWidget {
  public:
    ElementAccessible(QWidget* widget, const ElementWidget& element)
        : QAccessibleWidget(widget, accessibleRole(element.id())), element_(element) {}

    QString text(QAccessible::Text t) const override {
        // The clock tells its time as its value, and as its description to
        // assistive technology that reads no text values.
        if (const auto* clock = qobject_cast<const ClockWidget*>(widget());
            clock && (t == QAccessible::Value || t == QAccessible::Description)) {
            return clock->shownTime().toString(QStringLiteral("HH:mm:ss"));
        }
        if (t == QAccessible::Value) return accessibleValue(element_.id(), element_.state());
        if (t == QAccessible::Description) {
            const QString lamp = accessibleDescription(element_.id(), element_.state());
            if (!lamp.isEmpty()) return lamp;
        }
        return QAccessibleWidget::text(t);  // the hint of the SzG cell as its description
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const ElementState& e = element_.state();
        switch (element_.row().kind) {
            case ElementKind::ToggleButton:
                s.checkable = true;
                s.checked = e.down;
                break;
            case ElementKind::Lamp:
            case ElementKind::BarLamp:
                s.animated = e.on && e.blink;
                break;
            default:
                break;
        }
        if (const auto* button = button_()) s.pressed = button->isDown();
        return s;
    }

    QStringList actionNames() const override {
        if (button_()) return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (auto* button = button_(); button && action == pressAction()) {
            button->click();  // does nothing while the button is disabled
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QAbstractButton* button_() const { return qobject_cast<QAbstractButton*>(widget()); }

    const ElementWidget& element_;
};

QAccessibleInterface* elementFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const auto* element = dynamic_cast<const ElementWidget*>(widget);
    return element ? new ElementAccessible(widget, *element) : nullptr;
}

}  // namespace

void installElementAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(elementFactory);
        return true;
    }();
    (void)installed;
    guardAccessibilityBus();  // links the guard in; it goes up with the application object
}

}  // namespace zormia
