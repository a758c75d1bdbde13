// Windows that another program destroys (XDestroyWindow): the window system's DestroyNotify is
// handed to the backend as Qt's xcb plugin hands every event to the application's native event
// filters, and what the run time then hears is checked.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <xcb/xcb.h>

#include "tests/qt/backend_fixture.h"

namespace qtb::testing {
namespace {

using platform::MessageKind;

class OutsideDestructionTest : public BackendTest {
protected:
    static void deliver(void* event) {
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", event, &result);
    }

    static std::uint32_t native_id(const QWidget* widget) { return static_cast<std::uint32_t>(widget->internalWinId()); }

    static void destroy_from_outside(const QWidget* widget) {
        xcb_destroy_notify_event_t event{};
        event.response_type = XCB_DESTROY_NOTIFY;
        event.event = event.window = native_id(widget);
        deliver(&event);
    }

    platform::NativeWindow make_framed() {
        platform::NativeWindowSpec spec;
        spec.title = "效果图   需要加群";
        spec.outer = {50, 40, 300, 200};
        spec.close_box = true;
        const platform::NativeWindow window = backend.create_window(spec);
        made_.push_back(window);
        return window;
    }
};

TEST_F(OutsideDestructionTest, ADestroyedWindowAsksToBeClosedOnce) {
    const platform::NativeWindow windows[] = {make_layered(), make_framed()};
    for (platform::NativeWindow window : windows) {
        SCOPED_TRACE(window);
        backend.show_window(window, platform::ShowCommand::normal);
        drain();
        destroy_from_outside(widget(window));
        // The same news heard again, from a parent that listens to its children, asks nothing more.
        xcb_destroy_notify_event_t from_parent{};
        from_parent.response_type = XCB_DESTROY_NOTIFY;
        from_parent.event = 1;
        from_parent.window = native_id(widget(window));
        deliver(&from_parent);
        const std::vector<platform::Message> got = drain();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, MessageKind::close_requested);
        EXPECT_EQ(got[0].window, window);
    }
}

TEST_F(OutsideDestructionTest, ADestroyedWindowThatTookNoInputAsksAgainOnceEnabled) {
    // A message box was up, so the run time ignored the close request; it must not be lost.
    const platform::NativeWindow window = make_layered();
    backend.show_window(window, platform::ShowCommand::normal);
    backend.set_window_enabled(window, false);
    destroy_from_outside(widget(window));
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::close_requested}));
    backend.set_window_enabled(window, true);
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::close_requested}));
}

TEST_F(OutsideDestructionTest, ADestroyedMessageBoxCountsAsDismissed) {
    platform::MessageBoxSpec spec;
    spec.caption = "信息：";
    const int id = backend.show_message_box(spec);
    QPointer<QMessageBox> box;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    destroy_from_outside(box);
    const std::vector<platform::Message> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, MessageKind::box_dismissed);
    EXPECT_EQ(got[0].box, id);
    drain();
    EXPECT_TRUE(box.isNull());
}

TEST_F(OutsideDestructionTest, ADeadWindowIsNotUsedAgain) {
    const platform::NativeWindow window = make_layered({0, 0, 4, 4});
    const std::vector<std::uint32_t> green = solid_pixels(4, 4, 0xFF00FF00u);
    backend.present(window, {green.data(), 4, 4, 4}, {0, 0, 4, 4});
    backend.show_window(window, platform::ShowCommand::normal);
    destroy_from_outside(widget(window));
    drain();

    EXPECT_EQ(backend.show_state(window), platform::ShowState::hidden);
    const std::vector<std::uint32_t> red = solid_pixels(4, 4, 0xFFFF0000u);
    backend.present(window, {red.data(), 4, 4, 4}, {0, 0, 4, 4});
    EXPECT_EQ(widget(window)->grab().toImage().pixel(1, 1), 0xFF00FF00u) << "drawn into after its destruction";
    // A move could never see its release: it ends at once.
    backend.begin_window_move(window, {1, 1});
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::move_ended}));
}

}  // namespace
}  // namespace qtb::testing
