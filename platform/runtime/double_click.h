#pragma once
// Tells a second left press within the desktop's double-click time and distance of the first
// from an ordinary press. Two double clicks never chain: the press after one starts afresh.

#include <cstdint>
#include <cstdlib>

#include "platform/backend.h"

namespace rt {

class DoubleClickDetector {
public:
    bool is_second_press(platform::NativeWindow window, platform::Millis time, int x, int y, int max_interval,
                         int max_distance) {
        const bool second = armed_ && window == window_ && time - time_ <= max_interval &&
                            std::abs(x - x_) <= max_distance && std::abs(y - y_) <= max_distance;
        armed_ = !second;
        window_ = window;
        time_ = time;
        x_ = x;
        y_ = y;
        return second;
    }

private:
    bool armed_ = false;
    platform::NativeWindow window_ = 0;
    platform::Millis time_ = 0;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace rt
