#include "desk/qt/accessibility_bus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QXmlStreamReader>

namespace zormia {
namespace {

// Where Qt's bridge keeps the accessible objects on the bus, and the name of its
// connection to the accessibility bus.
const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kObjectPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString kBusConnection = QStringLiteral("a11y");

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// AT-SPI's role for a role of the toolkit's own, named by GetRoleName
// (ATSPI_ROLE_EXTENDED).
constexpr uint kRoleExtended = 70;

// What an interface declares in the bridge's introspection data.
struct Declared {
    QHash<QString, int> inArguments;  // by method: how many arguments it takes
    QStringList properties;
};

// The interfaces an object declares, from the introspection data of its path.
QHash<QString, Declared> parseIntrospection(const QString& xml) {
    QHash<QString, Declared> interfaces;
    QXmlStreamReader reader(QStringLiteral("<node>") + xml + QStringLiteral("</node>"));
    Declared* interface = nullptr;
    QString method;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = reader.name();
        const auto attributes = reader.attributes();
        if (name == u"interface") {
            interface = &interfaces[attributes.value(QLatin1StringView("name")).toString()];
        } else if (!interface) {
            continue;
        } else if (name == u"method") {
            method = attributes.value(QLatin1StringView("name")).toString();
            interface->inArguments[method] = 0;
        } else if (name == u"property") {
            method.clear();
            interface->properties << attributes.value(QLatin1StringView("name")).toString();
        } else if (name == u"arg" && !method.isEmpty() &&
                   attributes.value(QLatin1StringView("direction")) == u"in") {
            ++interface->inArguments[method];
        }
    }
    return interfaces;
}

// The accessible object of a path below kObjectPrefix, by its number; null for the
// application's root and for a number that names nothing.
QAccessibleInterface* objectAt(const QString& path) {
    if (!path.startsWith(kObjectPrefix)) return nullptr;
    bool ok = false;
    const QAccessible::Id id = QStringView(path).mid(kObjectPrefix.size()).toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(id) : nullptr;
}

class BusGuard : public QDBusVirtualObject {
  public:
    explicit BusGuard(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

    QString introspect(const QString& path) const override {
        return bridge_ ? bridge_->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (!bridge_) return false;
        const QString xml = bridge_->introspect(message.path());
        // No object there: the bridge says so without reading any argument.
        if (xml.isEmpty()) return bridge_->handleMessage(message, connection);
        // Objects declare one of a few sets of interfaces: each is read once.
        auto parsed = declarations_.find(xml);
        if (parsed == declarations_.end())
            parsed = declarations_.insert(xml, parseIntrospection(xml));
        const QHash<QString, Declared>& declared = *parsed;
        const QList<QVariant> arguments = message.arguments();

        if (message.interface() == kProperties) {
            const QString member = message.member();
            if (member != u"GetAll" && member != u"Get" && member != u"Set") {
                return bridge_->handleMessage(message, connection);
            }
            const qsizetype wanted = member == u"GetAll" ? 1 : member == u"Get" ? 2 : 3;
            if (arguments.size() != wanted || !isString(arguments[0]) ||
                (wanted > 1 && !isString(arguments[1]))) {
                return refuse(message, connection, QDBusError::InvalidArgs,
                              QStringLiteral("%1 takes %2 arguments").arg(member).arg(wanted));
            }
            const QString interface = arguments[0].toString();
            const auto found = declared.find(interface);
            if (found == declared.end()) {
                return refuse(message, connection, QDBusError::UnknownInterface,
                              QStringLiteral("No interface %1 here").arg(interface));
            }
            if (member == u"GetAll") return getAll(message, connection, interface, *found);
            if (!found->properties.contains(arguments[1].toString())) {
                return refuse(
                    message, connection, QDBusError::UnknownProperty,
                    QStringLiteral("No property %1 in %2").arg(arguments[1].toString(), interface));
            }
            return bridge_->handleMessage(message, connection);
        }

        if (const auto found = declared.find(message.interface()); found != declared.end()) {
            const int takes = found->inArguments.value(message.member(), 0);
            if (arguments.size() < takes) {
                return refuse(
                    message, connection, QDBusError::InvalidArgs,
                    QStringLiteral("%1 takes %2 arguments").arg(message.member()).arg(takes));
            }
            if (message.interface() == kAccessible && ownRole(message, connection)) return true;
        } else if (message.interface().startsWith(QStringLiteral("org.a11y.atspi."))) {
            return refuse(message, connection, QDBusError::UnknownInterface,
                          QStringLiteral("No interface %1 here").arg(message.interface()));
        }
        return bridge_->handleMessage(message, connection);
    }

  private:
    static bool isString(const QVariant& v) {
        return v.metaType() == QMetaType::fromType<QString>();
    }

    static bool refuse(const QDBusMessage& message, const QDBusConnection& connection,
                       QDBusError::ErrorType error, const QString& text) {
        connection.send(message.createErrorReply(error, text));
        return true;
    }

    // Each property of the interface as the bridge gives it to Get: asked of this
    // very connection, which answers a call to itself at once, without the bus.
    // (The declarations are a copy: those calls come through here again.)
    bool getAll(const QDBusMessage& message, const QDBusConnection& connection,
                const QString& interface, const Declared declared) const {
        QVariantMap values;
        for (const QString& property : declared.properties) {
            QDBusMessage get = QDBusMessage::createMethodCall(
                connection.baseService(), message.path(), kProperties, QStringLiteral("Get"));
            get << interface << property;
            const QDBusMessage reply = connection.call(get);
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
                continue;
            const QVariant value = reply.arguments().front();
            values.insert(property, value.metaType() == QMetaType::fromType<QDBusVariant>()
                                        ? value.value<QDBusVariant>().variant()
                                        : value);
        }
        connection.send(message.createReply(QVariant::fromValue(values)));
        return true;
    }

    // The roles the bridge passes on as "unknown" go as roles of the toolkit's own,
    // with their names in Polish for the screen reader to say.
    static bool ownRole(const QDBusMessage& message, const QDBusConnection& connection) {
        const QString member = message.member();
        if (member != u"GetRole" && member != u"GetLocalizedRoleName") return false;
        const QAccessibleInterface* object = objectAt(message.path());
        if (!object) return false;
        QString name;
        switch (object->role()) {
            case QAccessible::Indicator:
                name = QStringLiteral("wskaźnik");
                break;
            case QAccessible::Clock:
                name = QStringLiteral("zegar");
                break;
            default:
                return false;
        }
        connection.send(member == u"GetRole" ? message.createReply(kRoleExtended)
                                             : message.createReply(name));
        return true;
    }

    QPointer<QDBusVirtualObject> bridge_;
    QHash<QString, QHash<QString, Declared>> declarations_;  // by introspection data
};

// Puts the guard in front of the bridge's objects, once the bridge has them on
// the bus; the bridge stays the guard's parent and lives as long.
void putUpGuard() {
    QDBusConnection bus(kBusConnection);
    if (!bus.isConnected()) return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kAccessiblePath));
    if (!bridge || dynamic_cast<BusGuard*>(bridge)) return;
    auto* guard = new BusGuard(bridge);
    bus.unregisterObject(kAccessiblePath);
    if (!bus.registerVirtualObject(kAccessiblePath, guard, QDBusConnection::SubPath)) {
        bus.registerVirtualObject(kAccessiblePath, bridge, QDBusConnection::SubPath);
        delete guard;
    }
}

// The bridge comes up in two steps within one event: it turns accessibility on,
// which calls the observers, and then puts its objects on the bus. The guard goes
// up in the next event, before any call from the bus reaches the objects.
class BridgeWatch : public QAccessible::ActivationObserver {
  public:
    void accessibilityActiveChanged(bool active) override {
        if (active && QCoreApplication::instance()) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), &putUpGuard,
                                      Qt::QueuedConnection);
        }
    }
};

void watchForTheBridge() {
    static BridgeWatch watch;
    static const bool installed = [] {
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    (void)installed;
}

// The bridge may come up as soon as the application object is there.
Q_COREAPP_STARTUP_FUNCTION(watchForTheBridge)

}  // namespace

void guardAccessibilityBus() {
    watchForTheBridge();
}

}  // namespace zormia
