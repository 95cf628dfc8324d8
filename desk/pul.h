#pragma once
// The desk window's logic: the interlocking state and every handler of the desk,
// with no toolkit behind it. A toolkit window draws `model()` and forwards the
// desk's events here: clicks (`click`), menu commands (`choose`), activation and
// deactivation, and the ticks of the eight desk timers, which run on the
// TimerService handed in.
//
// The handlers keep the desk's own names (psaClick, Timer3Timer, FormActivate...).
// They are declared here together and defined, subsystem by subsystem, in
// desk/, interlocking/ and block/.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "desk/desk_model.h"
#include "desk/timer_service.h"
#include "store/counter_store.h"

namespace zormia {

// How many variables desk/variables.def lists (a direction of the line block is
// its flags).
inline constexpr std::size_t kVariableCount = 0
#define FLAG(name, startup) +1
#define NUMBER(name, startup) +1
#define BLOCK(name, direction, flag) +1
#define COUNTER(name, display) +1
#include "desk/variables.def"
    ;

// One direction of the semi-automatic line block: the flags of the BLOCK rows of
// `out` in desk/variables.def, all false at start-up.
struct BlockDirection {
#define BLOCK(name, direction, flag) ZORMIA_BLOCK_FLAG_##direction(flag)
#define ZORMIA_BLOCK_FLAG_out(flag) bool flag = false;
#define ZORMIA_BLOCK_FLAG_in(flag)
#include "desk/variables.def"
#undef ZORMIA_BLOCK_FLAG_out
#undef ZORMIA_BLOCK_FLAG_in
};

// Holds the element states so that they exist before the element handles.
struct DeskModelHolder {
    DeskModel deskModel_;
};

class Pul : private DeskModelHolder, public DeskElements {
  public:
    // Creates the desk (FormCreate runs here, once) with its timers on `timers`.
    // The store is used on every activation and deactivation; it may be null.
    Pul(TimerService& timers, CounterStore* store);
    Pul(const Pul&) = delete;
    Pul& operator=(const Pul&) = delete;

    // ---- events from the window -------------------------------------------------
    // A click that reached the element (a toolkit delivers it only to a shown,
    // enabled, uncovered element; a disabled element ignores it here too). A
    // two-state button changes its state before its handler runs. Returns whether
    // the element has a click handler.
    bool click(ElementId id);
    // A command of the desk's main menu or popup menu, by item name ("zwa1",
    // "Symulator1"). Returns false for an unknown item.
    bool choose(std::string_view item);
    // The desk became, or stopped being, the program's active window. An error of
    // the counter store comes back as its message (empty when none).
    std::string FormActivate();
    std::string FormDeactivate();

    // Told, as it happens, of each operation that the signalman must account for
    // in the register: a use counted on a use counter (by the counter's name,
    // "sza" ... "dkoy"), a seal broken or put back (by the menu item, "zwa1" ...
    // "zwh2") and a click that reached a release button's handler ("zwa" ...
    // "zwh"). A load of the counters from the store is no use.
    std::function<void(std::string_view)> specialOperation;

    // Where the About and description windows are shown (set by the program).
    std::function<void()> showDescription;  // menu "Opis"
    std::function<void()> showAbout;        // menu "Informacja"

    // ---- interlocking state ----------------------------------------------------
    // Every variable of desk/variables.def with its start-up value: flags, numbers,
    // the two directions of the line block (`out` toward Stacja B, `in` from it) and
    // the use counters.
#define FLAG(name, startup) bool name = startup;
#define NUMBER(name, startup) std::int32_t name = startup;
#define DIRECTION(member) BlockDirection member;
#define COUNTER(name, display) std::int32_t name = 0;
#include "desk/variables.def"

    // ---- timers ----------------------------------------------------------------
    TimerRef Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8;

    // ---- handlers ---------------------------------------------------------------
    // Window life (desk/pul.cpp, store).
    void FormCreate();
    // Adds one use to a use counter (one of counters()).
    void CountUse(std::int32_t& counter);
    void ShowCounters();
    std::string SaveCounters();

    // Interlocking state (interlocking/startup.cpp).
    void UpdatePointButtons();

    // Section painters and tiles (desk/painters.cpp).
    void ShowTile(TileRef& tile, std::string_view key);
    void PaintITA(char letter);
    void PaintITB(char letter);
    void PaintITC(char letter);
    void PaintITD(char letter);
    void PaintITG(char letter);
    void PaintITH(char letter);
    void PaintIZ1(char letter);
    void PaintIZ2(char letter);
    void PaintIT1(char letter);
    void PaintIT2(char letter);
    void PaintIT3(char letter);

    // Signal lamp groups (desk/aspects.cpp).
    void SetAspectA(bool green, bool upperYellow, bool red, bool lowerYellow, bool flashing,
                    bool deskRed, bool deskGreen);
    void SetAspectB(bool green, bool upperYellow, bool red, bool lowerYellow, bool flashing,
                    bool deskRed, bool deskGreen);
    void SetAspectC(bool green, bool red, bool yellow, bool flashing, bool deskRed, bool deskGreen);
    void SetAspectD(bool red, bool green, bool deskRed, bool deskGreen);
    void SetAspectG(bool green, bool upperYellow, bool red, bool lowerYellow, bool flashing,
                    bool deskRed, bool deskGreen);
    void SetAspectH(bool green, bool upperYellow, bool red, bool lowerYellow, bool flashing,
                    bool deskRed, bool deskGreen);

