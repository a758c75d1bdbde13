#include "tests/kit/main_window_controls.h"

#include "platform/kit/skin_kit.h"
#include "windows/program_windows.h"

namespace kit_test {

std::vector<rt::ControlDescription> main_window_controls(
    const rt::ByteSet* banner_picture, std::span<const rt::ByteSet* const> expected_banner_pictures) {
    // The program's own description, so the tests see the real places and stacking order; only
    // the banner's pictures are the test's, which are small and made in the test.
    const kit::SkinKit kit;
    std::vector<rt::ControlDescription> controls;
    for (const rt::ControlDescription& c : showcase::main_window_description().controls) {
        if (!kit.provides(c.kind)) continue;
        rt::ControlDescription copy = c;
        if (copy.kind == rt::ControlKind::kit_picture_panel && copy.picture) {
            copy.picture = banner_picture;
            copy.expected_pictures = expected_banner_pictures;
        }
        controls.push_back(copy);
    }
    return controls;
}

rt::WindowDescription window_of(std::span<const rt::ControlDescription> controls) {
    rt::WindowDescription window;
    window.number = 0x52010001;
    window.own_control = 0x06010000;
    window.width = kWindowWidth;
    window.height = kWindowHeight;
    window.controls = controls;
    return window;
}

}  // namespace kit_test
