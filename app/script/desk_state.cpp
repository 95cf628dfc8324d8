/*
 * Turns a script's dotted key into a StateProbe, and gathers every key into one map sorted by key.
 * probe() tries the fixed keys first, then the desk's variables by exact name. After that it
 * splits the key at its last dot into owner and property, and looks the owner up in turn as a
 * window, a numbered timer, a menu entry, a child widget of a window other than PUL, or a desk
 * element. A probe either points at a field in place, through at_ and a Kind, or holds a closure
 * in other_, so read() and holds() never look a name up again. state() lists every candidate key
 * and keeps those that value() resolves.
 */
#include "app/script/desk_state.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <cstdio>
#include <span>
#include <vector>

#include "app/about_windows.h"
#include "app/program.h"
#include "app/start_window.h"
#include "desk/menus.h"
#include "desk/qt/pul_window.h"
#include "desk/tile_set.h"

namespace zormia {
namespace {

// The windows whose `.visible` key state() always asks for; probe() resolves each name through
// program.window().
const char* const kWindowNames[] = {"START", "PUL", "AboutBox", "op"};

std::string colourText(Rgb colour) {
    char text[8];
    // Only the low 24 bits are printed, as six upper-case hex digits after '#'. For example,
    // 0x12FF0000 gives "#FF0000". The buffer of 8 holds the '#', the six digits and the
    // terminator.
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

// The element kinds whose state carries a caption; probe() offers a `caption` key only for these
// kinds.
bool hasCaption(ElementKind kind) {
    switch (kind) {
        case ElementKind::PointButton:
        case ElementKind::Label:
        case ElementKind::Label3D:
        case ElementKind::SealBar:
        case ElementKind::BoxLabel:
        case ElementKind::ToggleButton:
        case ElementKind::PushButton:
        case ElementKind::GradPanel:
            return true;
        default:
            return false;
    }
}

// Elements of the plain windows: every named child that is not the toolkit's own.
std::vector<QWidget*> formElements(QWidget* window) {
    std::vector<QWidget*> elements;
    // findChildren searches the whole tree, so widgets nested inside frames are listed too;
    // unnamed widgets are skipped because no key could name them.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_"))) elements.push_back(child);
    }
    return elements;
}

// QLabel is tested before QAbstractButton, and a plain text edit gives its whole contents. Any
// other widget has no caption, and probe() then refuses the caption key.
std::optional<std::string> captionOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text().toStdString();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text().toStdString();
    }
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
        return memo->toPlainText().toStdString();
    }
    return std::nullopt;
}

}  // namespace

// An Other probe, or a kind that falls out of the switch, calls the closure. A Number widens the
// int32 to int64 so it matches parsed script integers. Colour and Picture read back as text, and
// Timer reads back as a bool.
StateValue StateProbe::read() const {
    switch (kind_) {
        case Kind::Flag:
            return StateValue(*static_cast<const bool*>(at_));
        case Kind::Number:
            return StateValue(static_cast<std::int64_t>(*static_cast<const std::int32_t*>(at_)));
        case Kind::Colour:
            return StateValue(colourText(*static_cast<const Rgb*>(at_)));
        case Kind::Picture:
            return StateValue(std::string(pictureName(*static_cast<const Picture*>(at_))));
        case Kind::Text:
            return StateValue(*static_cast<const std::string*>(at_));
        case Kind::Timer:
            return StateValue(static_cast<const TimerRef*>(at_)->enabled());
        case Kind::Other:
            break;
    }
    return other_();
}

// Compares without building a StateValue. A want of the wrong alternative never matches; for
// example, an int64 is never equal to a bool. A Number is compared after promotion, so a want
// outside the int32 range never matches. Other probes build the value and compare it with ==.
bool StateProbe::holds(const StateValue& want) const {
    switch (kind_) {
        case Kind::Flag: {
            const bool* b = std::get_if<bool>(&want);
            return b && *b == *static_cast<const bool*>(at_);
        }
        case Kind::Number: {
            const std::int64_t* n = std::get_if<std::int64_t>(&want);
            return n && *n == *static_cast<const std::int32_t*>(at_);
        }
        case Kind::Colour: {
            const std::string* s = std::get_if<std::string>(&want);
            return s && *s == colourText(*static_cast<const Rgb*>(at_));
        }
        case Kind::Picture: {
            const std::string* s = std::get_if<std::string>(&want);
            return s && *s == pictureName(*static_cast<const Picture*>(at_));
        }
        case Kind::Text: {
            const std::string* s = std::get_if<std::string>(&want);
            return s && *s == *static_cast<const std::string*>(at_);
        }
        case Kind::Timer: {
            const bool* b = std::get_if<bool>(&want);
            return b && *b == static_cast<const TimerRef*>(at_)->enabled();
        }
        case Kind::Other:
            break;
    }
    return other_() == want;
}