    // Points (interlocking/points.cpp).
    void z1abClick();
    void z1cdClick();

    // Route mechanism and routes (interlocking/routes*.cpp).
    void Timer3Timer();
    void Timer5Timer();
    void psaClick();
    void psbClick();
    void pscClick();
    void pshClick();
    void PrzebiegiAClick();
    void PrzebiegiBClick();
    void PrzebiegCClick();
    void PrzebiegiHClick();
    void SetRoutePa();
    void SetRoutePag();
    void SetRoutePb();
    void SetRoutePbd();
    void SetRoutePc();
    void SetRoutePha();
    void SetRoutePhb();
    void RunRoutePa(int step);
    void RunRoutePag(int step);
    void RunRoutePb(int step);
    void RunRoutePbd(int step);
    void RunRoutePc(int step);
    void RunRoutePha(int step);
    void RunRoutePhb(int step);

    // Release buttons and seals (interlocking/release.cpp).
    void SetSeal(ElementRef& button, ElementRef& bar, bool unsealed);
    void zwaClick();
    void zwbClick();
    void zwcClick();
    void zwhClick();

    // Shunting and substitute signals (interlocking/shunting.cpp).
    void SetShuntLamps(LampRef& lamp1, LampRef& lamp2, bool on);
    void SetSzLamps(LampRef& lamp1, LampRef& lamp2, bool on, std::int32_t& counter,
                    CounterRef& display, bool& shuntFlag);
    void amClick();
    void bmClick();
    void cmClick();
    void pszaClick();
    void pszbClick();
    void pszcClick();
    void pszdClick();
    void pszgClick();
    void pszhClick();
    void jszdClick();
    void Timer1Timer();
    void Timer2Timer();

    // Occupancy simulation (interlocking/occupancy.cpp).
    void Symulator1Click();
    void BitBtn1Click();
    void sitaClick();
    void sitbClick();
    void sitcClick();
    void sitdClick();
    void sitgClick();
    void sithClick();
    void siz1Click();
    void siz2Click();
    void sit1Click();
    void sit2Click();
    void sit3Click();

    // Line block (block/line_block.cpp, block/end_block.cpp).
    void ResetBlock();
    void WblPress(BlockDirection& d, LampRef& wblLamp, LampRef& pozLamp);
    void PozPress(BlockDirection& d, LampRef& wblLamp, LampRef& pozLamp);
    void DPoPress(BlockDirection& d, LampRef& wblLamp, LampRef& pozLamp, LampRef& pwlLamp);
    void pwblaClick();
    void ppoz1Click();
    void pdpodClick();
    void pwbl2Click();
    void ppoz2Click();
    void pdpo2Click();
    void FlashYellowPair(LampRef& a, LampRef& b);
    void ClearBlockLamps(LampRef& a, LampRef& b, LampRef& c, LampRef& d);
    void pkoyClick();
    void pdkoxClick();
    void pkogClick();
    void pdkogClick();
    void Timer7Timer();
    void RunKoY(int step);
    void RunKoG(int step);

    // Route D (block/route_d.cpp).
    void StartBlockPending(LampRef& pwlLamp, LampRef& pozLamp, bool& free);
    void StartBlockGiven(bool& busy, LampRef& wblLamp, LampRef& pozLamp);
    void psdClick();
    void zwdClick();
    void Timer6Timer();
    void RunRoutePd(int step);

    // Routes from G (block/routes_g.cpp).
    void psgClick();
    void PrzebiegiGClick();
    void SetRoutePga();
    void SetRoutePgb();
    void SetRoutePgc();
    void RunRoutePga(int step);
    void RunRoutePgb(int step);
    void RunRoutePgc(int step);
    void zwgClick();

    // Signal P (block/signal_p.cpp).
    void SemPClick();
    void Timer4Timer();
    void RunSignalP(int step);

    // Arrival supervision (block/arrival.cpp).
    void UpdateArrivalState();

    // ---- reflection, for the script runner and the tests ------------------------
    struct Variable {
        std::string_view name;
        bool* flag;            // set for a flag
        std::int32_t* number;  // set for a number
    };
    // Every interlocking variable by its own name (`wblOut` for out.wbl), in the
    // order of desk/variables.def.
    std::span<const Variable> variables() {
        return variables_;
    }
    // The use counters in the store's order.
    std::array<std::int32_t*, kCounterCount> counters();
    std::array<TimerRef*, 8> timers() {
        return {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer8};
    }

    TimerService& timerService() {
        return timerService_;
    }

  private:
    TimerService& timerService_;
    CounterStore* store_;
    std::array<Variable, kVariableCount> variables_;
};

}  // namespace zormia
