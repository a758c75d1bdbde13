#pragma once
// A kit window built from the main window's controls (or a chosen few), with input helpers and
// readable records of the events raised.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/kit_window.h"
#include "tests/kit/kit_fakes.h"
#include "tests/kit/main_window_controls.h"
#include "tests/kit/test_pictures.h"

namespace kit_test {

// Premultiplied pixels as the surface holds them.
inline constexpr std::uint32_t kTransparent = 0x00000000;
inline constexpr std::uint32_t kWhitePanel = 0xCCCCCCCC;  // white at alpha 204
inline constexpr std::uint32_t kSwitchGrey = 0xFFB9B3B3;
inline constexpr std::uint32_t kSwitchBlue = 0xFF0365DC;
inline constexpr std::uint32_t kKnobWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kBannerColour = 0xFF1E8C50;  // the first test banner, opaque

class KitFixture : public ::testing::Test {
public:
    KitFixture();

    // Builds the window from `controls` (topmost first) and shows it, which paints it.
    void load(std::vector<rt::ControlDescription> controls);
    void load_main_window();
    // Builds the window without showing it; show() does that later.
    void build(std::vector<rt::ControlDescription> controls);
    void show() { window->window_showing(); }

    void move(int x, int y);
    void press(int x, int y);
    void double_click(int x, int y);
    void release(int x, int y);
    void leave_window();
    void send(platform::MessageKind kind, int x = 0, int y = 0, int buttons = 0, int modifiers = 0);

    // The events raised since the last forget(), as "name:event".
    std::vector<std::string> events() const;
    std::string name_of(rt::ControlNumber number) const;
    void forget();

    rt::Control& control(const std::string& name);
    std::int32_t mark(const std::string& name);
    void write_mark(const std::string& name, std::int32_t value);
    std::uint32_t pixel(int x, int y) const { return backend.pixel(x, y); }

    RecordingBackend backend;
    RecordingHost host{backend};
    ByteSetBuffer banner_picture;
    std::unique_ptr<kit::KitWindow> window;

private:
    std::vector<rt::ControlDescription> descriptions_;
    std::map<rt::ControlNumber, std::string> names_;
    std::map<std::string, rt::Control*> controls_;
};

}  // namespace kit_test
