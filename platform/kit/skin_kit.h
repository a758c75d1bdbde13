#pragma once
// The skin kit as an extension of the run time: it provides the windowless switch, indicator dot,
// face button, picture panel, label and window skin. A window that hosts them is layered.

#include <memory>

#include "platform/runtime/control.h"

namespace kit {

class SkinKit final : public rt::Extension {
public:
    bool provides(rt::ControlKind kind) const override;
    std::unique_ptr<rt::ControlHost> host(rt::WindowHost& window, const rt::WindowDescription& description) override;
};

}  // namespace kit
