// The layered window: what it shows after present(), the messages its input turns into, and
// the window operations the run time uses on it.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include "tests/qt/backend_fixture.h"

namespace qtb::testing {
namespace {

using platform::MessageKind;

// Adds nothing to BackendTest; every test makes its own layered window.
class LayeredWindowTest : public BackendTest {};

// Grabs the whole widget again on each call, so every check sees what the window shows at that
// moment.
QRgb shown_pixel(QWidget* widget, int x, int y) { return widget->grab().toImage().pixel(x, y); }

// The window keeps no copy: it shows the caller's surface as it stands.
TEST_F(LayeredWindowTest, ShowsThePresentedSurfaceItself) {
    const platform::NativeWindow window = make_layered({0, 0, 8, 6});
    std::vector<std::uint32_t> pixels = solid_pixels(8, 6, 0xCCCCCCCCu);  // white at alpha 204
    // The whole 8×6 rectangle is presented first, so every pixel starts at 0xCCCCCCCC.
    backend.present(window, {pixels.data(), 8, 6, 8}, {0, 0, 8, 6});
    QWidget* w = widget(window);
    EXPECT_EQ(shown_pixel(w, 3, 3), 0xCCCCCCCCu);

    // Row 1 column 2 and row 2 column 4 turn opaque red in the caller's vector.
    pixels[1 * 8 + 2] = 0xFFFF0000u;
    pixels[2 * 8 + 4] = 0xFFFF0000u;
    // The dirty rectangle starts at (2,1) and is 3 wide and 2 high, covering x 2 to 4 and y 1 to
    // 2, so both red pixels lie inside it.
    backend.present(window, {pixels.data(), 8, 6, 8}, {2, 1, 3, 2});
    EXPECT_EQ(shown_pixel(w, 2, 1), 0xFFFF0000u);
    EXPECT_EQ(shown_pixel(w, 4, 2), 0xFFFF0000u);
    // (5,1) lies just right of the rectangle and was never changed, so it keeps the first colour.
    EXPECT_EQ(shown_pixel(w, 5, 1), 0xCCCCCCCCu);
}

// Only the rows inside the surface are rescanned (the sanitizer build checks no read strays).
TEST_F(LayeredWindowTest, ADirtyRectReachingOutsideTheSurfaceIsCutToIt) {
    const platform::NativeWindow window = make_layered({0, 0, 4, 4});
    std::vector<std::uint32_t> pixels = solid_pixels(4, 4, 0u);
    // A first full present of fully transparent black, so any green seen later can only come from
    // the second present.
    backend.present(window, {pixels.data(), 4, 4, 4}, {0, 0, 4, 4});
    pixels = solid_pixels(4, 4, 0xFF00FF00u);
    // The rectangle from (-10,2), 100 by 100, is cut to x 0 to 3 and y 2 to 3, so (0,3) is inside
    // and must turn green.
    backend.present(window, {pixels.data(), 4, 4, 4}, {-10, 2, 100, 100});
    EXPECT_EQ(shown_pixel(widget(window), 0, 3), 0xFF00FF00u);
}

TEST_F(LayeredWindowTest, EveryLeftPressIsReportedOnceTheSecondOfADoubleClickToo) {
    const platform::NativeWindow window = make_layered();
    QWidget* w = widget(window);
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
    // Qt hands a widget the second press of a double click as a double-click event only.
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
    // Four messages: the press that comes as a double click is reported as a left press, just like
    // the first.
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::left_pressed, MessageKind::left_released,
                                          MessageKind::left_pressed, MessageKind::left_released}));
}

TEST_F(LayeredWindowTest, PointerMessagesCarryPlaceButtonsAndKeyState) {
    const platform::NativeWindow window = make_layered();
    QWidget* w = widget(window);
    // Shift with Ctrl is held on the left press and Alt on the right press; each button is
    // released with nothing held.
    QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 6));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mousePress(w, Qt::RightButton, Qt::AltModifier, QPoint(9, 10));
    QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(9, 10));
    const std::vector<platform::Message> got = drain();
    ASSERT_EQ(got.size(), 4u);
    struct Expected {
        MessageKind kind;
        int x, y, buttons, modifiers;
    };
    // By these numbers, the left press reports buttons 1 and the right press reports 2. Shift with
    // Ctrl gives modifiers 3, and Alt gives 4. Releases carry no buttons and their own place:
    // (7,8), not the press's (5,6).
    const Expected expected[] = {{MessageKind::left_pressed, 5, 6, 1, 3},
                                 {MessageKind::left_released, 7, 8, 0, 0},
                                 {MessageKind::right_pressed, 9, 10, 2, 4},
                                 {MessageKind::right_released, 9, 10, 0, 0}};
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Marks each failure with the index of the message it concerns.
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_EQ(got[i].window, window);
        EXPECT_EQ(got[i].x, expected[i].x);
        EXPECT_EQ(got[i].y, expected[i].y);
        EXPECT_EQ(got[i].buttons, expected[i].buttons);
        EXPECT_EQ(got[i].modifiers, expected[i].modifiers);
    }
}

