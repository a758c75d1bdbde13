/*
 * Keeps one timer record per window and control in a vector and schedules ticks on a millisecond
 * clock. add registers a stopped timer, set_period arms or stops it, next_due gives the deadline
 * to wait for, take_due hands out one tick at a time and reschedules its timer, and drop_due
 * discards every overdue tick at once.
 */
#include "platform/runtime/timers.h"

#include <algorithm>

namespace rt {

void TimerSet::add(WindowNumber window, ControlNumber control) {
    // Adding a pair already present does nothing; a new timer starts with period 0, so it stays
    // stopped until set_period arms it.
    if (!find(window, control)) timers_.push_back(Timer{window, control});
}

void TimerSet::remove_window(WindowNumber window) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
}

TimerSet::Timer* TimerSet::find(WindowNumber window, ControlNumber control) {
    for (auto& t : timers_)
        if (t.window == window && t.control == control) return &t;
    return nullptr;
}

const TimerSet::Timer* TimerSet::find(WindowNumber window, ControlNumber control) const {
    return const_cast<TimerSet*>(this)->find(window, control);
}

void TimerSet::set_period(WindowNumber window, ControlNumber control, std::int32_t period, platform::Millis now) {
    Timer* timer = find(window, control);
    if (!timer) return;
    period = std::max(period, 0);
    // Returning here, before due is touched, keeps a running count's phase.
    if (period == timer->period) return;
    timer->period = period;
    timer->due = now + period;
}

std::int32_t TimerSet::period(WindowNumber window, ControlNumber control) const {
    const Timer* timer = find(window, control);
    return timer ? timer->period : 0;
}

std::optional<platform::Millis> TimerSet::next_due() const {
    std::optional<platform::Millis> earliest;
    for (const auto& t : timers_)
        if (t.period > 0 && (!earliest || t.due < *earliest)) earliest = t.due;
    return earliest;
}

void TimerSet::skip_missed(Timer& timer, platform::Millis now) {
    if (timer.due > now) return;
    // Callers pass only timers with a positive period. Example: due 100, period 30, now 165 gives
    // missed = 65/30 + 1 = 3 and due 190, the first time after now.
    const platform::Millis missed = (now - timer.due) / timer.period + 1;
    timer.due += missed * timer.period;
}

std::optional<TimerSet::Tick> TimerSet::take_due(platform::Millis now) {
    Timer* earliest = nullptr;
    for (auto& t : timers_)
        if (t.period > 0 && t.due <= now && (!earliest || t.due < earliest->due)) earliest = &t;
    if (!earliest) return std::nullopt;
    skip_missed(*earliest, now);
    return Tick{earliest->window, earliest->control};
}

void TimerSet::drop_due(platform::Millis now) {
    for (auto& t : timers_)
        if (t.period > 0) skip_missed(t, now);
}

}  // namespace rt
