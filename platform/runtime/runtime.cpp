// Construction, the one loop and event dispatch.

#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

#include "platform/runtime/loaded_window.h"
#include "platform/runtime/scoped_count.h"

namespace rt {

namespace {
Runtime* g_current = nullptr;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

Runtime::Runtime(platform::Backend& backend, std::span<const WindowDescription* const> descriptions,
                 std::span<Extension* const> extensions, std::span<const unsigned char> builtin_data)
    : backend_(backend),
      descriptions_(descriptions.begin(), descriptions.end()),
      extensions_(extensions.begin(), extensions.end()),
      builtin_(builtin_data),
      pictures_(builtin_data) {
    assert(!g_current && "only one run time may exist at a time; a test probably leaked one");
    g_current = this;
}

Runtime::~Runtime() {
    // Windows go before the run time: their controls free their byte sets through it.
    windows_.clear();
    retired_.clear();
    g_current = nullptr;
}

Runtime& Runtime::current() {
    assert(g_current && "no run time: construct rt::Runtime before calling run-time operations");
    return *g_current;
}

Runtime* Runtime::current_or_null() { return g_current; }

int Runtime::run(std::int32_t (*start_routine)()) {
    try {
        start_routine();
        // The start routine has returned: the orderly exit, with the code the quit message carried.
        prepare_exit();
        end_process(quit_code_);
    } catch (const platform::ProcessEnded& ended) {
        return ended.code;
    }
}

void Runtime::post(platform::Message message) {
    queue_.push_back(Posted{Posted::What::native, std::move(message)});
}

void Runtime::run_until(const std::function<bool()>& done, std::optional<platform::Millis> deadline,
                        bool takes_quit) {
    for (;;) {
        if (dispatch_depth_ == 0) retired_.clear();
        const bool quit_next = !dispatch_pass(takes_quit);
        if (done()) return;
        std::optional<platform::Millis> wake = deadline;
        if (!quit_next) {
            if (auto due = timers_.next_due()) wake = wake ? std::min(*wake, *due) : *due;
        }
        if (wake && *wake <= backend_.now()) continue;
        backend_.wait(wake, *this);
    }
}

bool Runtime::dispatch_pass(bool takes_quit) {
    backend_.poll(*this);
    for (;;) {
        if (quit_taken_) return true;
        if (!queue_.empty()) {
            if (queue_.front().what == Posted::What::quit) {
                if (!takes_quit) return false;
                quit_code_ = queue_.front().message.result;
                quit_taken_ = true;
                queue_.pop_front();
                return true;
            }
            Posted posted = std::move(queue_.front());
            queue_.pop_front();
            dispatch(posted);
            continue;
        }
        if (auto tick = timers_.take_due(backend_.now())) {
            raise_event(tick->window, tick->control, number_of(TimerEvent::tick), {});
            continue;
        }
        return true;
    }
}

void Runtime::dispatch(Posted& posted) {
    ScopedCount depth(dispatch_depth_);
    platform::Message& message = posted.message;
    if (posted.what == Posted::What::move_request) {
        run_window_move(static_cast<WindowNumber>(message.control), platform::Point{message.x, message.y});
        return;
    }
    switch (message.kind) {
        case platform::MessageKind::box_dismissed:
            if (auto box = open_boxes_.find(message.box); box != open_boxes_.end() && !box->second.result) {
                box->second.result = message.result;
                // The box has left the screen: the windows it disabled take input again now,
                // although its call returns only when control comes back to its loop.
                release_hold(std::exchange(box->second.hold, 0));
            }
            return;
        case platform::MessageKind::move_ended:
            end_move(message.window);
            return;
        case platform::MessageKind::task:
            if (gate_ == 0 && message.task) message.task();
            return;
        default:
            break;
    }
    LoadedWindow* window = find_native(message.window);
    // A disabled window takes no input, and nothing reaches the program while the gate is closed.
    if (!window || !window->enabled() || gate_ > 0) return;
    if (std::find(moving_.begin(), moving_.end(), message.window) != moving_.end()) {
        // The pointer belongs to the move. A close (the fallback mover, or a window manager that
        // leaves the keyboard to the program during its move) is kept for the move's end.
        if (message.kind == platform::MessageKind::close_requested) held_for_move_.push_back(std::move(message));
        return;
    }
    dispatch_to_window(*window, message);
}

void Runtime::dispatch_to_window(LoadedWindow& window, platform::Message& message) {
    const WindowNumber number = window.number();
    switch (message.kind) {
        case platform::MessageKind::close_requested:
            close_window(number);
            return;
        case platform::MessageKind::control_clicked:
            raise_event(number, message.control, number_of(ButtonEvent::clicked), {});
            return;
        case platform::MessageKind::control_pressed: {
            const std::int32_t arguments[] = {message.x, message.y, message.modifiers};
            raise_event(number, message.control, number_of(PictureBoxEvent::left_pressed), arguments);
            return;
        }
        case platform::MessageKind::left_pressed:
            if (double_clicks_.is_second_press(message, backend_.double_click_time(),
                                               backend_.double_click_distance())) {
                message.kind = platform::MessageKind::left_double_clicked;
            } else if (window.description->settings.drag_anywhere) {
                // Every ordinary press on a drag-anywhere window also asks for a window move. The
                // press itself is handled first; the request then goes ahead of any input that
                // came after the press, as posted messages go ahead of input, so that the move
                // takes the press's release even when it arrived together with the press.
                platform::Message request;
                request.control = number;
                request.x = message.x;
                request.y = message.y;
                queue_.push_front(Posted{Posted::What::move_request, std::move(request)});
            }
            break;
        default:
            break;
    }
    if (window.kit) window.kit->handle_input(message);
}

void Runtime::run_window_move(WindowNumber number, platform::Point press) {
    LoadedWindow* window = find_window(number);
    // A window disabled since the press (a message box opened by the press's handler) or no
    // longer on the screen (minimised by it) is not moved: it would never hear that the button
    // came up.
    if (!window || !window->enabled()) return;
    const platform::NativeWindow native = window->native;
    if (backend_.show_state(native) != platform::ShowState::normal) return;
    moving_.push_back(native);
    backend_.begin_window_move(native, press);
    run_until(
        [&] {
            return std::find(moving_.begin(), moving_.end(), native) == moving_.end() || !is_window_loaded(number);
        },
        std::nullopt, false);
    end_move(native);
}

void Runtime::end_move(platform::NativeWindow native) {
    std::erase(moving_, native);
    // What the move held back goes ahead of everything that came after the move's end.
    const auto held = std::stable_partition(held_for_move_.begin(), held_for_move_.end(),
                                            [&](const platform::Message& m) { return m.window != native; });
    for (auto it = held_for_move_.end(); it != held;) {
        --it;
        queue_.push_front(Posted{Posted::What::native, std::move(*it)});
    }
    held_for_move_.erase(held, held_for_move_.end());
}

void Runtime::raise_event(WindowNumber window_number, ControlNumber control, std::int32_t event,
                          std::span<const std::int32_t> arguments) {
    if (gate_ > 0) return;
    LoadedWindow* window = find_window(window_number);
    if (!window) return;
    std::span<const Binding> bindings;
    if (control == window->description->own_control) {
        bindings = window->description->bindings;
    } else if (LoadedControl* loaded = window->find(control)) {
        bindings = loaded->description->bindings;
    }
    const auto binding = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.event == event; });
    if (binding == bindings.end()) return;
    int& active = active_handlers_[&*binding];
    if (active >= kMaxHandlerNesting) return;
    ScopedCount run(active);
    ScopedCount depth(dispatch_depth_);
    auto argument = [&](std::size_t i) { return i < arguments.size() ? arguments[i] : 0; };
    std::visit(Overloaded{[](Handler0 h) { h(); }, [&](Handler2 h) { h(argument(0), argument(1)); },
                          [&](Handler3 h) { h(argument(0), argument(1), argument(2)); }},
               binding->handler);
}

void Runtime::delay(std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    const platform::Millis start = backend_.now();
    // Elapsed time is a difference from the start, so the clock's origin never matters.
    run_until([&] { return backend_.now() - start >= milliseconds; }, start + milliseconds, false);
}

void Runtime::run_message_loop() {
    loop_entered_ = true;
    if (windows_.empty()) return;
    run_until([&] { return quit_taken_; }, std::nullopt, true);
}

void Runtime::open_web_page(const char* address) {
    // The program tests nothing: a desktop that cannot open the address shows its own complaint.
    if (address) backend_.open_url(address);
}

void* Runtime::allocate(std::size_t size) {
    void* block = (allocation_fails_ && allocation_fails_(size)) ? nullptr : std::malloc(size == 0 ? 1 : size);
    if (!block) {
        report_error("分配 " + std::to_string(size) + " 字节内存失败!");
    }
    return block;
}

bool Runtime::is_builtin(const void* block) const {
    const auto* p = static_cast<const unsigned char*>(block);
    return !builtin_.empty() && p >= builtin_.data() && p < builtin_.data() + builtin_.size();
}

void Runtime::release(const void* block) {
    if (!block || is_builtin(block)) return;
    std::free(const_cast<void*>(block));
}

}  // namespace rt
