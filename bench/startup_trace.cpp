// A diagnostic for start-up, not part of the table: the program as app/main.cpp builds it, with
// the backend and the skin kit behind wrappers that print to stderr how long each step of the
// way to the second window takes, in milliseconds since main() was entered. Run it under
// first_paint_probe to see the time before main() and after the last step as well.

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/program_start.h"
#include "assets/pictures.h"
#include "platform/kit/skin_kit.h"
#include "platform/qt/qt_backend.h"
#include "platform/runtime/runtime.h"
#include "windows/program_windows.h"

namespace {

using Clock = std::chrono::steady_clock;
// Set during static initialisation, just before main's body runs; every time the trace prints is
// counted from here.
const Clock::time_point g_main_entered = Clock::now();

double since_main(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - g_main_entered).count(); }

// End time and thread CPU time of the last finished step. Step's constructor measures the gap
// since them, and its destructor moves them on. Starting them at main's entry makes the first gap
// cover everything before the first traced step.
Clock::time_point g_last_end = g_main_entered;
double g_last_cpu = 0;

// Counts only the calling thread's CPU time, so time spent blocked in this thread does not add to
// it.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Prints one step: when it began, how long it took, and how much of that the user-interface
// thread spent computing (the rest it waited: for another thread, the X server, the disk).
class Step {
public:
    // Starts timing when it is constructed and prints when it is destroyed, so a Step local to a
    // forwarding method times exactly the inner call it wraps.
    explicit Step(const char* what, const char* detail = "")
        : what_(what), detail_(detail), start_(Clock::now()), cpu_start_(thread_cpu_ms()) {
        // Time outside every traced step: the run time's and the program's own work.
        const double gap = since_main(start_) - since_main(g_last_end);
        // Gaps of 1 ms or less are not printed. A step ending at 10.0 ms and the next one starting
        // at 10.6 ms print no gap line.
        if (gap > 1.0)
            std::fprintf(stderr, "[trace] %8.1f ms  +%7.2f ms (cpu %6.2f)  between steps\n", since_main(g_last_end), gap,
                         cpu_start_ - g_last_cpu);
    }
    ~Step() {
        const Clock::time_point end = Clock::now();
        // Updated before the print below, so the time spent writing this step's line to stderr
        // falls into the next gap and not into this step.
        g_last_end = end;
        g_last_cpu = thread_cpu_ms();
        std::fprintf(stderr, "[trace] %8.1f ms  +%7.2f ms (cpu %6.2f)  %s %s\n", since_main(start_),
                     std::chrono::duration<double, std::milli>(end - start_).count(), thread_cpu_ms() - cpu_start_,
                     what_, detail_);
    }

private:
    const char* what_;
    const char* detail_;
    Clock::time_point start_;
    double cpu_start_;
};

// Forwards every call to the Qt backend. Only the calls that may take noticeable time on the way
// to the window are wrapped in a Step; the others pass straight through untimed.
class TracingBackend final : public platform::Backend {
public:
    explicit TracingBackend(qtb::QtBackend& inner) : inner_(inner) {}

