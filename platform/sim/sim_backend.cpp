/*
 * Stands in for the desktop backend on a virtual clock: scripted messages sit in a time-ordered
 * multimap, wait moves the clock to the next entry or deadline, and deliver filters each message
 * by its target window's state, a window move in progress and the transparency of layered surfaces
 * before posting it. Backend calls record what the program did into SimWindow and SimBox entries,
 * which remain after destruction so tests can inspect them. Script entries name windows by
 * description number and resolve to the latest native window at delivery time.
 */
#include "platform/sim/sim_backend.h"

#include <algorithm>

namespace sim {

using platform::Message;
using platform::MessageKind;

SimBackend::SimBackend() = default;

void SimBackend::at(Millis time, std::uint32_t window, Message message) {
    // Entries with equal times stay in insertion order, so same-time messages arrive as scripted.
    script_.emplace(time, Scripted{time, window, std::move(message)});
}

// Tasks use window 0; deliver posts them before any window lookup, so they are never dropped.
void SimBackend::run_at(Millis time, std::function<void()> task) {
    Message m;
    m.kind = MessageKind::task;
    m.task = std::move(task);
    at(time, 0, std::move(m));
}

namespace {
Message pointer(MessageKind kind, int x, int y, int buttons = 0) {
    Message m;
    m.kind = kind;
    m.x = x;
    m.y = y;
    m.buttons = buttons;
    return m;
}
}  // namespace

void SimBackend::pointer_to(Millis time, std::uint32_t window, int x, int y) {
    at(time, window, pointer(MessageKind::pointer_moved, x, y));
}
void SimBackend::press(Millis time, std::uint32_t window, int x, int y) {
    at(time, window, pointer(MessageKind::left_pressed, x, y, 1));
}
void SimBackend::release(Millis time, std::uint32_t window, int x, int y) {
    at(time, window, pointer(MessageKind::left_released, x, y));
}
void SimBackend::leave(Millis time, std::uint32_t window) {
    at(time, window, pointer(MessageKind::pointer_left_window, 0, 0));
}
void SimBackend::close(Millis time, std::uint32_t window) {
    Message m;
    m.kind = MessageKind::close_requested;
    at(time, window, std::move(m));
}
void SimBackend::key(Millis time, std::uint32_t window, int key, int modifiers) {
    Message m;
    m.kind = MessageKind::key;
    m.key = key;
    m.modifiers = modifiers;
    at(time, window, std::move(m));
}
void SimBackend::click_control(Millis time, std::uint32_t window, std::uint32_t control) {
    Message m;
    m.kind = MessageKind::control_clicked;
    m.control = control;
    at(time, window, std::move(m));
}
void SimBackend::press_control(Millis time, std::uint32_t window, std::uint32_t control, int x, int y, int modifiers) {
    Message m = pointer(MessageKind::control_pressed, x, y, 1);
    m.control = control;
    m.modifiers = modifiers;
    at(time, window, std::move(m));
}
void SimBackend::dismiss_box(Millis time, int result) {
    Message m;
    m.kind = MessageKind::box_dismissed;
    m.result = result;
    at(time, 0, std::move(m));
}

const SimWindow* SimBackend::window(std::uint32_t description_number) const {
    // Native handles rise with each creation and the map is ordered by handle, so the last match
    // is the most recently created window, possibly a destroyed one.
    const SimWindow* latest = nullptr;
    for (const auto& [native, w] : windows_)
        if (w.spec.description_number == description_number) latest = &w;
    return latest;
}

const SimWindow* SimBackend::window_at(platform::NativeWindow native) const {
    auto it = windows_.find(native);
    return it == windows_.end() ? nullptr : &it->second;
}

// Only live windows are restored, and only their recorded state changes; no message is posted.
void SimBackend::restore_window(std::uint32_t description_number) {
    for (auto& [native, w] : windows_)
        if (w.spec.description_number == description_number && !w.destroyed) w.state = platform::ShowState::normal;
}

// windows_.at throws std::out_of_range for an unknown handle.
SimWindow& SimBackend::live(platform::NativeWindow window) { return windows_.at(window); }

void SimBackend::wait(std::optional<Millis> deadline, platform::MessageSink& sink) {
    // Desktop notices queued in pending_ go out first, without moving the clock.
    if (!pending_.empty()) {
        deliver_due(sink);
        return;
    }
    if (now_ > time_limit_)
        throw SimulationStalled("the program is still running at the virtual time limit (" +
                                std::to_string(time_limit_) + " ms)");
    // Example: now 100, deadline 250 and the next entry at 300 move the clock to 250 and return
    // with nothing, leaving timers to the caller; a later wait with deadline 400 moves it to 300
    // and delivers. The clock never runs backwards.
    if (!script_.empty() && (!deadline || script_.begin()->first <= *deadline)) {
        now_ = std::max(now_, script_.begin()->first);
    } else if (deadline) {
        now_ = std::max(now_, *deadline);
        return;
    } else {
        throw SimulationStalled("the program waits for an event and the script has none left (virtual time " +
                                std::to_string(now_) + " ms)");
    }
    deliver_due(sink);
}

void SimBackend::poll(platform::MessageSink& sink) { deliver_due(sink); }

void SimBackend::deliver_due(platform::MessageSink& sink) {
    for (platform::Message& m : pending_) sink.post(std::move(m));
    pending_.clear();
    // Every entry due by now_, including ones overtaken by advance or build time, goes out in this
    // one batch, each stamped with now_ rather than its scripted time; each entry is erased before
    // it is delivered.
    while (!script_.empty() && script_.begin()->first <= now_) {
        Scripted scripted = std::move(script_.begin()->second);
        script_.erase(script_.begin());
        deliver(scripted, sink);
    }
}

bool SimBackend::takes_pointer(const SimWindow& window, int x, int y) const {
    // Like the desktop's input shape: where a layered window is fully transparent, the pointer
    // reaches whatever lies behind it.
    if (!window.spec.layered || window.surface.empty()) return true;
    // Points outside the presented surface pass through; inside, the top byte of the pixel
    // decides, so 0x00FFFFFF lets the pointer through.
    if (x < 0 || y < 0 || x >= window.surface_width || y >= window.surface_height) return false;
    return (window.pixel(x, y) >> 24) != 0;
}

void SimBackend::deliver(Scripted& scripted, platform::MessageSink& sink) {
    Message& m = scripted.message;
    m.time = now_;
    if (m.kind == MessageKind::task) {
        sink.post(std::move(m));
        return;
    }
    if (m.kind == MessageKind::box_dismissed) {
        // A dismissal goes to the newest box not yet dismissed and ignores the scripted window;
        // with none open it is dropped.
        for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box) {
            if (box->dismissed_at) continue;
            box->dismissed_at = now_;
            m.box = box->id;
            sink.post(std::move(m));
            return;
        }
        return;
    }
    const SimWindow* target = window(scripted.window);
    // Nobody can point at, press on or type into a window that is not on the screen.
    if (!target || target->destroyed || target->state == platform::ShowState::hidden) return;
    // A minimised window can still be closed from its task-bar entry, but not pointed at.
    if (target->state == platform::ShowState::minimised && m.kind != MessageKind::close_requested) return;
    platform::NativeWindow native = 0;
    // The native handle is found by matching the address of the target record.
    for (const auto& [n, w] : windows_)
        if (&w == target) native = n;
    m.window = native;
    // The simulated desktop's own idea of the screen: the window's place plus the window point,
    // and its event times are the virtual clock's.
    const platform::Point at = target->position;
    // Example: a window at (100, 50) and a point (10, 20) give screen (110, 70).
    m.screen = {at.x + m.x, at.y + m.y};
    m.event_time = now_;

