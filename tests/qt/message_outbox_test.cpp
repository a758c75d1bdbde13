// The outbox between Qt's handlers and the run time: arrival order, batches that end with a
// left press, and the pointer input a window move takes.

#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/message_outbox.h"
#include "tests/qt/backend_fixture.h"

namespace qtb {
namespace {

using platform::MessageKind;
using testing::RecordingSink;

// A message for a window, which defaults to 1; x serves only as a tag naming each message in the
// drop test.
platform::Message message(MessageKind kind, platform::NativeWindow window = 1, int x = 0) {
    platform::Message m;
    m.kind = kind;
    m.window = window;
    m.x = x;
    return m;
}

// Keeps only the kinds, so that a batch can be compared against a plain list.
std::vector<MessageKind> kinds(const std::vector<platform::Message>& messages) {
    std::vector<MessageKind> out;
    for (const auto& m : messages) out.push_back(m.kind);
    return out;
}

// Each hand_over passes one batch: everything up to and including the first left press, or all
// that is left. The five posts thus come out as moved and pressed, then released and pressed, then
// released, after which the outbox is empty.
TEST(MessageOutbox, ABatchEndsWithTheFirstLeftPressSoThatAMoveCanStillTakeWhatFollows) {
    MessageOutbox outbox;
    for (MessageKind k : {MessageKind::pointer_moved, MessageKind::left_pressed, MessageKind::left_released,
                          MessageKind::left_pressed, MessageKind::left_released}) {
        outbox.post(message(k));
    }
    RecordingSink first, second, third;
    outbox.hand_over(first);
    outbox.hand_over(second);
    outbox.hand_over(third);
    EXPECT_EQ(kinds(first.messages), (std::vector{MessageKind::pointer_moved, MessageKind::left_pressed}));
    EXPECT_EQ(kinds(second.messages), (std::vector{MessageKind::left_released, MessageKind::left_pressed}));
    EXPECT_EQ(kinds(third.messages), (std::vector{MessageKind::left_released}));
    EXPECT_TRUE(outbox.empty());
}

TEST(MessageOutbox, MessagesAreStampedWithTheBackendClock) {
    MessageOutbox outbox;
    // Two readings of now() bracket the post, so the stamp must fall between them.
    const platform::Millis before = outbox.now();
    outbox.post(message(MessageKind::key));
    const platform::Millis after = outbox.now();
    RecordingSink sink;
    outbox.hand_over(sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_GE(sink.messages[0].time, before);
    EXPECT_LE(sink.messages[0].time, after);
}

TEST(MessageOutbox, AMoveDropsOnlyThePointerInputOfItsOwnWindow) {
    MessageOutbox outbox;
    outbox.post(message(MessageKind::pointer_moved, 1, 1));
    outbox.post(message(MessageKind::left_released, 1, 2));
    outbox.post(message(MessageKind::key, 1, 3));
    outbox.post(message(MessageKind::close_requested, 1, 4));
    outbox.post(message(MessageKind::left_released, 2, 5));
    outbox.post(message(MessageKind::pointer_left_window, 1, 6));
    outbox.post(message(MessageKind::box_dismissed, 0, 7));
    // Drops window 1's pointer move, release and leaving message (tags 1, 2 and 6). Its key and
    // close request, window 2's release and the box message for window 0 stay, in order (tags 3,
    // 4, 5 and 7).
    outbox.drop_pointer_input(1);
    RecordingSink sink;
    outbox.hand_over(sink);
    std::vector<int> kept;
    for (const auto& m : sink.messages) kept.push_back(m.x);
    EXPECT_EQ(kept, (std::vector{3, 4, 5, 7}));
}

}  // namespace
}  // namespace qtb
