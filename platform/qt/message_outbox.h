#pragma once
// Native event handlers never call into the run time: they only leave messages here, stamped
// with the backend's clock, and wait()/poll() hand them over. That keeps every handler of the
// program inside the run time's own loops, whatever Qt is doing when the event arrives.

#include <chrono>
#include <vector>

#include "platform/backend.h"

namespace qtb {

class MessageOutbox {
public:
    // Milliseconds since the outbox was made, on a monotonic clock.
    platform::Millis now() const;
    // The moment at which now() turns `t`.
    std::chrono::steady_clock::time_point moment_of(platform::Millis t) const {
        return start_ + std::chrono::milliseconds(t);
    }

    void post(platform::Message message);
    bool empty() const { return pending_.empty(); }

    // Hands messages over in arrival order, up to and including the first left press (see the
    // definition for why). Messages posted while the sink works wait for the next call.
    void hand_over(platform::MessageSink& sink);

    // Removes pointer messages of `window` that have not been handed over yet. A window move
    // takes the pointer input that follows its press, just as the system's move loop would.
    void drop_pointer_input(platform::NativeWindow window);

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::vector<platform::Message> pending_;
};

}  // namespace qtb
