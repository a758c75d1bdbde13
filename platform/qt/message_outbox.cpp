#include "platform/qt/message_outbox.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qtb {

void MessageOutbox::post(platform::Message message) {
    message.time = now();
    pending_.push_back(std::move(message));
}

void MessageOutbox::hand_over(platform::MessageSink& sink) {
    // A batch ends with a left press. Whether the press starts a window move, which takes the
    // pointer input after it, is known only once the run time has dispatched it; until then the
    // release and motion that followed it stay here, where begin_window_move can still drop them.
    auto end = std::find_if(pending_.begin(), pending_.end(),
                            [](const platform::Message& m) { return m.kind == platform::MessageKind::left_pressed; });
    if (end != pending_.end()) ++end;
    std::vector<platform::Message> batch(std::make_move_iterator(pending_.begin()), std::make_move_iterator(end));
    pending_.erase(pending_.begin(), end);
    for (platform::Message& message : batch) sink.post(std::move(message));
}

namespace {
bool is_pointer_input(platform::MessageKind kind) {
    using platform::MessageKind;
    switch (kind) {
        case MessageKind::pointer_moved:
        case MessageKind::left_pressed:
        case MessageKind::left_released:
        case MessageKind::right_pressed:
        case MessageKind::right_released:
        case MessageKind::wheel:
        case MessageKind::pointer_left_window:
            return true;
        default:
            return false;
    }
}
}  // namespace

void MessageOutbox::drop_pointer_input(platform::NativeWindow window) {
    std::erase_if(pending_, [window](const platform::Message& m) { return m.window == window && is_pointer_input(m.kind); });
}

}  // namespace qtb
