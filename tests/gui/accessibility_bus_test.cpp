// Assistive technology talking to the running program over the accessibility bus
// (AT-SPI), as a screen reader or `gdbus introspect` does: a session bus, the
// accessibility bus it hands out, an X server and the program `zormia`, all the
// test's own. Skipped where the packages for them are not installed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <string>
#include <vector>

namespace zormia {
namespace {

const QString kLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr uint kRoleExtended = 70;    // AT-SPI: a role of the toolkit's own
constexpr uint kRolePushButton = 43;  // AT-SPI: a push button

// What a property's value says, whatever form D-Bus gave it.
QString shown(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        return shown(value.value<QDBusVariant>().variant());
    }
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == QStringLiteral("(so)")) {
            QString service;
            QDBusObjectPath path;
            argument.beginStructure();
            argument >> service >> path;
            argument.endStructure();
            return service + QLatin1Char(' ') + path.path();
        }
        return QStringLiteral("<") + argument.currentSignature() + QStringLiteral(">");
    }
    return value.toString();
}

// A private desktop session with the program in it. Started once for all the
// tests below; what is missing for it is said by skipReason.
class Session {
  public:
    Session() {
        for (const char* tool : {"dbus-daemon", "Xvfb"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                skipReason = std::string(tool) + " is not installed (packages dbus, xvfb)";
                return;
            }
        }
        if (!QFile::exists(kLauncher)) {
            skipReason = "the accessibility bus launcher is not installed (package at-spi2-core)";
            return;
        }
        if (!home_.isValid()) {
            failure = "no temporary folder";
            return;
        }
        start();
    }

    ~Session() {
        for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
            QProcess& p = **it;
            p.terminate();
            if (!p.waitForFinished(10000)) p.kill();
            p.waitForFinished(10000);
        }
    }

    std::string skipReason;  // the session cannot be had here
    std::string failure;     // it should have come up and did not
    QString program;         // the program's name on the accessibility bus

    bool programRuns() const { return zormia_ && zormia_->state() == QProcess::Running; }

    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) const {
        return callOn(program, path, interface, method, arguments);
    }
    QVariant get(const QString& path, const QString& interface, const QString& property) const {
        const QDBusMessage reply =
            call(path, kProperties, QStringLiteral("Get"), {interface, property});
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().front();
    }
    QString name(const QString& path) const {
        return shown(get(path, kAccessible, QStringLiteral("Name")));
    }

    // The paths of the object's children in the program.
    std::vector<QString> children(const QString& path) const {
        std::vector<QString> paths;
        for (const auto& [service, child] : children(program, path)) paths.push_back(child);
        return paths;
    }
    // The children of the object at `path` of `service`: the bus name and the
    // path of each.
    std::vector<std::pair<QString, QString>> children(const QString& service,
                                                      const QString& path) const {
        std::vector<std::pair<QString, QString>> found;
        const QDBusMessage reply =
            callOn(service, path, kAccessible, QStringLiteral("GetChildren"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
            return found;
        const auto argument = reply.arguments().front().value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            QString name;
            QDBusObjectPath child;
            argument.beginStructure();
            argument >> name >> child;
            argument.endStructure();
            found.emplace_back(name, child.path());
        }
        argument.endArray();
        return found;
    }

    // Every object from the root down: its path and its name.
    std::vector<std::pair<QString, QString>> tree() const {
        std::vector<std::pair<QString, QString>> objects;
        std::vector<QString> open = {kRoot};
        while (!open.empty()) {
            const QString path = open.back();
            open.pop_back();
            objects.emplace_back(path, name(path));
            for (const QString& child : children(path)) open.push_back(child);
        }
        return objects;
    }
    // The path of the object of that name; empty when there is none.
    QString find(const QString& wanted) const {
        for (const auto& [path, name] : tree()) {
            if (name == wanted) return path;
        }
        return {};
    }

  private:
    QDBusMessage callOn(const QString& service, const QString& path, const QString& interface,
                        const QString& method, const QVariantList& arguments = {}) const {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        return a11y_->call(message, QDBus::Block, 20000);
    }

    QProcess& spawn(const QString& program, const QStringList& arguments) {
        processes_.push_back(std::make_unique<QProcess>());
        QProcess& p = *processes_.back();
        p.setProcessEnvironment(environment_);
        p.setProgram(program);
        p.setArguments(arguments);
        p.start();
        p.waitForStarted();
        return p;
    }

    // The first line the process writes, once it has written it.
    static QString firstLine(QProcess& p) {
        while (!p.canReadLine() && p.waitForReadyRead(60000)) {
        }
        return QString::fromLocal8Bit(p.readLine()).trimmed();
    }

    void start() {
        environment_ = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS",
                                 "WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"}) {
            environment_.remove(QString::fromLatin1(name));
        }
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                            home_.filePath(QStringLiteral("run")));
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"),
                            home_.filePath(QStringLiteral("config")));
        environment_.insert(QStringLiteral("XDG_CACHE_HOME"),
                            home_.filePath(QStringLiteral("cache")));
        environment_.insert(QStringLiteral("XDG_STATE_HOME"),
                            home_.filePath(QStringLiteral("state")));
        QFile::setPermissions(
            home_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // The X server picks a display of its own and says which.
        const QString display = firstLine(
            spawn(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")}));
        if (display.isEmpty()) {
            failure = "Xvfb did not start";
            return;
        }
        const QString session = firstLine(spawn(
            QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                            QStringLiteral("--print-address=1")}));
        if (session.isEmpty()) {
            failure = "dbus-daemon did not start";
            return;
        }
        environment_.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session);

        // The session bus starts the accessibility bus on the first question for it.
        QDBusConnection sessionBus =
            QDBusConnection::connectToBus(session, QStringLiteral("test-session"));
        const QDBusMessage address =
            sessionBus.call(QDBusMessage::createMethodCall(
                                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                            QDBus::Block, 60000);
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) {
            failure = "no accessibility bus: " + address.errorMessage().toStdString();
            return;
        }
        a11y_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            address.arguments().front().toString(), QStringLiteral("test-a11y")));

        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                            QStringLiteral("1"));
        zormia_ = &spawn(QStringLiteral(ZORMIA_PROGRAM), {});

        // The program is there once the registry lists it and its desk has been
        // built (right after the start window's first paint). The limit only keeps
        // a broken session from hanging the run.
        const QDeadlineTimer limit(120000);
        while (programRuns() && !limit.hasExpired()) {
            // The registry lists the applications on the bus: the program (the last,
            // should there be more).
            for (const auto& [service, path] :
                 children(QStringLiteral("org.a11y.atspi.Registry"), kRoot)) {
                program = service;
            }
            if (!program.isEmpty() && !find(QStringLiteral("Licznik SzA: 0000")).isEmpty()) return;
            QThread::msleep(100);
        }
        failure = programRuns()
                      ? "the program's desk did not reach the accessibility bus"
                      : "the program ended: " + zormia_->readAllStandardError().toStdString();
    }

    QTemporaryDir home_;
    QProcessEnvironment environment_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    std::unique_ptr<QDBusConnection> a11y_;
    QProcess* zormia_ = nullptr;
};

