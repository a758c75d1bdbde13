#pragma once
// Native event handlers never call into the run time: they only leave messages here, stamped
// with the backend's clock, and wait()/poll() hand them over. That keeps every handler of the
// program inside the run time's own loops, whatever Qt is doing when the event arrives.

#include <vector>

#include "platform/backend.h"
#include "platform/qt/backend_clock.h"

namespace qtb {

class MessageOutbox {
public:
    // The clock messages are stamped with, started when the outbox was made.
    const BackendClock& clock() const { return clock_; }
    platform::Millis now() const { return clock_.now(); }

    void post(platform::Message message);
    bool empty() const { return pending_.empty(); }

    // Hands messages over in arrival order, up to and including the first left press (see the
    // definition for why). Messages posted while the sink works wait for the next call.
    void hand_over(platform::MessageSink& sink);

    // Removes pointer messages of `window` that have not been handed over yet. A window move
    // takes the pointer input that follows its press, just as the system's move loop would.
    void drop_pointer_input(platform::NativeWindow window);

private:
    BackendClock clock_;
    std::vector<platform::Message> pending_;
};

}  // namespace qtb