TEST_F(LayeredWindowTest, KeysWheelAndLeavingAreReported) {
    const platform::NativeWindow window = make_layered();
    QWidget* w = widget(window);
    QTest::keyPress(w, Qt::Key_A, Qt::ControlModifier);
    // An angle delta of 120 is one notch of the wheel in Qt's units, given at window point (3,4)
    // and sent straight to the widget.
    QWheelEvent wheel(QPointF(3, 4), w->mapToGlobal(QPointF(3, 4)), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
    // A bare Leave event stands for the pointer going out of the window and becomes
    // pointer_left_window.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    const std::vector<platform::Message> got = drain();
    // The Ctrl key is a key press of its own, as on a real keyboard.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, MessageKind::key);
    // The key field carries Qt's key code unchanged, as the comparison with Qt::Key_Control shows.
    EXPECT_EQ(got[0].key, Qt::Key_Control);
    EXPECT_EQ(got[1].kind, MessageKind::key);
    EXPECT_EQ(got[1].key, Qt::Key_A);
    // The A press carries Ctrl as its only modifier.
    EXPECT_EQ(got[1].modifiers, platform::modifier_ctrl);
    EXPECT_EQ(got[2].kind, MessageKind::wheel);
    EXPECT_EQ(got[2].x, 3);
    EXPECT_EQ(got[2].y, 4);
    EXPECT_EQ(got[3].kind, MessageKind::pointer_left_window);
}

// As with the framed window, close() is refused, so the widget stays visible and the run time gets
// one close_requested naming the window.
TEST_F(LayeredWindowTest, ClosingOnlyAsksTheRunTime) {
    const platform::NativeWindow window = make_layered();
    backend.show_window(window, platform::ShowCommand::normal);
    EXPECT_FALSE(widget(window)->close());
    EXPECT_TRUE(widget(window)->isVisible());
    const std::vector<platform::Message> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, MessageKind::close_requested);
    EXPECT_EQ(got[0].window, window);
}

TEST_F(LayeredWindowTest, ADisabledWindowTakesNoInput) {
    const platform::NativeWindow window = make_layered();
    // While the window is disabled, the press, the release and the key produce no message at all.
    // After enabling it again, one press is reported.
    backend.set_window_enabled(window, false);
    QTest::mousePress(widget(window), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(widget(window), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(widget(window), Qt::Key_A);
    EXPECT_TRUE(drain().empty());
    backend.set_window_enabled(window, true);
    QTest::mousePress(widget(window), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::left_pressed}));
}

TEST_F(LayeredWindowTest, ShowStatesFollowTheShowCommands) {
    const platform::NativeWindow window = make_layered();
    // A new layered window starts hidden.
    EXPECT_EQ(backend.show_state(window), platform::ShowState::hidden);
    // Each step's state follows its command; restore from minimised returns to normal, as a second
    // normal command does.
    const std::pair<platform::ShowCommand, platform::ShowState> steps[] = {
        {platform::ShowCommand::normal, platform::ShowState::normal},
        {platform::ShowCommand::minimised, platform::ShowState::minimised},
        {platform::ShowCommand::normal, platform::ShowState::normal},
        {platform::ShowCommand::minimised, platform::ShowState::minimised},
        {platform::ShowCommand::restore, platform::ShowState::normal},
    };
    for (const auto& [command, state] : steps) {
        backend.show_window(window, command);
        EXPECT_EQ(backend.show_state(window), state) << static_cast<int>(command);
    }
}

// A window kept hidden behind another that opens first must cost that one nothing: its native
// window is made by the first show, whatever was presented, placed or disabled before it.
TEST_F(LayeredWindowTest, TheNativeWindowIsMadeByTheFirstShowNotBefore) {
    // The window is presented to, moved and toggled while still hidden, and none of this may make
    // the native window.
    const platform::NativeWindow window = make_layered({100, 80, 8, 8});
    const std::vector<std::uint32_t> pixels = solid_pixels(8, 8, 0xff204060u);
    backend.present(window, {pixels.data(), 8, 8, 8}, {0, 0, 8, 8});
    backend.move_window(window, {110, 90});
    backend.set_window_enabled(window, false);
    backend.set_window_enabled(window, true);
    // Qt sets WA_WState_Created once a native window exists, so it must still be clear.
    EXPECT_FALSE(widget(window)->testAttribute(Qt::WA_WState_Created));
    backend.show_window(window, platform::ShowCommand::normal);
    EXPECT_TRUE(widget(window)->testAttribute(Qt::WA_WState_Created));
    // The picture presented before the first show is what appears once the window is shown.
    EXPECT_EQ(shown_pixel(widget(window), 4, 4), 0xff204060u);
}

// Placing and moving go by the top-left corner: the size stays 30×20 while the position is exactly
// what was given, a negative x included.
TEST_F(LayeredWindowTest, IsPlacedAndMovedByItsTopLeftCorner) {
    const platform::NativeWindow window = make_layered({120, 90, 30, 20});
    EXPECT_EQ(widget(window)->size(), QSize(30, 20));
    EXPECT_EQ(backend.window_position(window).x, 120);
    EXPECT_EQ(backend.window_position(window).y, 90);
    backend.move_window(window, {-5, 300});
    EXPECT_EQ(backend.window_position(window).x, -5);
    EXPECT_EQ(backend.window_position(window).y, 300);
}

TEST_F(LayeredWindowTest, DestroyingDeletesTheWindowAtOnce) {
    const platform::NativeWindow window = make_layered();
    // QPointer turns null when its widget is deleted, so isNull shows that the deletion happened
    // within destroy_window and was not left for later.
    QPointer<QWidget> w = widget(window);
    backend.destroy_window(window);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(backend.widget(window), nullptr);
    // Operations on a handle that is gone are ignored, not crashes.
    backend.show_window(window, platform::ShowCommand::normal);
    // A handle that is gone reports hidden, even right after a show.
    EXPECT_EQ(backend.show_state(window), platform::ShowState::hidden);
}

}  // namespace
}  // namespace qtb::testing
