// What all station routes share: which route a signal button chooses, the guards
// of the set-ups, the train arrows, the run of each program through its decisive
// steps, the shared counters of the route timers and the hand-over to route D.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desk_fixture.h"

namespace zormia {
namespace {

using E = ElementId;
using P = Picture;

// ---- which route a signal button sets -------------------------------------------

std::vector<bool Pul::*> routesOf(E button) {
    // Maps a signal button to every route flag it can raise, so the selection test can check that
    // only the expected one went up and each of the others stayed down. Any button other than psa,
    // psb and psc falls to the default. In the table that happens only for psh. A new button added
    // to kSelections needs its own case here, or it would be checked against pha and phb.
    switch (button) {
        case E::psa:
            return {&Pul::pa, &Pul::pag};
        case E::psb:
            return {&Pul::pb, &Pul::pbd};
        case E::psc:
            return {&Pul::pc};
        default:
            return {&Pul::pha, &Pul::phb};
    }
}

// One row of the selection table: the positions of 1ab and 1cd, an optional extra condition
// written into the desk state, the button clicked and the one route flag expected afterwards.
struct Selection {
    const char* name;
    bool pos1ab, pos1cd;
    // Rows that leave this out keep nullptr, and the test skips the call. The lambda receives the
    // desk's pul, so it can raise any flag before the click.
    void (*before)(Pul&) = nullptr;  // a set-up before the click, if any
    E button;
    bool Pul::*expected;  // null: the click does nothing
};

// Designated initializers must follow the member order of Selection, so before sits between pos1cd
// and button in every row. Each button has its own group of rows. The first rows of a group vary
// only the points and show which positions choose which route: for psa, both minus gives pag, 1ab
// plus with 1cd minus gives pa, and 1cd plus gives nothing. The later rows keep a choosing
// position and add one conflicting condition, and each of those expects no route.
const Selection kSelections[] = {
    {.name = "A, both minus",
     .pos1ab = false,
     .pos1cd = false,
     .button = E::psa,
     .expected = &Pul::pag},
    {.name = "A, 1ab plus 1cd minus",
     .pos1ab = true,
     .pos1cd = false,
     .button = E::psa,
     .expected = &Pul::pa},
    {.name = "A, 1ab minus 1cd plus",
     .pos1ab = false,
     .pos1cd = true,
     .button = E::psa,
     .expected = nullptr},
    {.name = "A, both plus", .pos1ab = true, .pos1cd = true, .button = E::psa, .expected = nullptr},
    {.name = "A to D, ITD occupied",
     .pos1ab = false,
     .pos1cd = false,
     .before = [](Pul& d) { d.occITD = true; },
     .button = E::psa,
     .expected = nullptr},
    {.name = "A to H ignores ITD",
     .pos1ab = true,
     .pos1cd = false,
     .before = [](Pul& d) { d.occITD = true; },
     .button = E::psa,
     .expected = &Pul::pa},
    {.name = "A to D, shunting at C",
     .pos1ab = false,
     .pos1cd = false,
     .before = [](Pul& d) { d.shuntC = true; },
     .button = E::psa,
     .expected = nullptr},
    {.name = "A to H ignores C",
     .pos1ab = true,
     .pos1cd = false,
     .before = [](Pul& d) { d.shuntC = true; },
     .button = E::psa,
     .expected = &Pul::pa},
    {.name = "A, route from H set",
     .pos1ab = true,
     .pos1cd = false,
     .before = [](Pul& d) { d.pha = true; },
     .button = E::psa,
     .expected = nullptr},
    {.name = "B, both plus",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psb,
     .expected = &Pul::pb},
    {.name = "B, 1ab minus 1cd plus",
     .pos1ab = false,
     .pos1cd = true,
     .button = E::psb,
     .expected = &Pul::pbd},
    {.name = "B, 1cd minus",
     .pos1ab = true,
     .pos1cd = false,
     .button = E::psb,
     .expected = nullptr},
    {.name = "B, both minus",
     .pos1ab = false,
     .pos1cd = false,
     .button = E::psb,
     .expected = nullptr},
    {.name = "B, route H to track 1 set",
     .pos1ab = true,
     .pos1cd = true,
     .before = [](Pul& d) { d.phb = true; },
     .button = E::psb,
     .expected = nullptr},
    {.name = "B to D, ITD occupied",
     .pos1ab = false,
     .pos1cd = true,
     .before = [](Pul& d) { d.occITD = true; },
     .button = E::psb,
     .expected = nullptr},
    {.name = "B to H, ITH occupied",
     .pos1ab = true,
     .pos1cd = true,
     .before = [](Pul& d) { d.occITH = true; },
     .button = E::psb,
     .expected = nullptr},
    {.name = "C, both plus",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psc,
     .expected = &Pul::pc},
    {.name = "C, 1cd minus",
     .pos1ab = true,
     .pos1cd = false,
     .button = E::psc,
     .expected = &Pul::pc},
    {.name = "C, 1ab minus",
     .pos1ab = false,
     .pos1cd = true,
     .button = E::psc,
     .expected = nullptr},
    {.name = "C, route G to track 2 set",
     .pos1ab = true,
     .pos1cd = true,
     .before = [](Pul& d) { d.pgc = true; },
     .button = E::psc,
     .expected = nullptr},
    {.name = "C, ITC occupied",
     .pos1ab = true,
     .pos1cd = true,
     .before = [](Pul& d) { d.occITC = true; },
     .button = E::psc,
     .expected = nullptr},
    {.name = "H, both plus",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psh,
     .expected = &Pul::phb},
    {.name = "H, 1ab plus 1cd minus",
     .pos1ab = true,
     .pos1cd = false,
     .button = E::psh,
     .expected = &Pul::pha},
    {.name = "H, 1ab minus",
     .pos1ab = false,
     .pos1cd = true,
     .button = E::psh,
     .expected = nullptr},
    {.name = "H, both minus",
     .pos1ab = false,
     .pos1cd = false,
     .button = E::psh,
     .expected = nullptr},
    {.name = "H to track 1, track 1 occupied",
     .pos1ab = true,
     .pos1cd = true,
     .before = [](Pul& d) { d.occIT1 = true; },
     .button = E::psh,
     .expected = nullptr},
    {.name = "H to track 1, route B set",
     .pos1ab = true,
     .pos1cd = true,
     .before = [](Pul& d) { d.pb = true; },
     .button = E::psh,
     .expected = nullptr},
    {.name = "H to track 3, track 3 occupied",
     .pos1ab = true,
     .pos1cd = false,
     .before = [](Pul& d) { d.occIT3 = true; },
     .button = E::psh,
     .expected = nullptr},
    {.name = "H to track 3, route A set",
     .pos1ab = true,
     .pos1cd = false,
     .before = [](Pul& d) { d.pa = true; },
     .button = E::psh,
     .expected = nullptr},
    {.name = "H to track 1, shunting at A",
     .pos1ab = true,
     .pos1cd = true,
     .before = [](Pul& d) { d.shuntA = true; },
     .button = E::psh,
     .expected = nullptr},
};

// Each row gets a fresh TestDesk, so no flag or counter carries over from the row before.
TEST(RouteSelection, ASignalButtonSetsTheRouteThePointsAndTheLineAllow) {
    for (const Selection& s : kSelections) {
        SCOPED_TRACE(s.name);
        TestDesk d;
        // The points are set first, then the extra condition, and only then the click, so the
        // handler sees both when it chooses.
        d.setPoints(s.pos1ab, s.pos1cd);
        if (s.before) s.before(d.pul);
        d.click(s.button);
        // For each candidate route of the button, its flag must equal whether it is the expected
        // one. Example: psa with both points minus must leave pa false and pag true. With expected
        // null, every candidate must stay false.
        for (bool Pul::*route : routesOf(s.button)) EXPECT_EQ(d.pul.*route, route == s.expected);
        // The test reads ua, ub, uc and uh all true as nothing taken. A successful selection must
        // clear at least one of them, and a refused click must leave all four true.
        const bool locksFree = d.pul.ua && d.pul.ub && d.pul.uc && d.pul.uh;
        EXPECT_EQ(locksFree, s.expected == nullptr);
    }
}

// ---- the guards of the set-ups ---------------------------------------------------

struct Guard {
    // One row of the guard table: points, button, the route the click chooses, its lock flag and
    // desk lamp, the counter values preset before the click, and whether the set-up is expected to
    // run.
    const char* name;
    bool pos1ab, pos1cd;
    E button;
    bool Pul::*route;
    bool Pul::*lock;
    E deskGreen;
    // Written straight into step3 and step5 before the click. A row presets one counter and leaves
    // the other at 0.
    std::int32_t step3, step5;
    // True when the set-up must run: the lock goes false and deskGreen lights.
    bool sets;
};

// The rows sit at the edges of each guard. pa sets at step3 4 but not at 5 or 40. pag and pc
// refuse step5 5 and 13 but set at 14. pbd does the same on step3. A preset on the other timer's
// counter (pa at step5 7, pag and pc at step3 7, pbd at step5 7) does not block the set-up.
const Guard kGuards[] = {
    {.name = "pa, step3 4",
     .pos1ab = true,
     .pos1cd = false,
     .button = E::psa,
     .route = &Pul::pa,
     .lock = &Pul::ua,
     .deskGreen = E::ALed4,
     .step3 = 4,
     .step5 = 0,
     .sets = true},
    {.name = "pa, step3 5",
     .pos1ab = true,
     .pos1cd = false,
     .button = E::psa,
     .route = &Pul::pa,
     .lock = &Pul::ua,
     .deskGreen = E::ALed4,
     .step3 = 5,
     .step5 = 0,
     .sets = false},
    {.name = "pa, step3 40",
     .pos1ab = true,
     .pos1cd = false,
     .button = E::psa,
     .route = &Pul::pa,
     .lock = &Pul::ua,
     .deskGreen = E::ALed4,
     .step3 = 40,
     .step5 = 0,
     .sets = false},
    {.name = "pa, step5 7",
     .pos1ab = true,
     .pos1cd = false,
     .button = E::psa,
     .route = &Pul::pa,
     .lock = &Pul::ua,
     .deskGreen = E::ALed4,
     .step3 = 0,
     .step5 = 7,
     .sets = true},
    {.name = "pag, step5 5",
     .pos1ab = false,
     .pos1cd = false,
     .button = E::psa,
     .route = &Pul::pag,
     .lock = &Pul::ua,
     .deskGreen = E::ALed4,
     .step3 = 0,
     .step5 = 5,
     .sets = false},
    {.name = "pag, step5 13",
     .pos1ab = false,
     .pos1cd = false,
     .button = E::psa,
     .route = &Pul::pag,
     .lock = &Pul::ua,
     .deskGreen = E::ALed4,
     .step3 = 0,
     .step5 = 13,
     .sets = false},
    {.name = "pag, step5 14",
     .pos1ab = false,
     .pos1cd = false,
     .button = E::psa,
     .route = &Pul::pag,
     .lock = &Pul::ua,
     .deskGreen = E::ALed4,
     .step3 = 0,
     .step5 = 14,
     .sets = true},
    {.name = "pag, step3 7",
     .pos1ab = false,
     .pos1cd = false,
     .button = E::psa,
     .route = &Pul::pag,
     .lock = &Pul::ua,
     .deskGreen = E::ALed4,
     .step3 = 7,
     .step5 = 0,
     .sets = true},
    {.name = "pb, step3 5",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psb,
     .route = &Pul::pb,
     .lock = &Pul::ub,
     .deskGreen = E::ALed9,
     .step3 = 5,
     .step5 = 0,
     .sets = false},
    {.name = "pb, step3 30",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psb,
     .route = &Pul::pb,
     .lock = &Pul::ub,
     .deskGreen = E::ALed9,
     .step3 = 30,
     .step5 = 0,
     .sets = false},
    // The guard of pbd reads Timer3's counter, though pbd runs on Timer5.
    {.name = "pbd, step3 5",
     .pos1ab = false,
     .pos1cd = true,
     .button = E::psb,
     .route = &Pul::pbd,
     .lock = &Pul::ub,
     .deskGreen = E::ALed9,
     .step3 = 5,
     .step5 = 0,
     .sets = false},
    {.name = "pbd, step3 13",
     .pos1ab = false,
     .pos1cd = true,
     .button = E::psb,
     .route = &Pul::pbd,
     .lock = &Pul::ub,
     .deskGreen = E::ALed9,
     .step3 = 13,
     .step5 = 0,
     .sets = false},
    {.name = "pbd, step3 14",
     .pos1ab = false,
     .pos1cd = true,
     .button = E::psb,
     .route = &Pul::pbd,
     .lock = &Pul::ub,
     .deskGreen = E::ALed9,
     .step3 = 14,
     .step5 = 0,
     .sets = true},
    {.name = "pbd, step5 7",
     .pos1ab = false,
     .pos1cd = true,
     .button = E::psb,
     .route = &Pul::pbd,
     .lock = &Pul::ub,
     .deskGreen = E::ALed9,
     .step3 = 0,
     .step5 = 7,
     .sets = true},
    {.name = "pc, step5 5",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psc,
     .route = &Pul::pc,
     .lock = &Pul::uc,
     .deskGreen = E::ALed12,
     .step3 = 0,
     .step5 = 5,
     .sets = false},
    {.name = "pc, step5 13",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psc,
     .route = &Pul::pc,
     .lock = &Pul::uc,
     .deskGreen = E::ALed12,
     .step3 = 0,
     .step5 = 13,
     .sets = false},
    {.name = "pc, step5 14",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psc,
     .route = &Pul::pc,
     .lock = &Pul::uc,
     .deskGreen = E::ALed12,
     .step3 = 0,
     .step5 = 14,
     .sets = true},
    {.name = "pc, step3 7",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psc,
     .route = &Pul::pc,
     .lock = &Pul::uc,
     .deskGreen = E::ALed12,
     .step3 = 7,
     .step5 = 0,
     .sets = true},
    {.name = "pha, step3 5",
     .pos1ab = true,
     .pos1cd = false,
     .button = E::psh,
     .route = &Pul::pha,
     .lock = &Pul::uh,
     .deskGreen = E::ALed17,
     .step3 = 5,
     .step5 = 0,
     .sets = false},
    {.name = "phb, step3 5",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psh,
     .route = &Pul::phb,
     .lock = &Pul::uh,
     .deskGreen = E::ALed17,
     .step3 = 5,
     .step5 = 0,
     .sets = false},
    {.name = "phb, step3 4",
     .pos1ab = true,
     .pos1cd = true,
     .button = E::psh,
     .route = &Pul::phb,
     .lock = &Pul::uh,
     .deskGreen = E::ALed17,
     .step3 = 4,
     .step5 = 0,
     .sets = true},
};

// Inside its guard a set-up does nothing at all, but the route flag that the
// handler raised stays up.
TEST(RouteGuards, ASetUpIgnoresTheClickWhileItsCounterIsInTheGuardRange) {
    // Each guard row runs on its own fresh desk with only its own counters preset.
    for (const Guard& g : kGuards) {
        SCOPED_TRACE(g.name);
        TestDesk d;
        d.setPoints(g.pos1ab, g.pos1cd);
        // The counters are set after the points, so setPoints cannot disturb the preset values.
        d.pul.step3 = g.step3;
        d.pul.step5 = g.step5;
        d.click(g.button);
        // The route flag is expected up whether or not the set-up ran. This matches the comment
        // above the test.
        EXPECT_TRUE(d.pul.*g.route);
        // The lock must be false exactly when the set-up ran. In the guard range it stays true, as
        // on a fresh desk.
        EXPECT_EQ(d.pul.*g.lock, !g.sets);
        EXPECT_EQ(d.lit(g.deskGreen), g.sets);
        // Neither the click nor a refused set-up may move either counter. Both must still hold
        // their preset values.
        EXPECT_EQ(d.pul.step3, g.step3);
        EXPECT_EQ(d.pul.step5, g.step5);
    }
}

// ---- the train arrows -------------------------------------------------------------

struct Arrow {
    // One row of the arrow test: the route chosen by button and points, the arrow clicked next,
    // the timer and counter that arrow should use, and the tiles and occupancy expected at once.
    const char* name;
    bool pos1ab, pos1cd;
    E button, arrow;
    TimerRef Pul::*timer;
    std::int32_t Pul::*counter;
    // Whether the arrow puts its counter to 0, or leaves the count another program left there.
    bool resetsCounter;
    std::vector<TileShows> shown;  // the train shown at once
    bool Pul::*occupancy;          // null: nothing painted
    // The value occupancy must hold right after the arrow click. It is only checked when occupancy
    // is not null.
    bool occupied;
};

// The rows pair each route with the timer its arrow starts. A and B use Timer3 when going to H and
// Timer5 when going to D. C uses Timer5 and H uses Timer3.
TEST(RouteArrows, AnArrowShowsTheTrainAndStartsTheTimerOfTheRouteSetThere) {
    const Arrow arrows[] = {
        {.name = "A",
         .pos1ab = true,
         .pos1cd = false,
         .button = E::psa,
         .arrow = E::PrzebiegiA,
         .timer = &Pul::Timer3,
         .counter = &Pul::step3,
         .resetsCounter = false,
         .shown = {{E::im1, P::AW1C}},
         .occupancy = &Pul::occIT3,
         .occupied = true},
        {.name = "A to D",
         .pos1ab = false,
         .pos1cd = false,
         .button = E::psa,
         .arrow = E::PrzebiegiA,
         .timer = &Pul::Timer5,
         .counter = &Pul::step5,
         .resetsCounter = false,
         .shown = {{E::im1, P::AW1C}},
         .occupancy = &Pul::occIT3,
         .occupied = true},
        {.name = "B",
         .pos1ab = true,
         .pos1cd = true,
         .button = E::psb,
         .arrow = E::PrzebiegiB,
         .timer = &Pul::Timer3,
         .counter = &Pul::step3,
         .resetsCounter = false,
         .shown = {{E::im4, P::AW1C}},
         .occupancy = &Pul::occIT1,
         .occupied = false},
        {.name = "B to D",
         .pos1ab = false,
         .pos1cd = true,
         .button = E::psb,
         .arrow = E::PrzebiegiB,
         .timer = &Pul::Timer5,
         .counter = &Pul::step5,
         .resetsCounter = false,
         .shown = {{E::im4, P::AW1C}},
         .occupancy = &Pul::occIT1,
         .occupied = false},
        {.name = "C",
         .pos1ab = true,
         .pos1cd = true,
         .button = E::psc,
         .arrow = E::PrzebiegC,
         .timer = &Pul::Timer5,
         .counter = &Pul::step5,
         .resetsCounter = true,
         .shown = {{E::im15, P::AW1C}},
         .occupancy = &Pul::occIT2,
         .occupied = false},
        {.name = "H",
         .pos1ab = true,
         .pos1cd = true,
         .button = E::psh,
         .arrow = E::PrzebiegiH,
         .timer = &Pul::Timer3,
         .counter = &Pul::step3,
         .resetsCounter = true,
         .shown = {{E::im14, P::AW1S}, {E::im8, P::AW1Z}},
         .occupancy = nullptr,
         .occupied = false},
    };
    // A fresh desk per row, so the counts of 3 and the timers come only from this row.
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(a.name);
        TestDesk d;
        d.setPoints(a.pos1ab, a.pos1cd);
        // A start of 3 rather than 0 tells a reset apart from no reset. The A and B rows expect 3
        // to survive, while the C and H rows expect 0.
        d.pul.step3 = d.pul.step5 = 3;  // a count left behind by another program
        d.click(a.button);
        d.click(a.arrow);
        // The route's own timer must run after the arrow.
        EXPECT_TRUE((d.pul.*a.timer).enabled());
        // The bools add as 0 or 1, so a sum of 1 means the arrow started its timer and not the
        // other one.
        EXPECT_EQ(d.pul.Timer3.enabled() + d.pul.Timer5.enabled(), 1);
        EXPECT_EQ(d.pul.*a.counter, a.resetsCounter ? 0 : 3);
        d.expectTiles(a.shown);
        // The H row has no occupancy flag to check, so only its tiles are compared.
        if (a.occupancy) {
            EXPECT_EQ(d.pul.*a.occupancy, a.occupied);
        }
    }
}

// ---- each route through its decisive steps --------------------------------------

struct RouteRun {
    // One route program traced from its button through three decisive counter values. The table
    // gives the lamps, panel, tiles and occupancy to check at each of them.
    const char* name;
    bool pos1ab, pos1cd;
    E button, arrow, panel, deskGreen, deskRed;
    bool Pul::*route;
    bool Pul::*lock;
    TimerRef Pul::*timer;
    std::int32_t Pul::*counter;
    // Counter values reached after that many ticks from the arrow click, with the counter starting
    // at 0 on a fresh desk. The test ticks the differences between them, so each row needs
    // passStep < releaseStep < endStep.
    int passStep, releaseStep, endStep;
    // Tiles expected right after the button click, before any tick. atEnd lists the tiles after
    // the end tick.
    std::vector<TileShows> whenSet;
    std::vector<TileShows> atEnd;
    bool Pul::*occupiedAtEnd;  // may be null
};

// The table is a function-local static, built once on the first call and shared by both program
// tests through the returned reference.
const std::vector<RouteRun>& routeRuns() {
    // Rows run pass, release and end in rising order. For phb, release at 19 and end at 20 leave
    // endStep - releaseStep - 1 at 0, so the before-end checks run on the state left by the
    // release tick. Each row with occITD at its end is also the only kind that runs on Timer5,
    // which the hand-over test relies on.
    static const std::vector<RouteRun> runs = {
        {.name = "pa",
         .pos1ab = true,
         .pos1cd = false,
         .button = E::psa,
         .arrow = E::PrzebiegiA,
         .panel = E::Panel55,
         .deskGreen = E::ALed4,
         .deskRed = E::ALed6,
         .route = &Pul::pa,
         .lock = &Pul::ua,
         .timer = &Pul::Timer3,
         .counter = &Pul::step3,
         .passStep = 5,
         .releaseStep = 17,
         .endStep = 22,
         .whenSet = {{E::im1, P::AW1Z},
                     {E::im2, P::AW1Z},
                     {E::im3, P::AW7Z},
                     {E::im6, P::AW4MZ},
                     {E::im7, P::AW3PZ},
                     {E::im8, P::AW1Z},
                     {E::im13, P::AW1Z}},
         .atEnd = {{E::im1, P::AW1Z},
                   {E::im2, P::AW1S},
                   {E::im3, P::AW7S},
                   {E::im6, P::AW4MB},
                   {E::im7, P::AW3PB},
                   {E::im8, P::AW1S}},
         .occupiedAtEnd = nullptr},
        {.name = "pag",
         .pos1ab = false,
         .pos1cd = false,
         .button = E::psa,
         .arrow = E::PrzebiegiA,
         .panel = E::Panel55,
         .deskGreen = E::ALed4,
         .deskRed = E::ALed6,
         .route = &Pul::pag,
         .lock = &Pul::ua,
         .timer = &Pul::Timer5,
         .counter = &Pul::step5,
         .passStep = 5,
         .releaseStep = 18,
         .endStep = 20,
         .whenSet = {{E::im1, P::AW1Z},
                     {E::im2, P::AW1Z},
                     {E::im3, P::AW7Z},
                     {E::im6, P::AW4MZ},
                     {E::im7, P::AW3MZ},
                     {E::im18, P::AW4MZ},
                     {E::im19, P::AW1Z}},
         .atEnd = {{E::im1, P::AW1Z},
                   {E::im2, P::AW1S},
                   {E::im6, P::AW4MB},
                   {E::im7, P::AW3MB},
                   {E::im18, P::AW4MB},
                   {E::im19, P::AW1C}},
         .occupiedAtEnd = &Pul::occITD},
        {.name = "pb",
         .pos1ab = true,
         .pos1cd = true,
         .button = E::psb,
         .arrow = E::PrzebiegiB,
         .panel = E::Panel56,
         .deskGreen = E::ALed9,
         .deskRed = E::ALed8,
         .route = &Pul::pb,
         .lock = &Pul::ub,
         .timer = &Pul::Timer3,
         .counter = &Pul::step3,
         .passStep = 5,
         .releaseStep = 16,
         .endStep = 20,
         .whenSet = {{E::im4, P::AW1Z},
                     {E::im5, P::AW1Z},
                     {E::im6, P::AW4PZ},
                     {E::im7, P::AW3PZ},
                     {E::im8, P::AW1Z}},
         .atEnd = {{E::im4, P::AW1Z},
                   {E::im5, P::AW1S},
                   {E::im6, P::AW4PB},
                   {E::im7, P::AW3PB},
                   {E::im8, P::AW1S}},
         .occupiedAtEnd = nullptr},
        {.name = "pbd",
         .pos1ab = false,
         .pos1cd = true,
         .button = E::psb,
         .arrow = E::PrzebiegiB,
         .panel = E::Panel56,
         .deskGreen = E::ALed9,
         .deskRed = E::ALed8,
         .route = &Pul::pbd,
         .lock = &Pul::ub,
         .timer = &Pul::Timer5,
         .counter = &Pul::step5,
         .passStep = 5,
         .releaseStep = 18,
         .endStep = 20,
         .whenSet = {{E::im4, P::AW1Z},
                     {E::im5, P::AW1Z},
                     {E::im6, P::AW4PZ},
                     {E::im7, P::AW3MZ},
                     {E::im18, P::AW4MZ},
                     {E::im19, P::AW1Z}},
         .atEnd = {{E::im4, P::AW1Z},
                   {E::im5, P::AW1S},
                   {E::im6, P::AW4PB},
                   {E::im7, P::AW3MB},
                   {E::im18, P::AW4MB},
                   {E::im19, P::AW1C}},
         .occupiedAtEnd = &Pul::occITD},
        {.name = "pc",
         .pos1ab = true,
         .pos1cd = true,
         .button = E::psc,
         .arrow = E::PrzebiegC,
         .panel = E::Panel57,
         .deskGreen = E::ALed12,
         .deskRed = E::ALed11,
         .route = &Pul::pc,
         .lock = &Pul::uc,
         .timer = &Pul::Timer5,
         .counter = &Pul::step5,
         .passStep = 3,
         .releaseStep = 15,
         .endStep = 18,
         .whenSet = {{E::im15, P::AW1Z},
                     {E::im16, P::AW1Z},
                     {E::im17, P::AW1Z},
                     {E::im18, P::AW4PZ},
                     {E::im19, P::AW1Z}},
         .atEnd = {{E::im15, P::AW1Z},
                   {E::im16, P::AW1S},
                   {E::im17, P::AW1S},
                   {E::im18, P::AW4PB},
                   {E::im19, P::AW1C}},
         .occupiedAtEnd = &Pul::occITD},
        {.name = "pha",
         .pos1ab = true,
         .pos1cd = false,
         .button = E::psh,
         .arrow = E::PrzebiegiH,
         .panel = E::Panel63,
         .deskGreen = E::ALed17,
         .deskRed = E::ALed16,
         .route = &Pul::pha,
         .lock = &Pul::uh,
         .timer = &Pul::Timer3,
         .counter = &Pul::step3,
         .passStep = 5,
         .releaseStep = 22,
         .endStep = 28,
         .whenSet = {{E::im1, P::AW1Z},
                     {E::im2, P::AW1Z},
                     {E::im3, P::AW7Z},
                     {E::im6, P::AW4MZ},
                     {E::im7, P::AW3PZ},
                     {E::im8, P::AW1Z}},
         .atEnd = {{E::im1, P::AW1Z},
                   {E::im2, P::AW1S},
                   {E::im6, P::AW4MB},
                   {E::im7, P::AW3PB},
                   {E::im8, P::AW1S},
                   {E::im14, P::AW1S}},
         .occupiedAtEnd = nullptr},
        {.name = "phb, P at stop",
         .pos1ab = true,
         .pos1cd = true,
         .button = E::psh,
         .arrow = E::PrzebiegiH,
         .panel = E::Panel63,
         .deskGreen = E::ALed17,
         .deskRed = E::ALed16,
         .route = &Pul::phb,
         .lock = &Pul::uh,
         .timer = &Pul::Timer3,
         .counter = &Pul::step3,
         .passStep = 5,
         .releaseStep = 19,
         .endStep = 20,
         .whenSet = {{E::im4, P::AW1Z},
                     {E::im5, P::AW1Z},
                     {E::im6, P::AW4PZ},
                     {E::im7, P::AW3PZ},
                     {E::im8, P::AW1Z}},
         .atEnd = {{E::im4, P::AW1C},
                   {E::im5, P::AW1S},
                   {E::im6, P::AW4PB},
                   {E::im7, P::AW3PB},
                   {E::im8, P::AW1S},
                   {E::im14, P::AW1S}},
         .occupiedAtEnd = &Pul::occIT1},
    };
    return runs;
}

// The train passes the signal (signal to stop, arrow hidden), the route behind it
// is released (lock free, points free to throw) and the program ends (flag down,
// timer stopped, counter 0), each exactly at its step. Routes to D end with the
// train standing in ITD while D shows stop.
TEST(RoutePrograms, EachRoutePassesReleasesAndEndsAtItsSteps) {
    // A fresh desk per route, set up from the button alone with no other program running.
    for (const RouteRun& r : routeRuns()) {
        SCOPED_TRACE(r.name);
        TestDesk d;
        d.setPoints(r.pos1ab, r.pos1cd);
        d.click(r.button);
        // ASSERT instead of EXPECT: if the route did not set, every later step check would fail
        // for the same reason. A failure here also ends the whole test, so the rows after it are
        // not run.
        ASSERT_TRUE(d.pul.*r.route);
        EXPECT_FALSE(d.pul.*r.lock);
        EXPECT_TRUE(d.lit(r.deskGreen));
        EXPECT_FALSE(d.lit(r.deskRed));
        EXPECT_TRUE(d.visible(r.panel));
        // While the route holds, the points control z1ab must be disabled. It comes back only at
        // the release step.
        EXPECT_FALSE(d.enabled(E::z1ab));
        d.expectTiles(r.whenSet);

        // A reference into pul, so the checks at the end see the live state of the route's timer.
        TimerRef& timer = d.pul.*r.timer;
        d.click(r.arrow);
        // passStep - 1 ticks leave the signal still at proceed. For pa that is 4 ticks with ALed4
        // lit, and the 5th tick lights ALed6 and hides Panel55.
        d.tick(r.passStep - 1);
        EXPECT_TRUE(d.lit(r.deskGreen));
        EXPECT_TRUE(d.visible(r.panel));
        d.tick();
        EXPECT_FALSE(d.lit(r.deskGreen));
        EXPECT_TRUE(d.lit(r.deskRed));
        EXPECT_FALSE(d.visible(r.panel));

        // For pa, 17 - 5 - 1 = 11 ticks keep the lock false and z1ab disabled. The next tick, the
        // 17th in all, frees both points controls.
        d.tick(r.releaseStep - r.passStep - 1);
        EXPECT_FALSE(d.pul.*r.lock);
        EXPECT_FALSE(d.enabled(E::z1ab));
        d.tick();
        EXPECT_TRUE(d.pul.*r.lock);
        EXPECT_TRUE(d.enabled(E::z1ab));
        EXPECT_TRUE(d.enabled(E::z1cd));

        // One tick short of the end, the route flag and timer are still up. The counter equals
        // endStep - 1, which shows it gains one per tick from 0. For pa that is 21 after 21 ticks.
        d.tick(r.endStep - r.releaseStep - 1);
        EXPECT_TRUE(d.pul.*r.route);
        EXPECT_TRUE(timer.enabled());
        EXPECT_EQ(d.pul.*r.counter, r.endStep - 1);
        // The end tick drops the route flag, stops the timer and zeroes the counter in the same
        // tick.
        d.tick();
        EXPECT_FALSE(d.pul.*r.route);
        EXPECT_FALSE(timer.enabled());
        EXPECT_EQ(d.pul.*r.counter, 0);
        // ALed14 is left as the fresh desk has it, so no route D program starts. The next test
        // turns it on to trigger the hand-over.
        EXPECT_FALSE(d.pul.Timer6.enabled());
        d.expectTiles(r.atEnd);
        // Routes to D end with their train shown standing in ITD. pa and pha have no occupancy
        // flag to check.
        if (r.occupiedAtEnd) {
            EXPECT_TRUE(d.pul.*r.occupiedAtEnd);
        }
    }
}

// With D at proceed when a route to D ends, the train runs on as D's departure
// train: Timer6 takes over from its step 5.
TEST(RoutePrograms, ARouteToDHandsItsTrainToRouteDWhenDShowsProceed) {
    // The filter is by timer, not name. Each Timer5 row (pag, pbd, pc) is a route ending at D.
    for (const RouteRun& r : routeRuns()) {
        if (r.timer != &Pul::Timer5) continue;
        SCOPED_TRACE(r.name);
        TestDesk d;
        d.setPoints(r.pos1ab, r.pos1cd);
        d.click(r.button);
        d.click(r.arrow);
        // The desk runs up to one tick before the end. ALed14 is lit only then, so the end step is
        // the first to see D at proceed.
        d.tick(r.endStep - 1);
        d.pul.ALed14.setOn(true);
        d.tick();
        EXPECT_FALSE(d.pul.*r.route);
        EXPECT_FALSE(d.pul.Timer5.enabled());
        EXPECT_EQ(d.pul.step5, 0);
        // Timer6 is started with step6 already at 4. One more tick brings it to 5, where im23
        // shows the train.
        EXPECT_EQ(d.pul.step6, 4);
        EXPECT_TRUE(d.pul.Timer6.enabled());
        d.tick();  // the train passes D into ITG
        EXPECT_EQ(d.pul.step6, 5);
        EXPECT_EQ(d.picture(E::im23), P::AW1C);
    }
}

// ---- shared counters ------------------------------------------------------------

// A route from G to track 3 is at step 20 on Timer5 when the trainee throws 1ab,
// sets pc and starts it: the arrow of C restarts the count for both, and the
// route from G replays its steps. When pc ends at step 18 it stops Timer5 and
// puts the counter to 0 before the route from G gets its turn in the same tick,
// so that one is handed 0, not 18, and is left unfinished.
TEST(RouteTimers, ProgramsOnOneTimerShareItsCounterAsItStandsAtTheirTurn) {
    // The whole scenario runs on one desk, so the route from G and pc both advance Timer5 and both
    // read step5 on every tick.
    TestDesk d;
    // Both points minus is the position in which psg chooses pga.
    d.setPoints(false, false);
    d.click(E::psg);
    ASSERT_TRUE(d.pul.pga);
    d.click(E::PrzebiegiG);
    // Twenty ticks put step5 at 20 while the route from G is still running.
    d.tick(20);
    // 1ab is thrown plus with 1cd left minus, which is a position in which psc chooses pc (the "C,
    // 1cd minus" row).
    d.setPoints(true, false);
    d.click(E::psc);
    // ALed12 lit shows pc was set, since step5 at 20 does not block its set-up.
    ASSERT_TRUE(d.lit(E::ALed12));
    d.click(E::PrzebiegC);
    // The arrow of C resets step5, as in the arrow test's C row. The route from G, still on
    // Timer5, now counts again from 0.
    EXPECT_EQ(d.pul.step5, 0);
    d.tick();  // the route from G shows its train on the line again
    EXPECT_EQ(d.picture(E::im25), P::AW1C);
    // Sixteen more ticks after the first bring step5 from 1 to 17, one short of pc's end step.
    d.tick(16);
    EXPECT_EQ(d.pul.step5, 17);
    EXPECT_TRUE(d.pul.occIZ1);  // the train of G in the points since step 11
    // At step 18 pc ends: its flag drops, Timer5 stops and step5 goes to 0. pga stays up, which
    // the checks below confirm.
    d.tick();
    EXPECT_FALSE(d.pul.pc);
    EXPECT_TRUE(d.pul.pga);
    EXPECT_FALSE(d.pul.Timer5.enabled());
    EXPECT_EQ(d.pul.step5, 0);
    EXPECT_TRUE(d.pul.occIZ1);  // step 18 of the route from G did not act
}

}  // namespace
}  // namespace zormia