class AccessibilityBus : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session_ = new Session; }
    static void TearDownTestSuite() {
        delete session_;
        session_ = nullptr;
    }
    void SetUp() override {
        if (!session_->skipReason.empty()) GTEST_SKIP() << session_->skipReason;
        ASSERT_EQ(session_->failure, "");
    }
    void TearDown() override { EXPECT_TRUE(session_->programRuns()) << "the program died"; }

    static Session* session_;
};
Session* AccessibilityBus::session_ = nullptr;

// GetAll gives what Get gives for each property, on every object of the program,
// and the program lives on (Qt's bridge alone reads past the call's one argument
// and, sooner or later, falls over).
TEST_F(AccessibilityBus, GetAllAnswersWhatGetAnswers) {
    const Session& s = *session_;
    const auto objects = s.tree();
    ASSERT_GT(objects.size(), 300u);
    std::vector<std::pair<QString, QString>> asked;  // path, interface
    for (const auto& [path, name] : objects) asked.emplace_back(path, kAccessible);
    asked.emplace_back(kRoot, QStringLiteral("org.a11y.atspi.Application"));
    asked.emplace_back(s.find(QStringLiteral("Przycisk semafora A")),
                       QStringLiteral("org.a11y.atspi.Action"));
    for (const auto& [path, interface] : asked) {
        SCOPED_TRACE((path + QLatin1Char(' ') + interface).toStdString());
        const QDBusMessage all = s.call(path, kProperties, QStringLiteral("GetAll"), {interface});
        ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
        const auto values = qdbus_cast<QVariantMap>(all.arguments().front().value<QDBusArgument>());
        ASSERT_FALSE(values.isEmpty());
        for (auto it = values.begin(); it != values.end(); ++it) {
            EXPECT_EQ(shown(it.value()).toStdString(),
                      shown(s.get(path, interface, it.key())).toStdString())
                << it.key().toStdString();
        }
    }
    const auto root =
        qdbus_cast<QVariantMap>(s.call(kRoot, kProperties, QStringLiteral("GetAll"), {kAccessible})
                                    .arguments()
                                    .front()
                                    .value<QDBusArgument>());
    EXPECT_EQ(root.keys(), (QStringList{QStringLiteral("ChildCount"), QStringLiteral("Description"),
                                        QStringLiteral("Name"), QStringLiteral("Parent")}));
    EXPECT_EQ(shown(root.value(QStringLiteral("Name"))), QStringLiteral("zormia"));
}

