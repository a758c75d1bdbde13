/*
 * Records each present and keeps the last presented surface so that tests can read its pixels.
 * Also records each raised event before handing it to the test's handler.
 */
#include "tests/kit/kit_fakes.h"

namespace kit_test {

std::uint32_t RecordingBackend::pixel(int x, int y) const {
    if (!last_surface.pixels || x < 0 || y < 0 || x >= last_surface.width || y >= last_surface.height) return 0;
    // The index is row-major with the stride counted in pixels. With stride 560, point 3,2 reads
    // element 2 × 560 + 3 = 1123.
    return last_surface.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(last_surface.stride) +
                               static_cast<std::size_t>(x)];
}

void RecordingBackend::present(platform::NativeWindow window, const platform::SurfaceView& surface,
                               const platform::Rect& dirty) {
    presented.push_back({window, dirty});
    // A later present replaces this surface, so pixel() reads whatever was presented last.
    last_surface = surface;
}

void RecordingHost::raise_event(rt::ControlNumber control, std::int32_t event, std::int32_t position,
                                std::int32_t keys) {
    const Raised record{control, event, position, keys};
    // Recorded before the handler runs, so a handler that inspects `raised` sees its own event
    // already there.
    raised.push_back(record);
    if (handler) handler(record);
}

}  // namespace kit_test
