// Window moves started by a left press. The offscreen platform has no window manager, so these
// run the backend's own move loop; the hand-over to a real manager is checked under Xvfb by
// backend_e2e.sh.

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include "tests/qt/backend_fixture.h"

namespace qtb::testing {
namespace {

using platform::MessageKind;

class WindowMoveTest : public BackendTest {
protected:
    platform::NativeWindow window = 0;
    QWidget* w = nullptr;

    void SetUp() override {
        window = make_layered({100, 80, 64, 48});
        w = widget(window);
        backend.show_window(window, platform::ShowCommand::normal);
        drain();
    }

    // A press, handed to the run time, which then asks for the move as it does for an
    // ordinary press on a drag-anywhere window.
    void press_and_begin(QPoint at) {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::left_pressed}));
        backend.begin_window_move(window, {at.x(), at.y()});
    }

    QPoint position() {
        const platform::Point p = backend.window_position(window);
        return {p.x, p.y};
    }
};

TEST_F(WindowMoveTest, APlainClickTakesTheReleaseAndLeavesTheWindowWhereItWas) {
    press_and_begin({10, 10});
    QTest::mouseMove(w, QPoint(11, 10));  // within the drag distance
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(11, 10));
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::move_ended}));
    EXPECT_EQ(position(), QPoint(100, 80));
}

TEST_F(WindowMoveTest, AReleaseThatCameBeforeTheMoveWasAskedForIsTakenToo) {
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(10, 10));
    RecordingSink sink;
    backend.poll(sink);  // the batch ends with the press
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].kind, MessageKind::left_pressed);
    backend.begin_window_move(window, {10, 10});
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::move_ended}));
}

TEST_F(WindowMoveTest, ADragMovesTheWindowByExactlyThePointersWay) {
    ASSERT_LT(QGuiApplication::styleHints()->startDragDistance(), 30);
    press_and_begin({10, 10});
    QTest::mouseMove(w, QPoint(12, 11));
    EXPECT_EQ(position(), QPoint(100, 80)) << "moved before the drag distance was passed";
    QTest::mouseMove(w, QPoint(40, 30));  // 30, 20 from the press
    EXPECT_EQ(position(), QPoint(130, 100));
    // The window has followed, so the pointer is back over the press point in window terms.
    QTest::mouseMove(w, QPoint(10 + 5, 10 + 7));
    EXPECT_EQ(position(), QPoint(135, 107));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::move_ended})) << "pointer input leaked out of the move";
    EXPECT_EQ(position(), QPoint(135, 107));
}

TEST_F(WindowMoveTest, InputReachesTheRunTimeAgainOnceTheMoveHasEnded) {
    press_and_begin({10, 10});
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(10, 10));
    drain();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::left_pressed, MessageKind::left_released}));
}

TEST_F(WindowMoveTest, DestroyingTheWindowEndsItsMove) {
    press_and_begin({10, 10});
    backend.destroy_window(window);
    made_.clear();
    const std::vector<platform::Message> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, MessageKind::move_ended);
    EXPECT_EQ(got[0].window, window);
}

TEST_F(WindowMoveTest, AMoveOfAWindowThatCannotMoveEndsAtOnce) {
    backend.begin_window_move(window + 1000, {1, 1});
    const std::vector<platform::Message> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, MessageKind::move_ended);
    EXPECT_EQ(got[0].window, window + 1000);
}

}  // namespace
}  // namespace qtb::testing