// Calls the bridge would read past the end of are refused with an error; the
// program lives on and answers as before.
TEST_F(AccessibilityBus, MalformedCallsAreRefused) {
    const Session& s = *session_;
    const QString button = s.find(QStringLiteral("Przycisk semafora A"));
    ASSERT_FALSE(button.isEmpty());
    const struct Case {
        QString path, interface, method;
        QVariantList arguments;
        const char* error;
    } cases[] = {
        {kRoot,
         kProperties,
         QStringLiteral("GetAll"),
         {},
         "org.freedesktop.DBus.Error.InvalidArgs"},
        {kRoot,
         kProperties,
         QStringLiteral("Get"),
         {kAccessible},
         "org.freedesktop.DBus.Error.InvalidArgs"},
        {kRoot,
         kProperties,
         QStringLiteral("Get"),
         {kAccessible, QStringLiteral("ChildAtIndex")},
         "org.freedesktop.DBus.Error.UnknownProperty"},
        {button,
         kProperties,
         QStringLiteral("Get"),
         {QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("AccessibleAtPoint")},
         "org.freedesktop.DBus.Error.UnknownProperty"},
        {kRoot,
         kProperties,
         QStringLiteral("GetAll"),
         {QStringLiteral("org.a11y.atspi.Text")},
         "org.freedesktop.DBus.Error.UnknownInterface"},
        {kRoot,
         kAccessible,
         QStringLiteral("GetChildAtIndex"),
         {},
         "org.freedesktop.DBus.Error.InvalidArgs"},
        {button,
         QStringLiteral("org.a11y.atspi.Component"),
         QStringLiteral("GetAccessibleAtPoint"),
         {1, 2},
         "org.freedesktop.DBus.Error.InvalidArgs"},
        {button,
         QStringLiteral("org.a11y.atspi.Action"),
         QStringLiteral("DoAction"),
         {},
         "org.freedesktop.DBus.Error.InvalidArgs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.interface + QLatin1Char('.') + c.method).toStdString());
        const QDBusMessage reply = s.call(c.path, c.interface, c.method, c.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName().toStdString(), c.error);
    }
    EXPECT_EQ(s.name(kRoot), QStringLiteral("zormia"));
    EXPECT_EQ(s.call(kRoot, kAccessible, QStringLiteral("GetChildAtIndex"), {0}).type(),
              QDBusMessage::ReplyMessage);
}

// Lamps and the clock reach assistive technology as an indicator and a clock,
// with their state and time in their descriptions; other roles are the bridge's.
TEST_F(AccessibilityBus, LampsAndTheClockHaveRolesOfTheirOwn) {
    const Session& s = *session_;
    const QString lamp = s.find(QStringLiteral("Lampa czerwona semafora A na pulpicie, zapalona"));
    const QString clock = s.find(QStringLiteral("Zegar"));
    const QString button = s.find(QStringLiteral("Przycisk semafora A"));
    ASSERT_FALSE(lamp.isEmpty() || clock.isEmpty() || button.isEmpty());
    const auto role = [&](const QString& path) {
        const QDBusMessage reply = s.call(path, kAccessible, QStringLiteral("GetRole"));
        return reply.arguments().isEmpty() ? 0u : reply.arguments().front().toUInt();
    };
    const auto text = [&](const QString& path, const char* method) {
        return s.call(path, kAccessible, QString::fromLatin1(method))
            .arguments()
            .value(0)
            .toString();
    };
    EXPECT_EQ(role(lamp), kRoleExtended);
    EXPECT_EQ(text(lamp, "GetRoleName"), QStringLiteral("indicator"));
    EXPECT_EQ(text(lamp, "GetLocalizedRoleName"), QStringLiteral("wskaźnik"));
    EXPECT_EQ(shown(s.get(lamp, kAccessible, QStringLiteral("Description"))),
              QStringLiteral("czerwona, zapalona"));
    EXPECT_EQ(role(clock), kRoleExtended);
    EXPECT_EQ(text(clock, "GetRoleName"), QStringLiteral("clock"));
    EXPECT_EQ(text(clock, "GetLocalizedRoleName"), QStringLiteral("zegar"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(shown(s.get(clock, kAccessible, QStringLiteral("Description"))))
                    .hasMatch());
    EXPECT_EQ(role(button), kRolePushButton);
    EXPECT_EQ(text(button, "GetRoleName"), QStringLiteral("push button"));
}

}  // namespace
}  // namespace zormia