std::optional<StateValue> DeskState::value(const std::string& key) const {
    const auto found = probe(key);
    if (!found) return std::nullopt;
    return found->read();
}

// Each branch returns at its first match, so the order decides how a key is read: fixed keys and
// variables come before dotted forms, and a menu entry's name wins over a window element or desk
// element of the same name.
std::optional<StateProbe> DeskState::probe(const std::string& key) const {
    Program& program = program_;
    Pul& desk = program.desk();
    StateProbe p;
    // Both helpers fill the one probe p and return a copy of it. Each return path calls only one
    // helper, so the fields it leaves untouched keep their defaults.
    const auto other = [&p](std::function<StateValue()> read) {
        p.kind_ = StateProbe::Kind::Other;
        p.other_ = std::move(read);
        return p;
    };
    const auto at = [&p](StateProbe::Kind kind, const void* where) {
        p.kind_ = kind;
        p.at_ = where;
        return p;
    };
    // Values that are not plain fields become closures over the program, evaluated on every read,
    // so a probe made once keeps following later changes.
    if (key == "time") {
        return other(
            [&program] { return StateValue(static_cast<std::int64_t>(program.timers().now())); });
    }
    if (key == "active") {
        return other([&program] {
            FormWindow* active = program.focus().active();
            return StateValue(active ? active->instanceName().toStdString() : std::string());
        });
    }
    if (key == "messages") {
        return other(
            [&program] { return StateValue(static_cast<std::int64_t>(program.messages())); });
    }
    if (key == "message") return at(StateProbe::Kind::Text, &program.lastMessage());
    if (key == "PopupMenu1.open") {
        // The popup menu is looked up once, here; the closure keeps the pointer and asks for its
        // visibility on each read.
        QMenu* popup = program.deskWindow().popupMenu();
        return other([popup] { return StateValue(popup->isVisible()); });
    }
    if (key == "START.Timer2.enabled") {
        return at(StateProbe::Kind::Timer, &program.startWindow().Timer2);
    }
    // A variable with a non-null flag pointer reads as a Flag; otherwise its number pointer is
    // read as an int32.
    for (const Pul::Variable& v : desk.variables()) {
        if (v.name == key) {
            if (v.flag) return at(StateProbe::Kind::Flag, v.flag);
            return at(StateProbe::Kind::Number, v.number);
        }
    }
    // All other keys are OWNER.PROPERTY, split at the last dot: `START.Label1.caption` gives owner
    // `START.Label1` and property `caption`. A key without a dot is unknown.
    const auto dot = key.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string owner = key.substr(0, dot);
    const std::string property = key.substr(dot + 1);

    if (property == "visible") {
        // OWNER.visible reads a window only when the owner names one; otherwise the key falls
        // through to the later forms.
        if (FormWindow* form = program.window(QString::fromStdString(owner))) {
            QWidget* window = form->widget();
            return other([window] { return StateValue(window->isVisible()); });
        }
    }
    // Timer1 to Timer8 map to desk.timers() indices 0 to 7, so `Timer3.enabled` reads index 2. The
    // exact length of six rules out Timer10 and Timer0.
    if (property == "enabled" && owner.size() == 6 && owner.rfind("Timer", 0) == 0 &&
        owner[5] >= '1' && owner[5] <= '8') {
        return at(StateProbe::Kind::Timer, desk.timers()[owner[5] - '1']);
    }

    // The entries of the desk's main menu and of its popup menu.
    if (const QAction* action = program.deskWindow().menuAction(QString::fromStdString(owner))) {
        // Menu text doubles a literal ampersand, so replacing && with & gives the caption as
        // shown: `Save && exit` reads `Save & exit`.
        if (property == "caption") {
            return other([action] {
                return StateValue(action->text()
                                      .replace(QStringLiteral("&&"), QStringLiteral("&"))
                                      .toStdString());
            });
        }
        if (property == "visible")
            return other([action] { return StateValue(action->isVisible()); });
        if (property == "enabled")
            return other([action] { return StateValue(action->isEnabled()); });
        // A menu entry's name claims the owner, so any other property is unknown and is not tried
        // as an element.
        return std::nullopt;
    }

    // Elements of the start, About and description windows.
    const auto ownerDot = owner.find('.');
    // An owner of the form WINDOW.ELEMENT names a child widget of that window. The exception is
    // PUL, whose elements are read from the desk's model further down. An unknown window or child
    // gives no key.
    if (ownerDot != std::string::npos && owner.substr(0, ownerDot) != "PUL") {
        FormWindow* form = program.window(QString::fromStdString(owner.substr(0, ownerDot)));
        if (!form) return std::nullopt;
        QWidget* w =
            form->widget()->findChild<QWidget*>(QString::fromStdString(owner.substr(ownerDot + 1)));
        // Toolkit-internal children are refused here, just as formElements() leaves them out.
        if (!w || w->objectName().startsWith(QStringLiteral("qt_"))) return std::nullopt;
        // `visible` tests the widget's own hidden flag rather than isVisible(), so an element of a
        // closed window still reads as visible. `enabled` likewise tests only the widget's own
        // disabled attribute.
        if (property == "visible") return other([w] { return StateValue(!w->isHidden()); });
        if (property == "enabled") {
            return other([w] { return StateValue(!w->testAttribute(Qt::WA_ForceDisabled)); });
        }
        // captionOf() is called once here to decide whether the key exists, and again on every
        // read.
        if (property == "caption" && captionOf(w)) {
            return other([w] { return StateValue(*captionOf(w)); });
        }
        return std::nullopt;
    }

    // Elements of the desk, as the desk's state holds them.
    const std::string elementName = owner.rfind("PUL.", 0) == 0 ? owner.substr(4) : owner;
    const auto id = elementByName(elementName);
    if (!id || *id == ElementId::Canvas) return std::nullopt;
    // The probes below point at fields of this ElementState in place, so they read the desk's
    // state rather than its widgets.
    const ElementState& s = desk.model().state(*id);
    const ElementKind kind = elementRow(*id).kind;
    if (property == "visible") return at(StateProbe::Kind::Flag, &s.visible);
    if (property == "enabled") return at(StateProbe::Kind::Flag, &s.enabled);
    // Beyond visible and enabled, each property belongs to particular kinds. Lamps and bar lamps
    // have on, blink and color. Tiles have picture and startup. Counters have value, and toggle
    // buttons have down.
    const bool lamp = kind == ElementKind::Lamp || kind == ElementKind::BarLamp;
    if (lamp && property == "on") return at(StateProbe::Kind::Flag, &s.on);
    if (lamp && property == "blink") return at(StateProbe::Kind::Flag, &s.blink);
    if (lamp && property == "color") return at(StateProbe::Kind::Colour, &s.colour);
    if (kind == ElementKind::Tile && property == "picture") {
        return at(StateProbe::Kind::Picture, &s.picture);
    }
    if (kind == ElementKind::Tile && property == "startup") {
        return at(StateProbe::Kind::Flag, &s.startup);
    }
    if (kind == ElementKind::Counter && property == "value") {
        return at(StateProbe::Kind::Number, &s.value);
    }
    if (kind == ElementKind::ToggleButton && property == "down") {
        return at(StateProbe::Kind::Flag, &s.down);
    }
    if (hasCaption(kind) && property == "caption") return at(StateProbe::Kind::Text, &s.caption);
    return std::nullopt;
}

