// The window program drives the desk's timers from one clock, read once as each
// operation of the trainee comes in: every tick due by then is delivered first,
// then the operation is handled at that desk time. The clock here is the test's.

#include <gtest/gtest.h>

#include "desk/pul.h"
#include "tests/gui/live_desk.h"

namespace zormia {
namespace {

using testing::click;
using testing::deskElement;
using testing::formElement;
using testing::ManualClock;

class WallClock : public ::testing::Test {
  protected:
    WallClock() : program(Program::Mode::Interactive, nullptr, clock.clock()) {
        program.start();
        QApplication::processEvents();
        clock.now = 100;
        click(formElement(&program.startWindow(), "st"));
    }
    ManualClock clock;
    Program program;
    Pul& desk = program.desk();
};

TEST_F(WallClock, ATimerEnabledAfterAnIdleSpellTicksOneIntervalAfterTheClick) {
    clock.now = 2300;                     // no timer of the desk runs meanwhile
    click(deskElement(program, "psza"));  // SzA on: Timer1 times it out 15 ticks later
    ASSERT_TRUE(desk.Timer1.enabled());

    clock.now = 3299;
    program.syncClock();
    EXPECT_TRUE(desk.szOnA);
    EXPECT_EQ(desk.step1, 0) << "Timer1 ticked before a whole interval after the click";

    clock.now = 3300;
    program.syncClock();
    EXPECT_EQ(desk.step1, 1);
    EXPECT_TRUE(desk.ALed5.on());
}

// The machine was busy past SzA's time-out: the click that comes in then finds
// SzA already out (the due ticks go first) and shows it again, counted, instead
// of switching off a signal that should have gone out by itself.
TEST_F(WallClock, TicksFallenDueLateGoBeforeTheOperationThatComesIn) {
    clock.now = 1000;
    click(deskElement(program, "psza"));
    ASSERT_TRUE(desk.szOnA);
    ASSERT_EQ(desk.sza, 1);

    clock.now = 16500;  // fifteen ticks due by now, none delivered yet
    click(deskElement(program, "psza"));
    EXPECT_TRUE(desk.szOnA);
    EXPECT_EQ(desk.sza, 2);
    EXPECT_EQ(program.timers().now(), 16500);
}

}  // namespace
}  // namespace zormia
