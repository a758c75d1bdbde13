#pragma once
// Tells a second left press within the desktop's double-click time and distance of the first
// from an ordinary press. Both are measured as the desktop measures them: on the screen and by
// the window system's event times. Two double clicks never chain: the press after one starts
// afresh.

#include <cstdlib>

#include "platform/backend.h"

namespace rt {

class DoubleClickDetector {
public:
    bool is_second_press(const platform::Message& press, int max_interval, int max_distance) {
        const platform::Millis elapsed = press.event_time - time_;
        // An event time that went backwards (the window system's clock wrapped) is no double click.
        const bool second = armed_ && press.window == window_ && elapsed >= 0 && elapsed <= max_interval &&
                            std::abs(press.screen.x - screen_.x) <= max_distance &&
                            std::abs(press.screen.y - screen_.y) <= max_distance;
        armed_ = !second;
        window_ = press.window;
        time_ = press.event_time;
        screen_ = press.screen;
        return second;
    }

private:
    bool armed_ = false;
    platform::NativeWindow window_ = 0;
    platform::Millis time_ = 0;
    platform::Point screen_;
};

}  // namespace rt
