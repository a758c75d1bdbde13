#pragma once
// How long to arm the timer that ends a wait for a deadline, where no alarm could be had.

#include "platform/backend.h"

namespace qtb {

// Linux lets poll() and its kin wake up late by a share of their timeout (0.1%, or 0.5% in a
// niced process), so a three-second wait armed for its whole length ends about 3 ms late, and a
// carousel stepping every three seconds drifts by that much a step. A wait longer than a short
// one is therefore armed to end early, by more than either share, and the rest is waited out in
// a short pass of its own, whose lateness is a few microseconds. Never zero for a positive wait:
// every pass blocks.
inline platform::Millis wake_up_interval(platform::Millis left) {
    constexpr platform::Millis kShortWait = 20;
    return left > kShortWait ? left - (left / 128 + 1) : left;
}

}  // namespace qtb