std::map<std::string, StateValue> DeskState::state() const {
    program_.aboutBox();  // both help windows, made now if the desk's menu never asked
    std::vector<std::string> keys = {"time",    "active",          "messages",
                                     "message", "PopupMenu1.open", "START.Timer2.enabled"};
    // These window names and the fixed keys listed above match the ones probe() recognises.
    for (const char* window : kWindowNames) keys.push_back(std::string(window) + ".visible");
    for (const Pul::Variable& v : program_.desk().variables()) keys.emplace_back(v.name);
    for (int i = 1; i <= 8; ++i) keys.push_back("Timer" + std::to_string(i) + ".enabled");
    // subspan(1) skips the catalogue's first row. Every property is tried on every element, and
    // the ones probe() refuses for that kind are dropped later, when value() gives nothing.
    for (const ElementSpec& row : catalogue().subspan(1)) {
        const std::string name(row.name);
        for (const char* property : {"visible", "enabled", "on", "blink", "color", "picture",
                                     "startup", "value", "down", "caption"}) {
            keys.push_back(name + "." + property);
        }
    }
    for (const auto& items :
         {std::span<const MenuItemSpec>(kMainMenu), std::span<const MenuItemSpec>(kPopupMenu)}) {
        for (const MenuItemSpec& item : items) {
            for (const char* property : {"caption", "visible", "enabled"}) {
                keys.push_back(std::string(item.name) + "." + property);
            }
        }
    }
    // These windows' keys come from their named child widgets; PUL's elements already came from
    // the catalogue.
    for (const char* window : {"START", "AboutBox", "op"}) {
        FormWindow* form = program_.window(QString::fromLatin1(window));
        for (QWidget* w : formElements(form->widget())) {
            const std::string prefix = std::string(window) + "." + w->objectName().toStdString();
            for (const char* property : {"visible", "enabled", "caption"}) {
                keys.push_back(prefix + "." + property);
            }
        }
    }
    // A key listed twice, such as a menu entry named like an element, resolves to the same value
    // both times, so emplace ignoring the repeat loses nothing.
    std::map<std::string, StateValue> result;
    for (const std::string& key : keys) {
        if (auto v = value(key)) result.emplace(key, *v);
    }
    return result;
}

}  // namespace zormia
