// The backend's loop primitives, message boxes, opening addresses and ending the process.

#include <sys/resource.h>

#include <chrono>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "tests/qt/backend_fixture.h"

namespace qtb::testing {
namespace {

using platform::MessageKind;

class BackendServicesTest : public BackendTest {};

// CPU time this thread has used.
std::chrono::microseconds thread_cpu_time() {
    // Adds the user and system time of the calling thread only; RUSAGE_THREAD is Linux-specific.
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    // Seconds and microseconds are summed separately; a microsecond total above a million is still
    // correct as a chrono duration.
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Ends at the deadline, not before it (the clock reads whole milliseconds rounded down, so a
// reading of the deadline means its exact moment has come), and sleeps meanwhile: a loop that
// polled its way there would use about as much CPU time as it waited.
TEST_F(BackendServicesTest, WaitSleepsUntilItsDeadlineWhenNothingHappens) {
    RecordingSink sink;
    // Qt's start-up, on the backend's first call, is not part of the wait.
    backend.poll(sink);
    // The deadline is 200 ms ahead on the backend's own millisecond clock, the same clock checked
    // afterwards.
    const platform::Millis deadline = backend.now() + 200;
    const std::chrono::microseconds cpu_before = thread_cpu_time();
    backend.wait(deadline, sink);
    const std::chrono::microseconds cpu_used = thread_cpu_time() - cpu_before;
    EXPECT_GE(backend.now(), deadline);
    // 40 ms is a fifth of the 200 ms waited; a loop polling until the deadline would use close to
    // 200 ms.
    EXPECT_LT(cpu_used, std::chrono::milliseconds(40));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(BackendServicesTest, WaitReturnsAMessageThatArrivesBeforeTheDeadlineWithoutWaitingForIt) {
    const platform::NativeWindow window = make_layered();
    // The timer is parented to the widget, so it cannot fire on a widget already destroyed;
    // closing it after 20 ms makes the backend post close_requested.
    QTimer::singleShot(20, widget(window), [w = widget(window)] { w->close(); });
    RecordingSink sink;
    const platform::Millis deadline = backend.now() + 60'000;
    backend.wait(deadline, sink);
    // Returning well before the minute-long deadline shows the close, not the deadline, ended the
    // wait.
    EXPECT_LT(backend.now(), deadline);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].kind, MessageKind::close_requested);
}

TEST_F(BackendServicesTest, WaitWithoutDeadlineBlocksUntilAMessageComes) {
    const platform::NativeWindow window = make_layered();
    QTimer::singleShot(20, widget(window), [w = widget(window)] { w->close(); });
    RecordingSink sink;
    // With no deadline only a message can end the wait, and that message must name the window that
    // was closed.
    backend.wait(std::nullopt, sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].window, window);
}

// Returns the visible message box with this title among the top-level widgets, or nullptr; boxes
// already closed but not yet deleted are skipped because they are hidden.
QMessageBox* open_box(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible() && box->windowTitle() == title) return box;
    }
    return nullptr;
}

struct DismissCase {
    const char* name;
    void (*dismiss)(QMessageBox*);
};

class MessageBoxDismissal : public BackendServicesTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(MessageBoxDismissal, EveryWayOfClosingTheBoxReportsItsOkButton) {
    platform::MessageBoxSpec spec;
    spec.caption = "信息：";
    // The CRLF pair is expected to reach the box as a single newline.
    spec.text = "第一行\r\n第二行";
    const int id = backend.show_message_box(spec);
    // QPointer turns null once the box is deleted, which the end of the test relies on.
    QPointer<QMessageBox> box = open_box(QStringLiteral("信息："));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->buttons().size(), 1);
    // Showing a box must post nothing; a message here would mean it was reported dismissed on its
    // own.
    EXPECT_TRUE(drain().empty()) << "dismissed before anyone touched it";

    GetParam().dismiss(box);
    const std::vector<platform::Message> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, MessageKind::box_dismissed);
    EXPECT_EQ(got[0].box, id);
    // Result 0 is expected for every way of closing, Escape and the title-bar close included,
    // since the box has only its OK button.
    EXPECT_EQ(got[0].result, 0);
    // Gone for good once the run time has come back for more.
    drain();
    EXPECT_TRUE(box.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MessageBoxDismissal,
    ::testing::Values(DismissCase{"ok_button", [](QMessageBox* b) { b->buttons().front()->click(); }},
                      DismissCase{"return_key", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }},
                      DismissCase{"escape_key", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }},
                      DismissCase{"close_box", [](QMessageBox* b) { b->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendServicesTest, MessageBoxesShowTheIconAskedFor) {
    const std::pair<platform::BoxIcon, QMessageBox::Icon> cases[] = {
        {platform::BoxIcon::none, QMessageBox::NoIcon},
        {platform::BoxIcon::information, QMessageBox::Information},
        {platform::BoxIcon::stop, QMessageBox::Critical}};
    // Each box is closed and drained before the next, so open_box finds the box of the current
    // icon and not an earlier one with the same title.
    for (const auto& [icon, expected] : cases) {
        platform::MessageBoxSpec spec;
        spec.caption = "错误";
        spec.icon = icon;
        backend.show_message_box(spec);
        QMessageBox* box = open_box(QStringLiteral("错误"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), expected);
        box->close();
        drain();
    }
}

TEST_F(BackendServicesTest, EachBoxHasItsOwnId) {
    platform::MessageBoxSpec spec;
    spec.caption = "one";
    const int first = backend.show_message_box(spec);
    spec.caption = "two";
    const int second = backend.show_message_box(spec);
    EXPECT_NE(first, second);
    // Closed in the reverse of creation order, so the messages follow the order of closing: the
    // second box's id comes first.
    open_box(QStringLiteral("two"))->close();
    open_box(QStringLiteral("one"))->close();
    const std::vector<platform::Message> got = drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].box, second);
    EXPECT_EQ(got[1].box, first);
}

TEST_F(BackendServicesTest, EndProcessRecordsTheCodeAndUnwinds) {
    try {
        // end_process must not return; it throws ProcessEnded carrying the code, and exit_code
        // keeps that code afterwards.
        backend.end_process(-1);
        FAIL() << "end_process returned";
    } catch (const platform::ProcessEnded& ended) {
        EXPECT_EQ(ended.code, -1);
    }
    EXPECT_EQ(backend.exit_code(), -1);
}

}  // namespace
}  // namespace qtb::testing

