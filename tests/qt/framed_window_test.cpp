// The framed window with plain controls: its frame settings, keys, button and picture boxes.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <vector>

#include "platform/pictures/picture_room.h"

#include "tests/qt/backend_fixture.h"
#include "tests/byte_set_of.h"

namespace qtb::testing {
namespace {

using platform::MessageKind;

constexpr std::uint32_t kButton = 0x16012538;
constexpr std::uint32_t kPicture = 0x16012531;
constexpr std::uint32_t kBrokenPicture = 0x16012537;

// A PNG file's bytes as a byte set (dimension count, length, bytes), the form pictures come in.
std::vector<unsigned char> byte_set_of(const QByteArray& png) {
    return test_support::byte_set_of({reinterpret_cast<const unsigned char*>(png.constData()), static_cast<std::size_t>(png.size())});
}

// A 200×100 solid green PNG made in memory; it is smaller than the 352×208 box, so a green far
// corner of that box shows that the picture was stretched.
QByteArray green_png() {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(QColor(0, 200, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class FramedWindowTest : public BackendTest {
protected:
    // Both byte sets are fixture members built before SetUp, so the pointers that make_framed
    // hands to room.take point into vectors that last as long as the test.
    std::vector<unsigned char> picture = byte_set_of(green_png());
    std::vector<unsigned char> broken = byte_set_of("not a picture at all");
    pictures::Room room;
    // Stays zero until SetUp makes the default window.
    platform::NativeWindow window = 0;

    // Builds a fixed frame 708×452 at (50,40). It holds a button near the lower right and two
    // 352×208 picture boxes stacked on the left: the working picture at y 0 to 208 and the broken
    // one at y 208 to 416. Each window made is added to made_.
    platform::NativeWindow make_framed(bool esc_closes = true) {
        platform::NativeWindowSpec spec;
        spec.title = "效果图   需要加群";
        spec.outer = {50, 40, 708, 452};
        spec.minimise_box = true;
        spec.close_box = true;
        spec.owned_by_hidden_owner = true;
        // Only the Escape test turns this off, to check that Escape is ignored where the spec does
        // not ask for it.
        spec.esc_closes = esc_closes;
        spec.controls.push_back({platform::NativeControlKind::push_button, kButton, {464, 296, 120, 40},
                                 "点击加群：735168420\n联系管理员", {}});
        spec.controls.push_back({platform::NativeControlKind::picture_box, kPicture, {0, 0, 352, 208}, "",
                                 room.take(picture.data(), {352, 208})});
        spec.controls.push_back({platform::NativeControlKind::picture_box, kBrokenPicture, {0, 208, 352, 208}, "",
                                 room.take(broken.data(), {352, 208})});
        const platform::NativeWindow id = backend.create_window(spec);
        made_.push_back(id);
        return id;
    }

    // Every test starts from a window whose Escape key closes it; a test that needs the other
    // setting makes a second window.
    void SetUp() override { window = make_framed(); }

    // findChild returns the first QPushButton below the window, and here the spec adds only one.
    QPushButton* button() { return widget(window)->findChild<QPushButton*>(); }
    // childAt takes window coordinates, so (10,10) lands in the working picture box at
    // 0,0,352,208.
    QWidget* box_at(QPoint p) { return widget(window)->childAt(p); }
};

TEST_F(FramedWindowTest, HasTheTitleTheFrameButtonsAndTheModalityOfItsDescription) {
    QWidget* w = widget(window);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("效果图   需要加群"));
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // No maximise box was asked for; the next check shows the size is fixed, because the minimum
    // equals the maximum.
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the frame must not be resizable";
}

TEST_F(FramedWindowTest, TheOuterPlaceIncludesAFrameLearntOnlyAfterShowing) {
    // The offscreen platform puts a frame around decorated windows but cannot be asked for it
    // beforehand, so the window is first sized as if it had none and then corrected.
    backend.show_window(window, platform::ShowCommand::normal);
    QWidget* w = widget(window);
    // A frameless platform would leave nothing to correct, so the test stops here instead of
    // passing without proving anything.
    ASSERT_NE(w->frameGeometry(), w->geometry()) << "this platform was expected to draw a frame";
    // The outer rectangle of the spec is the frame's rectangle, not the client area inside it.
    EXPECT_EQ(w->frameGeometry(), QRect(50, 40, 708, 452));
}

TEST_F(FramedWindowTest, TheButtonIsPlainShowsTwoLinesAndTakesTheWindowsFocus) {
    QPushButton* b = button();
    ASSERT_NE(b, nullptr);
    // The button is neither default nor auto-default, so Return and keypad Enter leave it alone,
    // as the key cases below expect.
    EXPECT_FALSE(b->isDefault());
    EXPECT_FALSE(b->autoDefault());
    EXPECT_EQ(b->geometry(), QRect(464, 296, 120, 40));
    // One newline means the label is drawn as two lines.
    EXPECT_EQ(b->text().count(QLatin1Char('\n')), 1) << b->text().toStdString();
    EXPECT_TRUE(b->text().endsWith(QStringLiteral("联系管理员")));
    // The window passes its focus to the button, which is why the key cases send their keys
    // straight to the button.
    EXPECT_EQ(widget(window)->focusProxy(), b);
}

// One key case: the name becomes the test's name, and expected lists the message kinds drained
// after one click of key with modifiers. An empty list means nothing was reported.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<MessageKind> expected;
};

class FramedWindowKeys : public FramedWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FramedWindowKeys, KeysOnTheFocusedButton) {
    QTest::keyClick(button(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(drain_kinds(), GetParam().expected);
}

// Escape asks to close only with no modifier held; Shift, Ctrl or Alt each stop it. Return and
// keypad Enter do nothing because the button is not a default button. Space clicks the focused
// button.
INSTANTIATE_TEST_SUITE_P(
    Keys, FramedWindowKeys,
    ::testing::Values(KeyCase{"escape_closes", Qt::Key_Escape, Qt::NoModifier, {MessageKind::close_requested}},
                      KeyCase{"shift_escape_does_nothing", Qt::Key_Escape, Qt::ShiftModifier, {}},
                      KeyCase{"ctrl_escape_does_nothing", Qt::Key_Escape, Qt::ControlModifier, {}},
                      KeyCase{"alt_escape_does_nothing", Qt::Key_Escape, Qt::AltModifier, {}},
                      KeyCase{"return_does_nothing", Qt::Key_Return, Qt::NoModifier, {}},
                      KeyCase{"keypad_enter_does_nothing", Qt::Key_Enter, Qt::KeypadModifier, {}},
                      KeyCase{"space_clicks", Qt::Key_Space, Qt::NoModifier, {MessageKind::control_clicked}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both windows exist here, yet Escape on the second one, made without esc_closes, reports nothing
// at all.
TEST_F(FramedWindowTest, EscapeDoesNothingWhereTheWindowDoesNotAllowIt) {
    const platform::NativeWindow other = make_framed(false);
    QTest::keyClick(widget(other)->findChild<QPushButton*>(), Qt::Key_Escape);
    EXPECT_TRUE(drain().empty());
}

TEST_F(FramedWindowTest, AClickOnTheButtonIsReportedWithItsNumber) {
    QTest::mouseClick(button(), Qt::LeftButton);
    const std::vector<platform::Message> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, MessageKind::control_clicked);
    EXPECT_EQ(got[0].window, window);
    EXPECT_EQ(got[0].control, kButton);
}

// Pressed at (60,20) inside the 120×40 button and released at (-100,20), left of it, so Qt counts
// no click.
TEST_F(FramedWindowTest, APressOnTheButtonReleasedOutsideItIsNoClick) {
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(-100, 20));
    EXPECT_TRUE(drain().empty());
}

// Only the left press counts: its release and the whole right click add nothing, so exactly one
// message comes. The place and modifiers are those of the press; Ctrl with Alt turns into
// modifier_ctrl and modifier_alt together.
TEST_F(FramedWindowTest, ALeftPressOnAPictureBoxIsReportedWithPlaceAndKeyState) {
    QWidget* box = box_at({10, 10});
    ASSERT_NE(box, nullptr);
    QTest::mousePress(box, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(5, 7));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 7));
    QTest::mousePress(box, Qt::RightButton, {}, QPoint(5, 7));
    QTest::mouseRelease(box, Qt::RightButton, {}, QPoint(5, 7));
    const std::vector<platform::Message> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, MessageKind::control_pressed);
    EXPECT_EQ(got[0].control, kPicture);
    EXPECT_EQ(got[0].x, 5);
    EXPECT_EQ(got[0].y, 7);
    EXPECT_EQ(got[0].modifiers, platform::modifier_ctrl | platform::modifier_alt);
}

TEST_F(FramedWindowTest, PicturesFillTheirBoxesAndABrokenOneLeavesTheBackground) {
    const QImage shown = widget(window)->grab().toImage();
    // The palette's button colour is the background the checks expect wherever no picture is
    // drawn.
    const QColor face = widget(window)->palette().color(QPalette::Button);
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(0, 200, 0));
    EXPECT_EQ(shown.pixelColor(350, 206), QColor(0, 200, 0));  // stretched to the box's far corner
    // y 300 falls in the second box, which spans 208 to 416. x 600 is right of both boxes and
    // above the button, which starts at y 296.
    EXPECT_EQ(shown.pixelColor(100, 300), face);                // the broken picture's box
    EXPECT_EQ(shown.pixelColor(600, 100), face);                // a cell without a control
}

// close() returns false because the close event is refused: the window stays up, and the run time
// only hears a close_requested that it may act on.
TEST_F(FramedWindowTest, TheCloseBoxOnlyAsks) {
    backend.show_window(window, platform::ShowCommand::normal);
    EXPECT_FALSE(widget(window)->close());
    EXPECT_TRUE(widget(window)->isVisible());
    EXPECT_EQ(drain_kinds(), (std::vector{MessageKind::close_requested}));
}

}  // namespace
}  // namespace qtb::testing