    const bool is_pointer = m.kind == MessageKind::pointer_moved || m.kind == MessageKind::left_pressed ||
                            m.kind == MessageKind::left_released || m.kind == MessageKind::right_pressed ||
                            m.kind == MessageKind::right_released || m.kind == MessageKind::wheel;
    // The button state is tracked before the move check, so a press or release swallowed by a move
    // still counts.
    if (m.kind == MessageKind::left_pressed) left_down_ = true;
    if (m.kind == MessageKind::left_released) left_down_ = false;
    if (move_ && move_->window == native && is_pointer) {
        // A window move takes the pointer until the button comes up, and its release with it.
        SimWindow& w = live(native);
        if (m.kind == MessageKind::pointer_moved) {
            // The window shifts by the step from the last pointer point. Example: press at (10,
            // 10) then a move to (15, 12) shifts it by (5, 2) and makes (15, 12) the new
            // reference.
            w.position.x += m.x - move_->press.x;
            w.position.y += m.y - move_->press.y;
            move_->press = {m.x, m.y};
        } else if (m.kind == MessageKind::left_released) {
            move_.reset();
            Message ended;
            ended.kind = MessageKind::move_ended;
            ended.window = native;
            ended.time = now_;
            sink.post(std::move(ended));
        }
        // Every other pointer message for the moving window is swallowed; pointer messages for
        // other windows and non-pointer messages pass on.
        return;
    }
    if (is_pointer && !takes_pointer(*target, m.x, m.y)) {
        // A transparent point is counted and replaced by a pointer_left_window notice; the
        // original message is not delivered.
        ++passed_through_;
        Message left;
        left.kind = MessageKind::pointer_left_window;
        left.window = native;
        left.time = now_;
        sink.post(std::move(left));
        return;
    }
    sink.post(std::move(m));
}

