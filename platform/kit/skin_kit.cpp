/*
 * Tells the run time which control kinds the skin kit supplies, and gives each window that hosts
 * them its own KitWindow as control host.
 */
#include "platform/kit/skin_kit.h"

#include "platform/kit/kit_window.h"

namespace kit {

bool SkinKit::provides(rt::ControlKind kind) const {
    switch (kind) {
    case rt::ControlKind::kit_switch:
    case rt::ControlKind::kit_dot:
    case rt::ControlKind::kit_face_button:
    case rt::ControlKind::kit_picture_panel:
    case rt::ControlKind::kit_label:
    case rt::ControlKind::kit_window_skin:
        return true;
    default:
        return false;
    }
}

// Each call makes a fresh KitWindow for that window; the returned pointer gives the caller sole
// ownership of it.
std::unique_ptr<rt::ControlHost> SkinKit::host(rt::WindowHost& window, const rt::WindowDescription& description) {
    return std::make_unique<KitWindow>(window, description);
}

}  // namespace kit
