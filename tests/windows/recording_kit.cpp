/*
 * Logs handler writes by wrapping the skin kit's pieces: RecordingKit::host wraps the kit's host
 * for each window in a RecordingHost, which wraps every control it adds in a RecordingControl.
 * Reads, input and showing pass straight through; only property writes are turned into log lines,
 * through RecordingKit::add, which stamps them with the simulator's current time.
 */
#include "tests/windows/recording_kit.h"

#include "tests/windows/program_fixture.h"

namespace program_test {
namespace {

class RecordingControl final : public rt::Control {
public:
    RecordingControl(rt::Control& inner, const rt::ControlDescription& description, RecordingKit& kit)
        : inner_(inner), description_(description), kit_(kit) {}

    rt::Value read_property(int property) const override { return inner_.read_property(property); }

    // Each line is added before the write is forwarded, so it comes ahead of anything the control
    // does in response.
    void write_property(int property, const rt::Value& value) override {
        // Dots are logged only when marked, so a step reads as its picture and its dot.
        const std::string name = description_.name;
        // A picture write on any control is logged by its banner name, such as "banner group".
        if (property == rt::property::picture) {
            kit_.add("banner " + picture_name(value.as_bytes()));
        } else if (property == rt::property::selected && description_.kind == rt::ControlKind::kit_dot) {
            // Unmarking a dot writes 0 and logs nothing; marking 单选框EX2 logs just "EX2".
            if (value.as_number()) kit_.add(name.substr(name.find("EX")));
        } else if (property == rt::property::selected) {
            kit_.add(name + "=" + std::to_string(value.as_number()));
        }
        inner_.write_property(property, value);
    }

private:
    rt::Control& inner_;
    const rt::ControlDescription& description_;
    RecordingKit& kit_;
};

class RecordingHost final : public rt::ControlHost {
public:
    RecordingHost(std::unique_ptr<rt::ControlHost> inner, RecordingKit& kit) : inner_(std::move(inner)), kit_(kit) {}

    rt::Control& add_control(const rt::ControlDescription& description) override {
        rt::Control& inner = inner_->add_control(description);
        // The wrappers are kept in controls_, and the references handed out stay valid for as long
        // as this host lives, because each sits in its own unique_ptr and does not move when the
        // vector grows.
        return *controls_.emplace_back(std::make_unique<RecordingControl>(inner, description, kit_));
    }
    void window_showing() override { inner_->window_showing(); }
    void handle_input(const platform::Message& message) override { inner_->handle_input(message); }

private:
    std::unique_ptr<rt::ControlHost> inner_;
    RecordingKit& kit_;
    std::vector<std::unique_ptr<RecordingControl>> controls_;
};

}  // namespace

std::unique_ptr<rt::ControlHost> RecordingKit::host(rt::WindowHost& window, const rt::WindowDescription& description) {
    return std::make_unique<RecordingHost>(kit_.host(window, description), *this);
}

}  // namespace program_test