    platform::Millis now() override { return inner_.now(); }
    void wait(std::optional<platform::Millis> deadline, platform::MessageSink& sink) override {
        Step step("backend.wait");
        inner_.wait(deadline, sink);
    }
    void poll(platform::MessageSink& sink) override {
        Step step("backend.poll");
        inner_.poll(sink);
    }
    platform::Size primary_screen_size() override {
        Step step("backend.primary_screen_size", "(makes the QApplication on first call)");
        return inner_.primary_screen_size();
    }
    int double_click_time() override { return inner_.double_click_time(); }
    int double_click_distance() override { return inner_.double_click_distance(); }
    platform::NativeWindow create_window(const platform::NativeWindowSpec& spec) override {
        // The detail comes from the spec's layered flag, so layered and framed window creations
        // can be told apart in the trace.
        Step step("backend.create_window", spec.layered ? "(layered)" : "(framed)");
        return inner_.create_window(spec);
    }
    void destroy_window(platform::NativeWindow window) override { inner_.destroy_window(window); }
    void show_window(platform::NativeWindow window, platform::ShowCommand command) override {
        Step step("backend.show_window");
        inner_.show_window(window, command);
    }
    platform::ShowState show_state(platform::NativeWindow window) override { return inner_.show_state(window); }
    void move_window(platform::NativeWindow window, platform::Point at) override { inner_.move_window(window, at); }
    platform::Point window_position(platform::NativeWindow window) override { return inner_.window_position(window); }
    void set_window_enabled(platform::NativeWindow window, bool enabled) override {
        Step step("backend.set_window_enabled");
        inner_.set_window_enabled(window, enabled);
    }
    void present(platform::NativeWindow window, const platform::SurfaceView& surface,
                 const platform::Rect& dirty) override {
        Step step("backend.present");
        inner_.present(window, surface, dirty);
    }
    void begin_window_move(platform::NativeWindow window, platform::Point press) override {
        inner_.begin_window_move(window, press);
    }
    int show_message_box(const platform::MessageBoxSpec& spec) override { return inner_.show_message_box(spec); }
    bool open_url(const std::string& address) override { return inner_.open_url(address); }
    [[noreturn]] void end_process(int code) override { inner_.end_process(code); }

private:
    qtb::QtBackend& inner_;
};

// Wraps one window's kit host. Each control creation is timed under the control's name, and so is
// the window's showing, while input passes through untimed.
class TracingHost final : public rt::ControlHost {
public:
    explicit TracingHost(std::unique_ptr<rt::ControlHost> kit) : kit_(std::move(kit)) {}
    rt::Control& add_control(const rt::ControlDescription& description) override {
        Step step("kit.add_control", description.name);
        return kit_->add_control(description);
    }
    void window_showing() override {
        Step step("kit.window_showing", "(first full paint and present)");
        kit_->window_showing();
    }
    void handle_input(const platform::Message& message) override { kit_->handle_input(message); }

private:
    std::unique_ptr<rt::ControlHost> kit_;
};

// Takes the plain skin kit's place in the runtime's extension list, so every window host the
// runtime asks for comes back wrapped in a TracingHost.
class TracingKit final : public rt::Extension {
public:
    bool provides(rt::ControlKind kind) const override { return kit_.provides(kind); }
    // This step covers only the creation of the kit's host. The controls added to it later are
    // timed separately by TracingHost.
    std::unique_ptr<rt::ControlHost> host(rt::WindowHost& window, const rt::WindowDescription& description) override {
        Step step("kit.host");
        return std::make_unique<TracingHost>(kit_.host(window, description));
    }

private:
    kit::SkinKit kit_;
};

}  // namespace

int main(int argc, char** argv) {
    // first_paint_probe sets this just before its fork, in milliseconds on the same monotonic
    // clock, so the difference printed is the time from the fork to main. When the program runs on
    // its own, the variable is absent and nothing is printed.
    if (const char* probe_start = std::getenv("FIRST_PAINT_PROBE_START_MS")) {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        const double now = static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
        std::fprintf(stderr, "[trace] main entered %.1f ms after the probe's fork\n", now - std::atof(probe_start));
    }
    qtb::QtBackend backend(argc, argv, rt::byte_set_bytes(assets::default_icon),
                           static_cast<std::size_t>(rt::byte_set_length(assets::default_icon)));
    // The runtime is given the tracing wrapper and not backend itself, so every backend call it
    // makes passes through the wrapper. Because backend is declared before runtime, it is
    // destroyed after it.
    TracingBackend tracing(backend);
    TracingKit skin_kit;
    rt::Extension* const extensions[] = {&skin_kit};
    // Uses the same window descriptions, extent and start function as the real program, so the
    // traced path is the one the program takes.
    rt::Runtime runtime(tracing, showcase::program_window_descriptions(), extensions, assets::builtin_extent());
    return runtime.run(showcase::program_start);
}