platform::NativeWindow SimBackend::create_window(const platform::NativeWindowSpec& spec) {
    // Build time is charged even for a refused window, and a refusal returns handle 0.
    now_ += build_time_;
    if (std::find(refused_.begin(), refused_.end(), spec.description_number) != refused_.end()) return 0;
    // Handles start at 1 and are never reused; a new record starts hidden.
    const platform::NativeWindow native = next_window_++;
    SimWindow& w = windows_[native];
    w.spec = spec;
    w.position = {spec.outer.left, spec.outer.top};
    return native;
}

void SimBackend::destroy_window(platform::NativeWindow window) {
    // The record stays in windows_, marked destroyed and hidden with its destruction time, and a
    // move of this window is cancelled.
    SimWindow& w = live(window);
    w.destroyed = true;
    w.state = platform::ShowState::hidden;
    w.destroyed_at = now_;
    if (move_ && move_->window == window) move_.reset();
}

void SimBackend::show_window(platform::NativeWindow window, platform::ShowCommand command) {
    SimWindow& w = live(window);
    switch (command) {
        case platform::ShowCommand::normal:
        case platform::ShowCommand::restore: w.state = platform::ShowState::normal; break;
        case platform::ShowCommand::minimised: w.state = platform::ShowState::minimised; break;
        case platform::ShowCommand::maximised: w.state = platform::ShowState::maximised; break;
    }
    // Only the first show records its time and resulting state.
    if (!w.first_shown_at) {
        w.first_shown_at = now_;
        w.first_show_state = w.state;
    }
}

platform::ShowState SimBackend::show_state(platform::NativeWindow window) { return live(window).state; }
void SimBackend::move_window(platform::NativeWindow window, platform::Point top_left) { live(window).position = top_left; }
platform::Point SimBackend::window_position(platform::NativeWindow window) { return live(window).position; }
void SimBackend::set_window_enabled(platform::NativeWindow window, bool enabled) { live(window).enabled = enabled; }

void SimBackend::present(platform::NativeWindow window, const platform::SurfaceView& surface, const platform::Rect&) {
    SimWindow& w = live(window);
    w.surface_width = surface.width;
    w.surface_height = surface.height;
    // Rows are copied one by one because the source stride may exceed the width; the dirty
    // rectangle is ignored and the whole surface kept.
    w.surface.resize(static_cast<std::size_t>(surface.width * surface.height));
    for (int y = 0; y < surface.height; ++y)
        std::copy_n(surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride, surface.width,
                    w.surface.begin() + static_cast<std::ptrdiff_t>(y) * surface.width);
    ++w.presents;
}

void SimBackend::begin_window_move(platform::NativeWindow window, platform::Point press) {
    ++live(window).moves_started;
    if (!left_down_) {
        // The button came up before the move began: the move ends at once.
        platform::Message ended;
        ended.kind = MessageKind::move_ended;
        ended.window = window;
        ended.time = now_;
        // The notice goes to pending_, so the next wait or poll delivers it before any script
        // entry.
        pending_.push_back(std::move(ended));
        return;
    }
    move_ = Move{window, press};
}

int SimBackend::show_message_box(const platform::MessageBoxSpec& spec) {
    SimBox box;
    // Ids count from 1 in show order; the call returns at once, and the box stays open until a
    // scripted dismissal reaches it.
    box.id = static_cast<int>(boxes_.size()) + 1;
    box.spec = spec;
    box.shown_at = now_;
    boxes_.push_back(box);
    return box.id;
}

bool SimBackend::open_url(const std::string& address) {
    // The address is only recorded, and success is reported.
    opened_.push_back(address);
    return true;
}

void SimBackend::end_process(int code) {
    // The code is recorded and ProcessEnded thrown, so the caller unwinds instead of the process
    // exiting.
    exit_code_ = code;
    throw platform::ProcessEnded{code};
}

}  // namespace sim
