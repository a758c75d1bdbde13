// Loading windows from their descriptions, showing, closing and destroying them.

#include <algorithm>

#include "platform/runtime/loaded_window.h"
#include "platform/runtime/plain_control.h"
#include "platform/runtime/scoped_count.h"
#include "platform/runtime/runtime.h"

namespace rt {

// Gives an extension kit this window's number, native window, backend and picture room;
// raise_event forwards position and keys as the two event arguments, tagged with this window's
// number. It holds a reference to the runtime, so it must not outlive it.
class Runtime::WindowHostImpl final : public WindowHost {
public:
    WindowHostImpl(Runtime& runtime, WindowNumber number, platform::NativeWindow native)
        : runtime_(runtime), number_(number), native_(native) {}
    WindowNumber window_number() const override { return number_; }
    platform::NativeWindow native_window() const override { return native_; }
    platform::Backend& backend() override { return runtime_.backend_; }
    pictures::Room& pictures() override { return runtime_.pictures_; }
    void raise_event(ControlNumber control, std::int32_t event, std::int32_t position, std::int32_t keys) override {
        const std::int32_t arguments[] = {position, keys};
        runtime_.raise_event(number_, control, event, arguments);
    }

private:
    Runtime& runtime_;
    WindowNumber number_;
    platform::NativeWindow native_;
};

const WindowDescription* Runtime::find_description(WindowNumber window) const {
    for (const WindowDescription* d : descriptions_)
        if (d->number == window) return d;
    return nullptr;
}

// Linear scan; load_window keeps at most one window per number, so the first match is the only
// one.
LoadedWindow* Runtime::find_window(WindowNumber window) const {
    for (const auto& w : windows_)
        if (w->number() == window) return w.get();
    return nullptr;
}

LoadedWindow* Runtime::find_native(platform::NativeWindow native) const {
    for (const auto& w : windows_)
        if (w->native == native) return w.get();
    return nullptr;
}

bool Runtime::is_window_loaded(WindowNumber window) const { return find_window(window) != nullptr; }

// Example: a 1920 by 1080 screen and a 400 by 300 window give (760, 390); a window 2000 wide gives
// x = -40.
platform::Point Runtime::centred_place(int width, int height) {
    const platform::Size screen = backend_.primary_screen_size();
    // Integer division truncates toward zero, also for a screen smaller than the window.
    return {(screen.width - width) / 2, (screen.height - height) / 2};
}

LoadedWindow* Runtime::build_window(const WindowDescription& description, bool modal) {
    // No event reaches a handler while a window is being built.
    ScopedCount gate(gate_);
    // The gate stays raised for the whole build and is lowered again on every way out, including
    // the early nullptr return.
    auto window = std::make_unique<LoadedWindow>();
    window->description = &description;
    window->display_state = description.settings.display_state;

    Extension* kit = nullptr;
    platform::NativeWindowSpec spec;
    for (const ControlDescription& control : description.controls) {
        // The kit is the first extension, in extensions_ order, that provides the kind of any
        // control; once found it is never replaced.
        for (Extension* e : extensions_)
            if (!kit && e->provides(control.kind)) kit = e;
        // Only plain buttons and picture boxes become native controls in the spec; every other
        // kind gets no native control here.
        if (control.kind == ControlKind::plain_button || control.kind == ControlKind::plain_picture_box) {
            platform::NativeControlSpec native;
            native.kind = control.kind == ControlKind::plain_button ? platform::NativeControlKind::push_button
                                                                    : platform::NativeControlKind::picture_box;
            native.number = control.number;
            native.place = {control.left, control.top, control.width, control.height};
            native.text = control.text;
            native.picture = pictures_.take(control.picture, {control.width, control.height});
            spec.controls.push_back(std::move(native));
        }
    }
    spec.description_number = description.number;
    spec.layered = kit != nullptr;
    spec.title = description.title;
    platform::Point place{description.left, description.top};
    if (window->display_state == DisplayState::centred) place = centred_place(description.width, description.height);
    spec.outer = {place.x, place.y, description.width, description.height};
    spec.close_box = description.settings.control_box;
    // Minimise and maximise boxes appear only together with the control box.
    spec.minimise_box = description.settings.control_box && description.settings.minimise_box;
    spec.maximise_box = description.settings.control_box && description.settings.maximise_box;
    // A modal window belongs to the hidden owner, whatever its own settings say, and so gets no
    // task-bar entry of its own.
    spec.owned_by_hidden_owner = modal || !description.settings.show_in_taskbar;
    spec.esc_closes = description.settings.esc_closes;

    window->native = backend_.create_window(spec);
    // On refusal nothing is added to windows_, and the unique_ptr frees the half-built window.
    if (!window->native) return nullptr;
    if (kit) {
        // The host lives in the window, so the reference handed to kit->host stays valid as long
        // as the window does.
        window->host = std::make_unique<WindowHostImpl>(*this, description.number, window->native);
        window->kit = kit->host(*window->host, description);
    }
    LoadedWindow& loaded = *windows_.emplace_back(std::move(window));
    add_controls(loaded);
    // Ticks that fell due while the gate was raised, as when building took time, are discarded
    // rather than delivered in a burst afterwards.
    timers_.drop_due(backend_.now());
    return &loaded;
}

void Runtime::add_controls(LoadedWindow& window) {
    // Reserving first means the vector never reallocates in this loop, so each LoadedControl keeps
    // its address.
    window.controls.reserve(window.description->controls.size());
    for (const ControlDescription& d : window.description->controls) {
        LoadedControl& c = window.controls.emplace_back();
        c.description = &d;
        c.common = {d.left, d.top, d.width, d.height, 0, 1, 0, 0};
        if (d.kind == ControlKind::timer) {
            // A timer control gets no control object; it is armed with its described period, and a
            // period of 0 or less leaves it stopped.
            timers_.add(window.number(), d.number);
            timers_.set_period(window.number(), d.number, d.period, backend_.now());
        } else if (window.kit && std::any_of(extensions_.begin(), extensions_.end(),
                                             [&](Extension* e) { return e->provides(d.kind); })) {
            c.control = &window.kit->add_control(d);
        } else {
            // Every other control gets a PlainControl owned by the loaded control, with control
            // pointing into it.
            c.owned = std::make_unique<PlainControl>(d);
            c.control = c.owned.get();
        }
    }
}

void Runtime::show_for_first_time(LoadedWindow& window) {
    window.shown = true;
    // The kit is told before the native window is shown; centred and any other state show as
    // normal.
    if (window.kit) window.kit->window_showing();
    const auto command = window.display_state == DisplayState::minimised   ? platform::ShowCommand::minimised
                         : window.display_state == DisplayState::maximised ? platform::ShowCommand::maximised
                                                                           : platform::ShowCommand::normal;
    backend_.show_window(window.native, command);
}

bool Runtime::load_window(WindowNumber number, bool modal) {
    // No window loads once exiting_ is set, and a number already loaded returns true without a
    // second created event.
    const WindowDescription* description = exiting_ ? nullptr : find_description(number);
    if (!description) return false;
    if (find_window(number)) return true;  // each description has one window at a time
    if (!build_window(*description, modal)) return false;
    raise_event(number, description->own_control, number_of(WindowEvent::created), {});
    // Looked up again because the created handler may have closed the window, which destroys it.
    LoadedWindow* window = find_window(number);
    if (!window) return true;  // closed by its own creation handler
    if (description->settings.visible_when_loaded) show_for_first_time(*window);
    if (modal) {
        // Every other window is disabled under a fresh hold, and a nested loop then runs until
        // this window is no longer loaded, so load_window returns only after the modal window is
        // gone.
        window->modal_hold = disable_windows(number);
        run_until([&] { return !is_window_loaded(number); }, std::nullopt, false);
    }
    return true;
}

void Runtime::load_start_window(WindowNumber number) {
    if (!load_window(number, false)) report_error("载入启动窗口失败");
}

int Runtime::disable_windows(WindowNumber except) {
    // Hold numbers count up from 1, so 0 never names a hold and release_hold treats it as none. A
    // window can carry several holds at once from nested modal windows.
    const int hold = ++last_hold_;
    for (const auto& w : windows_) {
        if (w->number() == except) continue;
        if (w->enabled()) backend_.set_window_enabled(w->native, false);
        w->disabled_by.push_back(hold);
    }
    return hold;
}

void Runtime::release_hold(int hold) {
    if (hold == 0) return;
    // Only windows that carried this hold are touched, and the backend is told to enable one only
    // when it then reports enabled.
    for (const auto& w : windows_) {
        // A window loaded after the hold began never had it.
        if (std::erase(w->disabled_by, hold) > 0 && w->enabled()) backend_.set_window_enabled(w->native, true);
    }
}

void Runtime::close_window(WindowNumber number) {
    LoadedWindow* window = find_window(number);
    if (!window) return;
    // No closing handler is ever bound, so nothing keeps the window open.
    release_hold(window->modal_hold);
    destroy_window(number);
}

void Runtime::destroy_window(WindowNumber number) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->number() == number; });
    if (it == windows_.end()) return;
    // The window is moved out and erased first, then its timers, move state and held messages are
    // dropped and the native window destroyed; the object itself goes to retired_ rather than
    // being freed here.
    std::unique_ptr<LoadedWindow> window = std::move(*it);
    windows_.erase(it);
    timers_.remove_window(number);
    std::erase(moving_, window->native);
    std::erase_if(held_for_move_, [&](const platform::Message& m) { return m.window == window->native; });
    backend_.destroy_window(window->native);
    retired_.push_back(std::move(window));
    // The quit rule: the last loaded window gone ends the program, but only once the message loop
    // has been entered, so closing a window during start-up never ends it.
    if (windows_.empty() && loop_entered_ && !exiting_) {
        // The quit message carries result 0 and goes to the runtime's own queue.
        platform::Message quit;
        quit.result = 0;
        queue_.push_back(Posted{Posted::What::quit, std::move(quit)});
    }
}

// Each call removes the last window, so the loop ends; if the message loop was entered and
// exiting_ is not set, removing the final window posts one quit.
void Runtime::destroy_all_windows() {
    while (!windows_.empty()) destroy_window(windows_.back()->number());
}

}  // namespace rt
