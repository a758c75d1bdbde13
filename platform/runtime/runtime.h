#pragma once
// The run time: owns time and events. It builds windows from their descriptions, dispatches
// events to the program's handlers through nested loops, keeps the controls' properties and
// carries out every way the program ends. It never touches the desktop itself: the backend does.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/runtime/control.h"
#include "platform/runtime/description.h"
#include "platform/runtime/double_click.h"
#include "platform/runtime/timers.h"
#include "platform/runtime/value.h"

namespace rt {

struct LoadedWindow;

class Runtime final : public platform::MessageSink {
public:
    // A tick that would run its handler deeper than this, because earlier runs of the same
    // handler are still suspended in their waits, is dropped so that nesting cannot exhaust the
    // stack.
    static constexpr int kMaxHandlerNesting = 8;

    Runtime(platform::Backend& backend, std::span<const WindowDescription* const> descriptions,
            std::span<Extension* const> extensions, std::span<const unsigned char> builtin_data = {});
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* current_or_null();

    // Runs the start routine, then the orderly exit, and returns the process's exit code (also
    // when the program ends through exit_program or the error report).
    int run(std::int32_t (*start_routine)());

    // The operations of operations.h.
    void startup();
    Value read_property(WindowNumber window, ControlNumber control, std::int32_t property);
    void write_property(WindowNumber window, ControlNumber control, std::int32_t property, const Value& value);
    bool load_window(WindowNumber window, bool modal);
    void load_start_window(WindowNumber window);
    bool is_window_loaded(WindowNumber window) const;
    std::int32_t show_message_box(const std::string& text, std::int32_t buttons, const char* caption);
    void delay(std::int32_t milliseconds);
    void open_web_page(const char* address);
    void register_exit_routine(void (*routine)());
    void run_message_loop();
    [[noreturn]] void exit_program(std::int32_t code);
    void prepare_exit();
    [[noreturn]] void report_error(const std::string& message);

    void* allocate(std::size_t size);
    void release(const void* block);
    bool is_builtin(const void* block) const;
    // Lets a test make the run time's heap fail: returning true fails an allocation of that size.
    void set_allocation_failure_for_tests(std::function<bool(std::size_t)> fails) { allocation_fails_ = std::move(fails); }

    // MessageSink: backends post native events here.
    void post(platform::Message message) override;

    platform::Backend& backend() { return backend_; }
    pictures::Room& pictures() { return pictures_; }
    int event_gate() const { return gate_; }
    bool loop_entered() const { return loop_entered_; }

private:
    class WindowHostImpl;

    // A queue entry: a native event, or one of the run time's own postings.
    struct Posted {
        enum class What { native, move_request, quit } what = What::native;
        platform::Message message;
    };

    // The one loop: passes of event dispatch until `done`, blocking in the backend between passes
    // until the next event, the next due tick or `deadline`.
    void run_until(const std::function<bool()>& done, std::optional<platform::Millis> deadline, bool takes_quit);
    // One pass: dispatches pending messages and due ticks until none is pending. Returns false
    // once the quit message is next (and not taken), which stops all dispatch.
    bool dispatch_pass(bool takes_quit);
    void dispatch(Posted& posted);
    void dispatch_to_window(LoadedWindow& window, platform::Message& message);
    void run_window_move(WindowNumber window, platform::Point press);
    void raise_event(WindowNumber window, ControlNumber control, std::int32_t event,
                     std::span<const std::int32_t> arguments);

    const WindowDescription* find_description(WindowNumber window) const;
    LoadedWindow* find_window(WindowNumber window) const;
    LoadedWindow* find_native(platform::NativeWindow native) const;
    LoadedWindow& window_or_error(WindowNumber window);
    LoadedWindow* build_window(const WindowDescription& description, bool modal);
    void add_controls(LoadedWindow& window);
    void show_for_first_time(LoadedWindow& window);
    void close_window(WindowNumber window);
    void destroy_window(WindowNumber window);
    void destroy_all_windows();
    Value read_window_property(LoadedWindow& window, std::int32_t property);
    void write_window_property(LoadedWindow& window, std::int32_t property, const Value& value);
    void apply_display_state(LoadedWindow& window);
    platform::Point centred_place(int width, int height);
    // Disables every loaded window but `except` until the returned hold is released. A window
    // takes input again once the last hold on it has gone, whatever order the holders go in.
    int disable_windows(WindowNumber except);
    void release_hold(int hold);
    // Shows a box and runs its loop; `hold` (0 for none) is released as the box leaves the screen.
    std::int32_t run_message_box(const platform::MessageBoxSpec& spec, int hold);
    void end_move(platform::NativeWindow window);
    [[noreturn]] void end_process(std::int32_t code);

    platform::Backend& backend_;
    std::vector<const WindowDescription*> descriptions_;
    std::vector<Extension*> extensions_;
    std::span<const unsigned char> builtin_;
    std::function<bool(std::size_t)> allocation_fails_;
    // Before the windows, which hold its pictures; its destruction waits for its workers.
    pictures::Room pictures_;

    std::vector<std::unique_ptr<LoadedWindow>> windows_;
    std::vector<std::unique_ptr<LoadedWindow>> retired_;  // destroyed, kept until no dispatch can touch them
    std::deque<Posted> queue_;
    TimerSet timers_;
    DoubleClickDetector double_clicks_;
    std::map<const Binding*, int> active_handlers_;
    std::vector<platform::NativeWindow> moving_;
    std::vector<platform::Message> held_for_move_;  // closes asked for while their window moved
    struct OpenBox {
        std::optional<std::int32_t> result;  // set once dismissed
        int hold = 0;
    };
    std::map<int, OpenBox> open_boxes_;  // by box id
    int last_hold_ = 0;

    std::vector<void (*)()> exit_routines_;
    int gate_ = 0;
    int dispatch_depth_ = 0;
    bool loop_entered_ = false;
    bool quit_taken_ = false;
    std::int32_t quit_code_ = 0;
    bool exiting_ = false;
    bool reporting_error_ = false;
};

}  // namespace rt
