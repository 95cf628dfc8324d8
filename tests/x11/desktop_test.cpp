// The window program on a real desktop: an X server of its own (Xvfb) with a
// window manager (openbox), driven with xdotool as a trainee drives it. A
// minimised window comes back when it is shown, the counters are saved when the
// session ends the program with a signal, and the zoom of the keys and the wheel
// is remembered. Skipped where Xvfb, openbox or the X tools are missing.

#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desk/catalogue.h"
#include "tests/common/elements.h"
#include "tests/x11/x11_desktop.h"

namespace zormia {
namespace {

using testing::deskMiddle;

constexpr int kWaitMs = 30000;  // for what should take a second; only a failure waits so long

// Polls `done` until it holds or the wait is over.
bool waitFor(const std::function<bool()>& done, int ms = kWaitMs) {
    return x11::waitUntil(done, ms);
}

// The window program under test, with its timing marks on (they tell when a
// window has been painted, and where the desk's Wbl button lies).
class Zormia {
  public:
    explicit Zormia(const QProcessEnvironment& env, const QStringList& args = {}) {
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(QStringLiteral(ZORMIA_BINARY), args);
        process_.waitForStarted(kWaitMs);
    }
    ~Zormia() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    qint64 pid() const { return process_.processId(); }

    bool waitForMark(const std::string& name, int ms = kWaitMs) {
        return waitFor([&] { return read(), marks_.count(name) > 0; }, ms);
    }
    std::optional<QPoint> place(const std::string& name) {
        if (!waitFor([&] { return read(), places_.count(name) > 0; })) return std::nullopt;
        return places_[name];
    }
    // Waits for the program to end; its exit code, or nothing when a signal
    // killed it or it did not end.
    std::optional<int> exitCode() {
        if (!process_.waitForFinished(kWaitMs)) return std::nullopt;
        if (process_.exitStatus() != QProcess::NormalExit) return std::nullopt;
        return process_.exitCode();
    }
    // What the program wrote to its standard error (besides its marks) since the
    // last look: the reason of a failed end.
    std::string complaints() {
        read();
        return (complaints_ + pending_).toStdString();
    }

  private:
    void read() {
        process_.waitForReadyRead(20);
        pending_ += process_.readAllStandardError();
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QByteArray line = pending_.left(end + 1);
            pending_.remove(0, end + 1);
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (!line.startsWith("zormia-")) complaints_ += line;
            if (words.size() == 3 && words[0] == "zormia-mark") marks_[words[1].toStdString()] = 1;
            if (words.size() == 4 && words[0] == "zormia-place") {
                places_[words[1].toStdString()] = QPoint(words[2].toInt(), words[3].toInt());
            }
        }
    }

