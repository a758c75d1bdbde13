#pragma once
// Wraps the skin kit so that every property write a handler makes to a kit control is logged
// with its virtual time before it reaches the control.

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/skin_kit.h"
#include "platform/runtime/control.h"
#include "platform/sim/sim_backend.h"

namespace program_test {

class RecordingKit final : public rt::Extension {
public:
    explicit RecordingKit(sim::SimBackend& sim) : sim_(sim) {}
    bool provides(rt::ControlKind kind) const override { return kit_.provides(kind); }
    std::unique_ptr<rt::ControlHost> host(rt::WindowHost& window, const rt::WindowDescription& description) override;

    void add(const std::string& line) { log_.push_back(std::to_string(sim_.now()) + " " + line); }
    const std::vector<std::string>& log() const { return log_; }

private:
    sim::SimBackend& sim_;
    kit::SkinKit kit_;
    std::vector<std::string> log_;
};

}  // namespace program_test
