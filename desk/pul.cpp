/*
 * Runs the desk's controller. The constructor creates the eight timers through the TimerService,
 * binds the named variables of variables.def to their fields and then runs FormCreate. Clicks
 * reach their handlers through kClickHandlers by element id, menu items go through choose, and
 * each counted use goes through CountUse, which also reports the counter's name to
 * specialOperation when one is set.
 */
#include "desk/pul.h"

#include <algorithm>
#include <utility>

#include "interlocking/counters.h"

namespace zormia {
namespace {

using ClickHandler = void (Pul::*)();

// One element and the member function a click on it runs, called on this desk.
struct ClickRow {
    ElementId element;
    ClickHandler handler;
};

// Which handler a click on an element runs.
constexpr ClickRow kClickHandlers[] = {
    {ElementId::z1ab, &Pul::z1abClick},
    {ElementId::z1cd, &Pul::z1cdClick},
    {ElementId::psa, &Pul::psaClick},
    {ElementId::psb, &Pul::psbClick},
    {ElementId::psc, &Pul::pscClick},
    {ElementId::psd, &Pul::psdClick},
    {ElementId::psg, &Pul::psgClick},
    {ElementId::psh, &Pul::pshClick},
    {ElementId::SemP, &Pul::SemPClick},
    {ElementId::PrzebiegiA, &Pul::PrzebiegiAClick},
    {ElementId::PrzebiegiB, &Pul::PrzebiegiBClick},
    {ElementId::PrzebiegC, &Pul::PrzebiegCClick},
    {ElementId::PrzebiegiH, &Pul::PrzebiegiHClick},
    {ElementId::PrzebiegiG, &Pul::PrzebiegiGClick},
    {ElementId::zwa, &Pul::zwaClick},
    {ElementId::zwb, &Pul::zwbClick},
    {ElementId::zwc, &Pul::zwcClick},
    {ElementId::zwd, &Pul::zwdClick},
    {ElementId::zwg, &Pul::zwgClick},
    {ElementId::zwh, &Pul::zwhClick},
    {ElementId::am, &Pul::amClick},
    {ElementId::bm, &Pul::bmClick},
    {ElementId::cm, &Pul::cmClick},
    {ElementId::psza, &Pul::pszaClick},
    {ElementId::pszb, &Pul::pszbClick},
    {ElementId::pszc, &Pul::pszcClick},
    {ElementId::pszd, &Pul::pszdClick},
    {ElementId::pszg, &Pul::pszgClick},
    {ElementId::pszh, &Pul::pszhClick},
    {ElementId::jszd, &Pul::jszdClick},
    {ElementId::pwbla, &Pul::pwblaClick},
    {ElementId::ppoz1, &Pul::ppoz1Click},
    {ElementId::pdpod, &Pul::pdpodClick},
    {ElementId::pwbl2, &Pul::pwbl2Click},
    {ElementId::ppoz2, &Pul::ppoz2Click},
    {ElementId::pdpo2, &Pul::pdpo2Click},
    {ElementId::pkoy, &Pul::pkoyClick},
    {ElementId::pdkox, &Pul::pdkoxClick},
    {ElementId::pkog, &Pul::pkogClick},
    {ElementId::pdkog, &Pul::pdkogClick},
    {ElementId::sita, &Pul::sitaClick},
    {ElementId::sitb, &Pul::sitbClick},
    {ElementId::sitc, &Pul::sitcClick},
    {ElementId::sitd, &Pul::sitdClick},
    {ElementId::sitg, &Pul::sitgClick},
    {ElementId::sith, &Pul::sithClick},
    {ElementId::siz1, &Pul::siz1Click},
    {ElementId::siz2, &Pul::siz2Click},
    {ElementId::sit1, &Pul::sit1Click},
    {ElementId::sit2, &Pul::sit2Click},
    {ElementId::sit3, &Pul::sit3Click},
    {ElementId::BitBtn1, &Pul::BitBtn1Click},
};

}  // namespace

Pul::Pul(TimerService& service, CounterStore* store)
    : DeskElements(deskModel_), timerService_(service), store_(store) {
    // The desk's eight timers, all disabled at creation; Timer8 has no handler.
    const std::pair<const char*, void (Pul::*)()> timerRows[] = {
        {"Timer1", &Pul::Timer1Timer}, {"Timer2", &Pul::Timer2Timer}, {"Timer3", &Pul::Timer3Timer},
        {"Timer4", &Pul::Timer4Timer}, {"Timer5", &Pul::Timer5Timer}, {"Timer6", &Pul::Timer6Timer},
        {"Timer7", &Pul::Timer7Timer}, {"Timer8", nullptr},
    };
    // The loop pairs refs[i] with timerRows[i] by position and also passes i to create, so both
    // lists must name the timers in the same order.
    std::array<TimerRef*, 8> refs = timers();
    for (int i = 0; i < 8; ++i) {
        const auto handler = timerRows[i].second;
        const std::int64_t interval = i == 3 ? 2000 : 1000;  // Timer4 ticks every 2 s
        TimerService::Handler onTick;
        // Without a handler onTick stays empty, so Timer8 ticks with nothing to run; otherwise the
        // lambda calls the handler on this desk.
        if (handler) onTick = [this, handler] { (this->*handler)(); };
        *refs[i] = TimerRef(&service, service.create(timerRows[i].first, interval, i, onTick));
    }

    // Each entry pairs a name with a pointer to a flag or to a number: FLAG and BLOCK give a bool,
    // and a BLOCK entry points at that flag inside the out or in direction; NUMBER and COUNTER
    // give an int32.
    variables_ = {{
#define FLAG(name, startup) {#name, &name, nullptr},
#define NUMBER(name, startup) {#name, nullptr, &name},
#define BLOCK(name, direction, flag) {#name, &direction.flag, nullptr},
#define COUNTER(name, display) {#name, nullptr, &name},
#include "desk/variables.def"
    }};

    // FormCreate runs last, once the timers and variables it may touch exist.
    FormCreate();
}

// CountUse reads the name at the same index of kCounterNames, so both lists must keep
// variables.def's COUNTER order.
std::array<std::int32_t*, kCounterCount> Pul::counters() {
    return {
#define COUNTER(name, display) &name,
#include "desk/variables.def"
    };
}

// The counter is found by its address, so a counter that is not in counters() is still counted but
// reported to no one.
void Pul::CountUse(std::int32_t& counter) {
    addOne(counter);
    if (!specialOperation) return;
    const auto all = counters();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == &counter) specialOperation(kCounterNames[i]);
    }
}

