/*
 * Keeps the timers in a vector whose index is the TimerId, each with its next due time.
 * advanceTo() repeatedly picks the earliest due enabled timer, with ties going to the lower rank,
 * and sets the time to that tick before running its handler. setEnabled() starts a timer one
 * interval after startTime(). Each change of enabling and each tick calls the schedule listener.
 */
#include "desk/timer_service.h"

#include <algorithm>
#include <limits>

namespace zormia {

TimerService::TimerId TimerService::create(std::string name, std::int64_t intervalMs, int rank,
                                           Handler onTick) {
    timers_.push_back(Timer{std::move(name), intervalMs, rank, std::move(onTick)});
    return static_cast<TimerId>(timers_.size() - 1);
}

void TimerService::setEnabled(TimerId id, bool enabled) {
    Timer& timer = timers_[id];
    if (timer.enabled == enabled) return;  // a running timer keeps its phase
    timer.enabled = enabled;
    // Enabled at clock 1200 with interval 1000, the first tick falls at 2200.
    if (enabled) timer.due = startTime() + timer.interval;
    notify();
}

std::int64_t TimerService::startTime() const {
    // Inside a handler the tick's own time counts, so a timer enabled there keeps in step with the
    // tick.
    if (ticking_ || !clock_) return now_;
    return std::max(now_, clock_());
}

std::optional<std::int64_t> TimerService::nextDue() const {
    std::optional<std::int64_t> next;
    for (const Timer& timer : timers_) {
        if (timer.enabled && (!next || timer.due < *next)) next = timer.due;
    }
    return next;
}

void TimerService::advanceTo(std::int64_t t) {
    for (;;) {
        Timer* first = nullptr;
        for (Timer& timer : timers_) {
            if (!timer.enabled || timer.due > t) continue;
            if (!first || timer.due < first->due ||
                (timer.due == first->due && timer.rank < first->rank)) {
                first = &timer;
            }
        }
        if (!first) break;
        now_ = first->due;
        // Moved on before the handler runs. With due 1000, interval 500 and advanceTo(2100), ticks
        // come at 1000, 1500 and 2000, leaving due 2500.
        first->due += first->interval;
        // The handler may enable or disable timers (its own included); it must
        // not create new ones, so `first` stays valid until here.
        ticking_ = true;
        if (first->onTick) first->onTick();
        ticking_ = false;
        if (tickListener_) tickListener_(static_cast<TimerId>(first - timers_.data()));
        notify();
    }
    // A t behind the last tick leaves the time unchanged.
    if (t > now_) now_ = t;
}

}  // namespace zormia
