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

const char* const kWindowNames[] = {"START", "PUL", "AboutBox", "op"};

std::string colourText(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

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
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_"))) elements.push_back(child);
    }
    return elements;
}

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

std::optional<StateValue> DeskState::value(const std::string& key) const {
    Pul& desk = program_.desk();
    if (key == "time") return StateValue(static_cast<std::int64_t>(program_.timers().now()));
    if (key == "active") {
        FormWindow* active = program_.focus().active();
        return StateValue(active ? active->instanceName().toStdString() : std::string());
    }
    if (key == "messages") return StateValue(static_cast<std::int64_t>(program_.messages()));
    if (key == "message") return StateValue(program_.lastMessage());
    if (key == "PopupMenu1.open") return StateValue(program_.deskWindow().popupMenu()->isVisible());
    if (key == "START.Timer2.enabled") return StateValue(program_.startWindow().Timer2.enabled());
    for (const Pul::Variable& v : desk.variables()) {
        if (v.name == key) {
            if (v.flag) return StateValue(*v.flag);
            return StateValue(static_cast<std::int64_t>(*v.number));
        }
    }
    const auto dot = key.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string owner = key.substr(0, dot);
    const std::string property = key.substr(dot + 1);

    if (property == "visible") {
        if (FormWindow* form = program_.window(QString::fromStdString(owner))) {
            return StateValue(form->widget()->isVisible());
        }
    }
    if (property == "enabled" && owner.size() == 6 && owner.rfind("Timer", 0) == 0 &&
        owner[5] >= '1' && owner[5] <= '8') {
        return StateValue(desk.timers()[owner[5] - '1']->enabled());
    }

    // The entries of the desk's main menu and of its popup menu.
    if (const QAction* action = program_.deskWindow().menuAction(QString::fromStdString(owner))) {
        if (property == "caption") {
            return StateValue(
                action->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString());
        }
        if (property == "visible") return StateValue(action->isVisible());
        if (property == "enabled") return StateValue(action->isEnabled());
        return std::nullopt;
    }

    // Elements of the start, About and description windows.
    const auto ownerDot = owner.find('.');
    if (ownerDot != std::string::npos && owner.substr(0, ownerDot) != "PUL") {
        FormWindow* form = program_.window(QString::fromStdString(owner.substr(0, ownerDot)));
        if (!form) return std::nullopt;
        QWidget* w =
            form->widget()->findChild<QWidget*>(QString::fromStdString(owner.substr(ownerDot + 1)));
        if (!w || w->objectName().startsWith(QStringLiteral("qt_"))) return std::nullopt;
        if (property == "visible") return StateValue(!w->isHidden());
        if (property == "enabled") return StateValue(!w->testAttribute(Qt::WA_ForceDisabled));
        if (property == "caption") {
            if (auto caption = captionOf(w)) return StateValue(*caption);
        }
        return std::nullopt;
    }

    // Elements of the desk, as the desk's state holds them.
    const std::string elementName = owner.rfind("PUL.", 0) == 0 ? owner.substr(4) : owner;
    const auto id = elementByName(elementName);
    if (!id || *id == ElementId::Canvas) return std::nullopt;
    const ElementState& s = desk.model().state(*id);
    const ElementKind kind = elementRow(*id).kind;
    if (property == "visible") return StateValue(s.visible);
    if (property == "enabled") return StateValue(s.enabled);
    const bool lamp = kind == ElementKind::Lamp || kind == ElementKind::BarLamp;
    if (lamp && property == "on") return StateValue(s.on);
    if (lamp && property == "blink") return StateValue(s.blink);
    if (lamp && property == "color") return StateValue(colourText(s.colour));
    if (kind == ElementKind::Tile && property == "picture") {
        return StateValue(std::string(pictureName(s.picture)));
    }
    if (kind == ElementKind::Tile && property == "startup") return StateValue(s.startup);
    if (kind == ElementKind::Counter && property == "value") {
        return StateValue(static_cast<std::int64_t>(s.value));
    }
    if (kind == ElementKind::ToggleButton && property == "down") return StateValue(s.down);
    if (hasCaption(kind) && property == "caption") return StateValue(s.caption);
    return std::nullopt;
}

std::map<std::string, StateValue> DeskState::state() const {
    program_.aboutBox();  // both help windows, made now if the desk's menu never asked
    std::vector<std::string> keys = {"time",    "active",          "messages",
                                     "message", "PopupMenu1.open", "START.Timer2.enabled"};
    for (const char* window : kWindowNames) keys.push_back(std::string(window) + ".visible");
    for (const Pul::Variable& v : program_.desk().variables()) keys.emplace_back(v.name);
    for (int i = 1; i <= 8; ++i) keys.push_back("Timer" + std::to_string(i) + ".enabled");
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
    for (const char* window : {"START", "AboutBox", "op"}) {
        FormWindow* form = program_.window(QString::fromLatin1(window));
        for (QWidget* w : formElements(form->widget())) {
            const std::string prefix = std::string(window) + "." + w->objectName().toStdString();
            for (const char* property : {"visible", "enabled", "caption"}) {
                keys.push_back(prefix + "." + property);
            }
        }
    }
    std::map<std::string, StateValue> result;
    for (const std::string& key : keys) {
        if (auto v = value(key)) result.emplace(key, *v);
    }
    return result;
}

}  // namespace zormia