// False only for an element with no handler; a disabled button still gives true, which means the
// click was taken and did nothing.
bool Pul::click(ElementId id) {
    const auto row = std::find_if(std::begin(kClickHandlers), std::end(kClickHandlers),
                                  [id](const ClickRow& r) { return r.element == id; });
    if (row == std::end(kClickHandlers)) return false;
    if (!model().state(id).enabled) return true;  // a disabled button ignores clicks
    // A two-state button of the simulator changes its state before its handler.
    if (elementRow(id).kind == ElementKind::ToggleButton)
        model().setDown(id, !model().state(id).down);
    // The release buttons, which the register must account for.
    if (specialOperation) {
        // The six release buttons are reported by element name before their handler runs, so the
        // report comes first even when the handler changes the desk.
        switch (id) {
            case ElementId::zwa:
            case ElementId::zwb:
            case ElementId::zwc:
            case ElementId::zwd:
            case ElementId::zwg:
            case ElementId::zwh:
                specialOperation(elementRow(id).name);
                break;
            default:
                break;
        }
    }
    (this->*(row->handler))();
    return true;
}

// Each seal has two items: breakItem breaks the seal and sealItem puts it back, so "zwb2" runs
// SetSeal(zwb, pzwb, false). An item that is not known gives false.
bool Pul::choose(std::string_view item) {
    struct SealRow {
        std::string_view breakItem, sealItem;
        ElementRef Pul::*button;
        ElementRef Pul::*bar;
    };
    static constexpr SealRow kSeals[] = {
        {"zwa1", "zwa2", &Pul::zwa, &Pul::pzwa}, {"zwb1", "zwb2", &Pul::zwb, &Pul::pzwb},
        {"zwc1", "zwc2", &Pul::zwc, &Pul::pzwc}, {"zwd1", "zwd2", &Pul::zwd, &Pul::pzwd},
        {"zwg1", "zwg2", &Pul::zwg, &Pul::pzwg}, {"zwh1", "zwh2", &Pul::zwh, &Pul::pzwh},
    };
    for (const SealRow& row : kSeals) {
        if (item == row.breakItem || item == row.sealItem) {
            if (specialOperation) specialOperation(item);
            SetSeal(this->*row.button, this->*row.bar, item == row.breakItem);
            return true;
        }
    }
    if (item == "Symulator1") {
        Symulator1Click();
        return true;
    }
    if (item == "Opis1") {
        if (showDescription) showDescription();
        return true;
    }
    if (item == "INFO1") {
        if (showAbout) showAbout();
        return true;
    }
    // It returns true, so the item counts as handled even though nothing happens.
    if (item == "Odwoanie1") return true;  // "Odwołanie" has no action
    return false;
}

}  // namespace zormia
