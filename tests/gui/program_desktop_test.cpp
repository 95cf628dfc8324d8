// The program on a desktop: a minimised window that is shown comes back, the end
// of the session saves the counters as leaving the desk does, and the zoom the
// trainee chose is there at the next start (for the window program only).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "app/about_windows.h"
#include "app/program.h"
#include "app/view_settings.h"
#include "desk/pul.h"
#include "desk/qt/pul_window.h"
#include "store/counter_store.h"
#include "tests/gui/env_override.h"

namespace zormia {
namespace {

// The program's settings in a folder of the test's own.
class OwnConfig : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(home_.isValid()); }
    QString settingsFile() const { return home_.path() + "/zormia/view.conf"; }
    void writeSettings(const QByteArray& text) {
        QDir().mkpath(home_.path() + "/zormia");
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir home_;
    testing::EnvOverride config_{"XDG_CONFIG_HOME", QFile::encodeName(home_.path())};
};

// Counts the saves and keeps the last.
class CountingStore : public CounterStore {
  public:
    int saves = 0;
    std::array<std::int32_t, 10> last{};
    LoadResult load(const std::array<std::int32_t*, 10>&) override { return {}; }
    std::string save(const std::array<std::int32_t, 10>& counters) override {
        ++saves;
        last = counters;
        return {};
    }
};

using ProgramOnADesktop = OwnConfig;

TEST_F(ProgramOnADesktop, AMinimisedWindowThatIsShownComesBack) {
    Program program(Program::Mode::Interactive, nullptr);
    program.start();
    for (const char* name : {"PUL", "op", "AboutBox"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "op") program.descriptionWindow();
        if (std::string(name) == "AboutBox") program.aboutBox();
        FormWindow* form = program.window(QString::fromLatin1(name));
        ASSERT_NE(form, nullptr);
        QWidget* window = form->widget();
        program.showWindow(form);
        window->showMinimized();
        QApplication::processEvents();
        ASSERT_TRUE(window->isMinimized());
        program.showWindow(program.window(QStringLiteral("START")));

        program.showWindow(form);
        QApplication::processEvents();
        EXPECT_FALSE(window->isMinimized());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(program.focus().active(), form);
        if (window == &program.deskWindow()) {
            EXPECT_TRUE(window->isMaximized()) << "the desk comes back maximised";
        }
    }
}

TEST_F(ProgramOnADesktop, TheSessionsEndSavesTheCountersAsLeavingTheDeskDoes) {
    auto owned = std::make_unique<CountingStore>();
    CountingStore& store = *owned;
    Program program(Program::Mode::Interactive, std::move(owned));
    program.start();
    program.showWindow(program.window(QStringLiteral("PUL")));
    program.desk().pszcClick();  // SzC: counted
    ASSERT_EQ(program.desk().szc, 1);
    const int saves = store.saves;

    // The session manager asks: the desk, active, saves; the program goes on.
    program.saveForSession();
    EXPECT_EQ(store.saves, saves + 1);
    EXPECT_EQ(store.last[2], 1);
    EXPECT_FALSE(program.terminated());

    // A signal: the desk saves, then the program ends; only once.
    program.desk().pszcClick();  // SzC out again
    program.desk().pszdClick();  // SzD: counted
    program.endSession();
    EXPECT_EQ(store.saves, saves + 2);
    EXPECT_EQ(store.last[3], 1);
    EXPECT_TRUE(program.terminated());
    program.endSession();
    program.saveForSession();
    EXPECT_EQ(store.saves, saves + 2);
}

TEST_F(ProgramOnADesktop, TheSessionsEndSavesNothingWhenTheDeskSavedOnLeaving) {
    auto owned = std::make_unique<CountingStore>();
    CountingStore& store = *owned;
    Program program(Program::Mode::Interactive, std::move(owned));
    program.start();
    program.showWindow(program.window(QStringLiteral("PUL")));
    program.desk().pszcClick();
    // Back to the start window: the desk saves as it is left.
    program.showWindow(program.window(QStringLiteral("START")));
    const int saves = store.saves;
    EXPECT_EQ(store.last[2], 1);
    program.saveForSession();
    program.endSession();
    EXPECT_EQ(store.saves, saves);
    EXPECT_TRUE(program.terminated());
}

TEST_F(ProgramOnADesktop, TheSavedZoomIsReadAsSavedOrNotAtAll) {
    EXPECT_EQ(savedZoomPercent(), 100) << "no file";
    const struct {
        const char* text;
        int percent;
    } cases[] = {
        {"[desk]\nzoom=175\n", 175}, {"[desk]\nzoom=67\n", 67},   {"[desk]\nzoom=9999\n", 400},
        {"[desk]\nzoom=-3\n", 50},   {"[desk]\nzoom=abc\n", 100}, {"[desk]\nzoom=\n", 100},
        {"\x01\x02garbage", 100},
    };
    for (const auto& c : cases) {
        writeSettings(c.text);
        EXPECT_EQ(savedZoomPercent(), c.percent) << c.text;
    }
}

TEST_F(ProgramOnADesktop, TheZoomChosenIsSavedInAPrivateFolderAndTakenAtTheNextStart) {
    const mode_t umask = ::umask(0);  // the most permissive: the folder must still be private
    {
        Program program(Program::Mode::Interactive, nullptr);
        program.start();
        PulWindow& desk = program.deskWindow();
        EXPECT_EQ(desk.zoomPercent(), 100);
        desk.setZoomPercent(300);  // not by the trainee: not saved
        EXPECT_FALSE(QFileInfo::exists(settingsFile()));
        desk.zoomStep(-1);  // by the trainee's keys
        EXPECT_EQ(desk.zoomPercent(), 250);
    }
    ::umask(umask);
    ASSERT_TRUE(QFileInfo::exists(settingsFile()));
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(home_.path() + "/zormia").constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(savedZoomPercent(), 250);
    {
        Program program(Program::Mode::Interactive, nullptr);
        program.start();
        EXPECT_EQ(program.deskWindow().zoomPercent(), 250);
        program.deskWindow().zoomToActualSize();
    }
    EXPECT_EQ(savedZoomPercent(), 100);

    // A script starts at 100 % whatever was saved, and saves nothing.
    writeSettings("[desk]\nzoom=75\n");
    Program script(Program::Mode::Scripted, nullptr);
    script.start();
    EXPECT_EQ(script.deskWindow().zoomPercent(), 100);
    script.deskWindow().zoomStep(1);
    EXPECT_EQ(savedZoomPercent(), 75);
}

}  // namespace
}  // namespace zormia
