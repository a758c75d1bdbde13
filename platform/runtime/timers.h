#pragma once
// Timer controls: a period in milliseconds and the time the next tick falls due.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/runtime/value.h"

namespace rt {

class TimerSet {
public:
    struct Tick {
        WindowNumber window;
        ControlNumber control;
    };

    void add(WindowNumber window, ControlNumber control);
    void remove_window(WindowNumber window);

    // The period rules: a negative period counts as 0; the period in force changes nothing and a
    // running count goes on; any other period restarts the count from `now`, and 0 stops it.
    void set_period(WindowNumber window, ControlNumber control, std::int32_t period, platform::Millis now);
    std::int32_t period(WindowNumber window, ControlNumber control) const;

    std::optional<platform::Millis> next_due() const;
    // The earliest timer due at `now`, rescheduled one period on; missed periods merge into one tick.
    std::optional<Tick> take_due(platform::Millis now);
    // Ticks that fell due while no event could reach a handler are lost, not delayed.
    void drop_due(platform::Millis now);

private:
    struct Timer {
        WindowNumber window;
        ControlNumber control;
        std::int32_t period = 0;
        platform::Millis due = 0;
    };
    Timer* find(WindowNumber window, ControlNumber control);
    const Timer* find(WindowNumber window, ControlNumber control) const;
    static void skip_missed(Timer& timer, platform::Millis now);

    std::vector<Timer> timers_;
};

}  // namespace rt
