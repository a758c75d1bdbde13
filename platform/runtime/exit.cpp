// Message boxes, start-up and every way out: the exit routines, the exit preparation and the
// error report.

#include <algorithm>
#include <cstdlib>

#include "platform/runtime/loaded_window.h"
#include "platform/runtime/runtime.h"

namespace rt {

namespace {
constexpr std::int32_t kStopIcon = 0x10;
constexpr std::int32_t kInformationIcon = 0x40;
}  // namespace

std::int32_t Runtime::run_message_box(const platform::MessageBoxSpec& spec, int hold) {
    const int box = backend_.show_message_box(spec);
    open_boxes_[box] = OpenBox{std::nullopt, hold};
    // The box's loop keeps dispatching every event of the program; it ends when control comes
    // back to it after the dismissal, so a cycle that was running then finishes first. The
    // windows get their input back at the dismissal itself (see dispatch), not only then.
    run_until([&] { return open_boxes_[box].result.has_value(); }, std::nullopt, false);
    const std::int32_t result = open_boxes_[box].result.value_or(0);
    open_boxes_.erase(box);
    return result;
}

std::int32_t Runtime::show_message_box(const std::string& text, std::int32_t buttons, const char* caption) {
    platform::MessageBoxSpec spec;
    spec.caption = caption ? caption : "信息：";
    spec.text = text;
    spec.buttons = buttons & 0x0F;
    const std::int32_t icon = buttons & 0xF0;
    spec.icon = icon == kStopIcon          ? platform::BoxIcon::stop
                : icon == kInformationIcon ? platform::BoxIcon::information
                                           : platform::BoxIcon::none;
    // Task-modal: every window of the program is disabled while the box is up.
    return run_message_box(spec, disable_windows(0));
}

void Runtime::startup() {
    // Checked once, so that a broken table ends in the error report before anything is shown.
    bool sound = true;
    for (const WindowDescription* d : descriptions_) {
        for (std::size_t i = 0; i < d->controls.size(); ++i) {
            const ControlDescription& c = d->controls[i];
            if (c.number == d->own_control) sound = false;
            for (std::size_t j = i + 1; j < d->controls.size(); ++j)
                if (d->controls[j].number == c.number) sound = false;
            if ((c.kind == ControlKind::plain_picture_box || c.kind == ControlKind::kit_picture_panel) && c.picture &&
                byte_set_length(c.picture) < 0)
                sound = false;
        }
    }
    if (!sound) report_error("载入窗口模板数据段出错!");
    // The pictures that framed windows' picture boxes show are decoded from now on, alongside the
    // desktop's own start: a framed window is filled as it is made. A kit window draws nothing
    // before its first show, and decodes its pictures then.
    for (const WindowDescription* d : descriptions_)
        for (const ControlDescription& c : d->controls)
            if (c.kind == ControlKind::plain_picture_box) pictures_.decode_ahead(c.picture, {c.width, c.height});
}

void Runtime::end_process(std::int32_t code) {
    backend_.end_process(code);
    std::abort();  // a backend's end_process must not return
}

void Runtime::register_exit_routine(void (*routine)()) {
    if (std::find(exit_routines_.begin(), exit_routines_.end(), routine) == exit_routines_.end())
        exit_routines_.push_back(routine);
}

void Runtime::exit_program(std::int32_t code) {
    prepare_exit();
    end_process(code);
}

void Runtime::prepare_exit() {
    if (exiting_) return;
    // 1. Nothing reaches the program any more.
    ++gate_;
    // 2. No window can be loaded and no property read or written from here on.
    exiting_ = true;
    // 3. The exit routines, in the order of registration.
    const auto routines = std::move(exit_routines_);
    exit_routines_.clear();
    for (auto routine : routines) routine();
    // 4. The run time's own resources.
    destroy_all_windows();
    queue_.clear();
}

void Runtime::report_error(const std::string& message) {
    // A failure while the report itself is up cannot be reported again.
    if (reporting_error_) end_process(-1);
    reporting_error_ = true;
    ++gate_;
    platform::MessageBoxSpec spec;
    spec.caption = "错误";
    spec.text = "运行时出错!\n\n错误信息：" + message + "\n";
    spec.icon = platform::BoxIcon::stop;
    // The gate, not a hold, keeps everything from the program, also after the dismissal.
    run_message_box(spec, 0);
    exit_routines_.clear();
    prepare_exit();
    end_process(-1);
}

}  // namespace rt
