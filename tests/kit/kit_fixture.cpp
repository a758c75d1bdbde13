/*
 * Builds a kit window on the recording host from control descriptions, and keeps maps from number
 * to name and from name to control for readable events and lookups. It turns test input into
 * platform messages for the window. build must come before any input, show or control lookup,
 * since all of them go through the window it makes; load is build followed by show.
 */
#include "tests/kit/kit_fixture.h"

namespace kit_test {

// Made before any build, so that the main window's descriptions can point at its byte set.
KitFixture::KitFixture() : banner_picture(solid_png(550, 176, kBannerColour)) {}

void KitFixture::load(std::vector<rt::ControlDescription> controls) {
    build(std::move(controls));
    show();
}

void KitFixture::build(std::vector<rt::ControlDescription> controls) {
    // Kept in the fixture, so the descriptions stay alive after build returns.
    descriptions_ = std::move(controls);
    // A second build replaces the earlier window.
    window = std::make_unique<kit::KitWindow>(host, window_of(descriptions_));
    for (const rt::ControlDescription& d : descriptions_) {
        names_[d.number] = d.name;
        // Controls are added in the order given, topmost first.
        controls_[d.name] = &window->add_control(d);
    }
}

void KitFixture::load_main_window() { load(main_window_controls(banner_picture.get())); }

void KitFixture::send(platform::MessageKind kind, int x, int y, int buttons, int modifiers) {
    platform::Message message;
    message.kind = kind;
    // Addressed to the host's native window, the window the kit draws into.
    message.window = RecordingHost::kNative;
    message.x = x;
    message.y = y;
    message.buttons = buttons;
    message.modifiers = modifiers;
    window->handle_input(message);
}

void KitFixture::move(int x, int y) { send(platform::MessageKind::pointer_moved, x, y); }
// A press carries the left button, and a release carries none because the button is then up.
void KitFixture::press(int x, int y) { send(platform::MessageKind::left_pressed, x, y, 1); }
void KitFixture::double_click(int x, int y) { send(platform::MessageKind::left_double_clicked, x, y, 1); }
void KitFixture::release(int x, int y) { send(platform::MessageKind::left_released, x, y); }
void KitFixture::leave_window() { send(platform::MessageKind::pointer_left_window); }

std::string KitFixture::name_of(rt::ControlNumber number) const {
    auto found = names_.find(number);
    // Unknown numbers print as "?", so events() stays readable.
    return found == names_.end() ? std::string("?") : found->second;
}

std::vector<std::string> KitFixture::events() const {
    std::vector<std::string> out;
    // For example, event 1 from 图片框EX1 becomes "图片框EX1:1".
    for (const Raised& r : host.raised) out.push_back(name_of(r.control) + ":" + std::to_string(r.event));
    return out;
}

// Leaves the last surface and the decode count alone, so pixel() still reads what was last
// painted.
void KitFixture::forget() {
    host.raised.clear();
    backend.presented.clear();
}

rt::Control& KitFixture::control(const std::string& name) {
    auto found = controls_.find(name);
    if (found == controls_.end()) throw std::out_of_range("no control named " + name + " in this test window");
    return *found->second;
}

std::int32_t KitFixture::mark(const std::string& name) {
    // The selected property is read back as a number.
    return control(name).read_property(rt::property::selected).as_number();
}

void KitFixture::write_mark(const std::string& name, std::int32_t value) {
    control(name).write_property(rt::property::selected, rt::Value::number(value));
}

}  // namespace kit_test