    QProcess process_;
    QByteArray pending_;
    QByteArray complaints_;
    std::map<std::string, int> marks_;
    std::map<std::string, QPoint> places_;
};

class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string missing = x11::Desktop::missingTools(); !missing.empty())
            GTEST_SKIP() << missing << ": no desktop to test on";
        ASSERT_TRUE(home_.isValid());
        std::string why;
        if (!desktop_.start(&why)) {
            if (desktop_.display().isEmpty()) GTEST_SKIP() << why;
            FAIL() << why;
        }
        env_ = desktop_.environment();
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path());
        // The sessions the program records stay in the test's own folder.
        env_.insert(QStringLiteral("XDG_STATE_HOME"), home_.filePath(QStringLiteral("state")));
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env_.insert(QStringLiteral("ZORMIA_BENCH_MARKS"), QStringLiteral("on"));
        // Memory the toolkit and its libraries keep until the end (D-Bus, fonts)
        // says nothing about the desk: no leak report from a sanitized build.
        const QString sanitizer = env_.value(QStringLiteral("ASAN_OPTIONS"));
        env_.insert(QStringLiteral("ASAN_OPTIONS"),
                    sanitizer.isEmpty() ? QStringLiteral("detect_leaks=0")
                                        : sanitizer + QStringLiteral(":detect_leaks=0"));
        env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env_.remove(QStringLiteral("SESSION_MANAGER"));
    }

    // Runs an X tool on the test's display; its standard output.
    QString x(const char* tool, const QStringList& args) {
        return desktop_.tool(QString::fromLatin1(tool), args, kWaitMs).value_or(QString());
    }
    QString x(const char* tool, std::initializer_list<const char*> args) {
        QStringList list;
        for (const char* a : args) list << QString::fromUtf8(a);
        return x(tool, list);
    }
    // The shown window whose title begins with `title`.
    QString window(const char* title) {
        QString id;
        waitFor([&] {
            id = x("xdotool", {"search", "--onlyvisible", "--name", title}).section(u'\n', 0, 0);
            return !id.isEmpty();
        });
        return id;
    }
    // Whether one of the program's menus is open: a window of the program that
    // the window manager leaves alone (a popup).
    bool menuOpen() {
        const QString shown = x("xdotool", {"search", "--onlyvisible", "--class", "zormia"});
        for (const QString& w : shown.split(u'\n', Qt::SkipEmptyParts)) {
            if (x("xwininfo", QStringList{QStringLiteral("-id"), w})
                    .contains("Override Redirect State: yes")) {
                return true;
            }
        }
        return false;
    }
    // Opens the desk's menu "O PROGRAMIE". A click that comes while the window
    // manager still brings the desk back is lost: then the next one opens it.
    bool openMenu() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            click(desk_, QPoint(30, 8));  // "O PROGRAMIE" on the menu bar
            if (waitFor([&] { return menuOpen(); }, 3000)) return true;
        }
        return false;
    }
    void click(const QString& window, QPoint at) {
        x("xdotool", QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                 QString::number(at.x()), QString::number(at.y()),
                                 QStringLiteral("click"), QStringLiteral("1")});
    }
    // Keys as typed, to the window that has the keyboard (the active window or an
    // open menu).
    void keys(const QStringList& names) {
        x("xdotool", QStringList{QStringLiteral("key")} + names);
    }
    // Shown, not minimised, and, where asked, maximised and the active window.
    bool isBack(const QString& window, bool maximised) {
        const QString state =
            x("xprop", QStringList{QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")});
        const bool viewable =
            x("xwininfo", QStringList{QStringLiteral("-id"), window}).contains("IsViewable");
        const bool active = x("xdotool", {"getactivewindow"}) == window;
        return viewable && active && !state.contains("_NET_WM_STATE_HIDDEN") &&
               (!maximised || (state.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
                               state.contains("_NET_WM_STATE_MAXIMIZED_HORZ")));
    }
    bool isMinimised(const QString& window) {
        return x("xprop",
                 QStringList{QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")})
            .contains("_NET_WM_STATE_HIDDEN");
    }

    // Starts the program and opens the desk with "Chętnie popracuję"; the place
    // of the desk's Wbl button in the desk window.
    std::optional<QPoint> openDesk(Zormia& zormia) {
        if (!zormia.waitForMark("start-painted")) return std::nullopt;
        start_ = window("^Stacja");
        // A click that comes while the window manager still places the new
        // window may miss the button: then the next one opens the desk.
        for (int attempt = 0; attempt < 5; ++attempt) {
            click(start_, kStartButton);
            if (zormia.waitForMark("desk-open", 3000)) break;
        }
        if (!zormia.waitForMark("desk-painted")) return std::nullopt;
        desk_ = window("^Tremix");
        return zormia.place("pwbla");
    }
    // An element's middle in the desk window, found from where the Wbl button
    // is: the desk at 100 % lies at one offset in its window.
    static QPoint inDesk(QPoint wbl, ElementId id) {
        return wbl - deskMiddle(ElementId::pwbla) + deskMiddle(id);
    }
    QString store() {
        QFile file(home_.path() + "/zormia/user.reg");
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }
    QString viewSettings() {
        QFile file(home_.path() + "/zormia/view.conf");
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }
    // Whether the zoom saved is `percent`, waiting for it.
    bool zoomSaved(int percent) {
        return waitFor(
            [&] { return viewSettings().contains(QStringLiteral("zoom=%1\n").arg(percent)); });
    }
    // Waits until the program has handled what was sent to the desk so far: the
    // X server hands the program its input in order, and a zoom chosen with the
    // keys shows in the settings file. The desk is left at 100 %.
    bool handled() {
        keys({QStringLiteral("ctrl+plus")});
        if (!zoomSaved(110)) return false;
        keys({QStringLiteral("ctrl+0")});
        return zoomSaved(100);
    }

    static constexpr QPoint kStartButton{307, 97};  // the middle of "Chętnie popracuję"
    QTemporaryDir home_;
    x11::Desktop desktop_;
    QProcessEnvironment env_;
    QString start_, desk_;
};

TEST_F(Desktop, AMinimisedWindowComesBackWhenItIsShownAgain) {
    Zormia zormia(env_);
    ASSERT_TRUE(openDesk(zormia));
    ASSERT_TRUE(waitFor([&] { return isBack(desk_, true); })) << "the desk did not open";

    // The desk, minimised, comes back maximised and in front with the start
    // window's button.
    x("xdotool", QStringList{QStringLiteral("windowminimize"), desk_});
    ASSERT_TRUE(waitFor([&] { return isMinimised(desk_); }));
    click(start_, kStartButton);
    EXPECT_TRUE(waitFor([&] { return isBack(desk_, true); })) << "the desk stayed minimised";

    // "Opis" and "Informacja" from the desk's menu "O PROGRAMIE": shown, then
    // minimised, then shown again.
    const struct {
        const char* title;
        QStringList keys;  // from the opened menu
    } windows[] = {{"^OPIS PROGRAMU", {QStringLiteral("Down"), QStringLiteral("Return")}},
                   {"^O PROGRAMIE",
                    {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.title);
        const auto choose = [&] {
            ASSERT_TRUE(openMenu()) << "the menu did not open";
            keys(w.keys);
        };
        choose();
        const QString shown = window(w.title);
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_TRUE(waitFor([&] { return isBack(shown, false); }));
        x("xdotool", QStringList{QStringLiteral("windowminimize"), shown});
        ASSERT_TRUE(waitFor([&] { return isMinimised(shown); }));
        ASSERT_TRUE(waitFor([&] { return x("xdotool", {"getactivewindow"}) == desk_; }));
        choose();
        EXPECT_TRUE(waitFor([&] { return isBack(shown, false); })) << "it stayed minimised";
        x("xdotool", QStringList{QStringLiteral("windowminimize"), shown});
        ASSERT_TRUE(waitFor([&] { return isMinimised(shown); }));
    }
}

// SzC pressed on the desk, then the session ends the program with a signal: the
// use is in the store file when the program has ended, and it ended by itself.
TEST_F(Desktop, ASignalSavesTheCountersBeforeTheProgramEnds) {
    const struct {
        const char* name;
        std::vector<int> sent;
    } cases[] = {{"SIGTERM", {SIGTERM}},
                 {"SIGHUP", {SIGHUP}},
                 {"SIGINT", {SIGINT}},
                 {"SIGTERM twice at once", {SIGTERM, SIGTERM}},
                 {"SIGHUP then SIGTERM", {SIGHUP, SIGTERM}}};
    int uses = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Zormia zormia(env_);
        const auto wbl = openDesk(zormia);
        ASSERT_TRUE(wbl);
        click(desk_, inDesk(*wbl, ElementId::pszc));
        ++uses;
        ASSERT_TRUE(handled());
        for (int number : c.sent) ::kill(static_cast<pid_t>(zormia.pid()), number);
        EXPECT_EQ(zormia.exitCode(), std::optional<int>(0)) << zormia.complaints();
        EXPECT_TRUE(
            store().contains(QStringLiteral("\"szc\"=dword:%1").arg(uses, 8, 16, QLatin1Char('0'))))
            << store().toStdString();
    }
}

// An exercise on the trainee's own store, and the replay of its recording, end
// with the desktop session as the plain desk does: the exercise as if the
// trainee had ended it, its recording closed with the report of that moment,
// the counters saved; "Ćwiczenie", which refuses to close while the exercise
// runs, keeps none of it from ending.
TEST_F(Desktop, ASignalEndsAnExerciseAndAReplay) {
    const QString exercise = home_.filePath(QStringLiteral("logout.zs"));
    {
        QFile file(exercise);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "title \"Wylogowanie w trakcie ćwiczenia\"\n"
            "click START.st\n"
            "click pszc\n"
            "start\n"
            "task \"Podaj na semaforze B sygnał zezwalający\"\n"
            "goal ALed8.on false\n");
    }
    const QString recording = home_.filePath(QStringLiteral("logout-session.zs"));
    const auto recorded = [&] {
        QFile file(recording);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    {
        Zormia zormia(env_, {QStringLiteral("--record"), recording, exercise});
        ASSERT_TRUE(waitFor([&] { return recorded().contains(QStringLiteral("\nsolution\n")); }))
            << zormia.complaints();
        ASSERT_FALSE(window("^Ćwiczenie").isEmpty());
        ::kill(static_cast<pid_t>(zormia.pid()), SIGTERM);
        EXPECT_EQ(zormia.exitCode(), std::optional<int>(0)) << zormia.complaints();
        EXPECT_TRUE(store().contains(QStringLiteral("\"szc\"=dword:00000001")))
            << store().toStdString();
        EXPECT_TRUE(recorded().contains(QStringLiteral(
            "# Raport ćwiczenia na pulpicie: {\"title\":\"Wylogowanie w trakcie ćwiczenia\","
            "\"completed\":false")))
            << recorded().toStdString();
    }
    Zormia replay(env_, {QStringLiteral("--no-record"), QStringLiteral("--replay"), recording});
    ASSERT_TRUE(replay.place("replay-end")) << replay.complaints();
    ::kill(static_cast<pid_t>(replay.pid()), SIGTERM);
    EXPECT_EQ(replay.exitCode(), std::optional<int>(0)) << replay.complaints();
}

// Left for the start window, the desk has saved; a signal then saves nothing
// (a file changed meanwhile by another program stays as it is).
TEST_F(Desktop, ASignalSavesNothingWhenTheDeskSavedOnLeaving) {
    Zormia zormia(env_);
    const auto wbl = openDesk(zormia);
    ASSERT_TRUE(wbl);
    click(desk_, inDesk(*wbl, ElementId::pszc));
    x("xdotool", QStringList{QStringLiteral("windowminimize"), desk_});
    click(start_, QPoint(200, 200));  // the start window becomes the active one
    ASSERT_TRUE(waitFor([&] { return store().contains("\"szc\"=dword:00000001"); }));
    QString changed = store();
    changed.replace(QStringLiteral("\"szc\"=dword:00000001"),
                    QStringLiteral("\"szc\"=dword:00000007"));
    QFile file(home_.path() + "/zormia/user.reg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(changed.toUtf8());
    file.close();

    ::kill(static_cast<pid_t>(zormia.pid()), SIGTERM);
    EXPECT_EQ(zormia.exitCode(), std::optional<int>(0)) << zormia.complaints();
    EXPECT_TRUE(store().contains("\"szc\"=dword:00000007")) << store().toStdString();
}

// The zoom keys and the wheel zoom the desk on a real display, the zoom is saved
// as it is chosen and taken at the next start, and at 250 % a click on SzC's
// zoomed place presses SzC.
TEST_F(Desktop, TheZoomChosenIsRememberedAndClicksLandWhereTheElementsAreDrawn) {
    {
        Zormia zormia(env_);
        ASSERT_TRUE(openDesk(zormia));
        keys({QStringLiteral("ctrl+plus")});
        EXPECT_TRUE(zoomSaved(110));
        keys({QStringLiteral("ctrl+minus"), QStringLiteral("ctrl+minus")});
        EXPECT_TRUE(zoomSaved(90));
        keys({QStringLiteral("ctrl+0")});
        EXPECT_TRUE(zoomSaved(100));
        keys({QStringLiteral("ctrl+9")});  // the maximised window: more than 100 %
        EXPECT_TRUE(waitFor([&] {
            const int percent =
                viewSettings().section(QStringLiteral("zoom="), 1).trimmed().toInt();
            return percent > 100 && percent < 400;
        })) << viewSettings().toStdString();
        keys({QStringLiteral("ctrl+0")});
        EXPECT_TRUE(zoomSaved(100));
        // Ctrl and two notches of the wheel up, over the desk.
        x("xdotool", QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), desk_,
                                 QStringLiteral("400"), QStringLiteral("300")});
        x("xdotool", {"keydown", "ctrl", "click", "4", "click", "4", "keyup", "ctrl"});
        EXPECT_TRUE(zoomSaved(125));
        keys({QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+plus"), QStringLiteral("ctrl+plus"),
              QStringLiteral("ctrl+plus")});
        ASSERT_TRUE(zoomSaved(250));
        ::kill(static_cast<pid_t>(zormia.pid()), SIGTERM);
        ASSERT_EQ(zormia.exitCode(), std::optional<int>(0)) << zormia.complaints();
    }
    // The next start opens the desk at 250 %: the Wbl button lies at 2.5 times
    // its place, and SzC is pressed where it is drawn.
    Zormia zormia(env_);
    const auto wbl = openDesk(zormia);
    ASSERT_TRUE(wbl);
    const auto zoomed = [](QPoint desk) { return QPoint(desk.x() * 5 / 2, desk.y() * 5 / 2); };
    const QPoint wblZoomed = zoomed(deskMiddle(ElementId::pwbla));
    EXPECT_NEAR(wbl->x(), wblZoomed.x(), 3);
    EXPECT_GT(wbl->y() - wblZoomed.y(), 0);
    EXPECT_LT(wbl->y() - wblZoomed.y(), 60) << "below the menu bar";
    const QPoint szc(zoomed(deskMiddle(ElementId::pszc)).x(),
                     zoomed(deskMiddle(ElementId::pszc)).y() + (wbl->y() - wblZoomed.y()));
    click(desk_, szc);
    keys({QStringLiteral("ctrl+minus")});
    ASSERT_TRUE(zoomSaved(200));  // the click before the key has been handled
    ::kill(static_cast<pid_t>(zormia.pid()), SIGTERM);
    EXPECT_EQ(zormia.exitCode(), std::optional<int>(0)) << zormia.complaints();
    EXPECT_TRUE(store().contains("\"szc\"=dword:00000001")) << store().toStdString();
}

}  // namespace
}  // namespace zormia
