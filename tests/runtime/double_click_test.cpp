// Which left presses make a double click: two presses of one window, close on the screen and
// close in the window system's event time. The window point plays no part.

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/double_click.h"

namespace {

constexpr int kInterval = 500;  // ms
constexpr int kDistance = 4;    // pixels, each axis

struct Press {
    platform::NativeWindow window;
    platform::Millis event_time;
    platform::Point screen;
    platform::Point in_window;
};

struct Case {
    const char* name;
    std::vector<Press> presses;
    std::vector<bool> second;  // whether each press is the second of a double click
};

const Case kCases[] = {
    {"the same screen point soon after",
     {{1, 1000, {400, 300}, {40, 30}}, {1, 1300, {400, 300}, {40, 30}}},
     {false, true}},
    {"within the distance and at the very end of the interval",
     {{1, 1000, {400, 300}, {40, 30}}, {1, 1500, {404, 296}, {44, 26}}},
     {false, true}},
    // A drag moved the window with the pointer: the window point is the same, the screen point not.
    {"the same window point after the window moved",
     {{1, 1000, {400, 300}, {40, 30}}, {1, 1200, {440, 340}, {40, 30}}},
     {false, false}},
    {"a second press later than the interval",
     {{1, 1000, {400, 300}, {40, 30}}, {1, 1501, {400, 300}, {40, 30}}},
     {false, false}},
    {"a third press right after a double click starts afresh",
     {{1, 1000, {400, 300}, {40, 30}}, {1, 1100, {400, 300}, {40, 30}}, {1, 1200, {400, 300}, {40, 30}},
      {1, 1300, {400, 300}, {40, 30}}},
     {false, true, false, true}},
    {"far apart on the screen",
     {{1, 1000, {400, 300}, {40, 30}}, {1, 1100, {405, 300}, {45, 30}}},
     {false, false}},
    {"the same place in another window",
     {{1, 1000, {400, 300}, {40, 30}}, {2, 1100, {400, 300}, {40, 30}}},
     {false, false}},
    // The window system's clock wrapped between the two presses.
    {"an event time that went backwards",
     {{1, 4294967000, {400, 300}, {40, 30}}, {1, 100, {400, 300}, {40, 30}}},
     {false, false}},
};

TEST(DoubleClick, IsMeasuredOnTheScreenAndInEventTime) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        rt::DoubleClickDetector detector;
        std::vector<bool> seen;
        for (const Press& p : c.presses) {
            platform::Message press;
            press.kind = platform::MessageKind::left_pressed;
            press.window = p.window;
            press.event_time = p.event_time;
            press.screen = p.screen;
            press.x = p.in_window.x;
            press.y = p.in_window.y;
            seen.push_back(detector.is_second_press(press, kInterval, kDistance));
        }
        EXPECT_EQ(seen, c.second);
    }
}

}  // namespace
