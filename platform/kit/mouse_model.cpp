// How the kit turns the window's input into control looks, marks and events.
//
// Every message is hit-tested first: the topmost control whose box holds the pointer and that
// takes input (the window skin takes none) is the control under the pointer.
//
// | input                 | what happens                                                          |
// |-----------------------|-----------------------------------------------------------------------|
// | pointer moved         | same control as before: it raises "moved". Another one: the old one   |
// |                       | takes its normal look and raises "left", the new one takes its        |
// |                       | mouse-over look and raises "entered". Onto no control: the pressed    |
// |                       | control is forgotten as well.                                         |
// | left press            | the control under the pointer becomes the pressed control, shows its  |
// |                       | pressed look, then raises "left pressed". It keeps that look until    |
// |                       | the pointer leaves it: a window move that swallows the release moves  |
// |                       | the pointer together with the window.                                 |
// | left double click     | as a press, raising "double click" instead.                           |
// | left release          | over the pressed control: a switch flips its mark, a dot marks itself |
// |                       | and unmarks every other dot, the control takes its mouse-over look,   |
// |                       | and switches, dots and face buttons raise "clicked"; then "released". |
// |                       | Over any other control: "released" only. The pressed control is       |
// |                       | forgotten either way.                                                 |
// | pointer left window   | the control under it takes its normal look and raises "left"; the     |
// |                       | pressed control is forgotten.                                         |
// | right button, wheel,  | the control under the pointer raises the input's code; nothing else   |
// | key                   | changes.                                                              |
//
// A press or release reported at a point the pointer has not been seen to move to is first
// treated as a move there, so that looks and "entered"/"left" stay paired.
//
// Handlers run inside raise_event and may deliver more input to this window or write its
// controls. So no reference to a control is held across a raise, and after a raise the state is
// read again; when newer input arrived meanwhile, the older message's view of the pointer is stale
// and its remaining pointer tracking is dropped.

#include <cstdint>
#include <optional>

#include "platform/kit/kit_window.h"
#include "platform/kit/skinned_control.h"

namespace kit {

using rt::KitEvent;

namespace {

// The key state that the events carry, as mouse key flags.
constexpr std::int32_t kLeftButtonFlag = 1;
constexpr std::int32_t kRightButtonFlag = 2;
constexpr std::int32_t kShiftFlag = 4;
constexpr std::int32_t kControlFlag = 8;

std::int32_t key_state(const platform::Message& message) {
    std::int32_t keys = 0;
    if (message.buttons & 1) keys |= kLeftButtonFlag;
    if (message.buttons & 2) keys |= kRightButtonFlag;
    if (message.modifiers & platform::modifier_shift) keys |= kShiftFlag;
    if (message.modifiers & platform::modifier_ctrl) keys |= kControlFlag;
    return keys;
}

// x in the low 16 bits, y in the high 16 bits, each as a 16-bit two's complement number.
std::int32_t pack_position(QPoint within) {
    const std::uint32_t packed = (static_cast<std::uint32_t>(within.x()) & 0xFFFFu) |
                                 ((static_cast<std::uint32_t>(within.y()) & 0xFFFFu) << 16);
    return static_cast<std::int32_t>(packed);
}

}  // namespace

void KitWindow::handle_input(const platform::Message& message) {
    // A window dragged to a screen of another scale is shown scaled until painted again: the
    // pointer arriving on it is the first chance to paint it sharp.
    if (shown_ && follow_pixel_ratio()) paint_and_present(QRect(QPoint(0, 0), size_));
    ++input_serial_;
    const QPoint point(message.x, message.y);
    const std::int32_t keys = key_state(message);
    using platform::MessageKind;
    switch (message.kind) {
    case MessageKind::pointer_moved:
        track_pointer(point, keys, true);
        break;
    case MessageKind::left_pressed:
        left_pressed(point, keys | kLeftButtonFlag, KitEvent::left_pressed);
        break;
    case MessageKind::left_double_clicked:
        left_pressed(point, keys | kLeftButtonFlag, KitEvent::left_double_click);
        break;
    case MessageKind::left_released:
        left_released(point, keys & ~kLeftButtonFlag);
        break;
    case MessageKind::right_pressed:
        track_pointer(point, keys, false);
        raise_at(point, KitEvent::right_pressed, keys | kRightButtonFlag);
        break;
    case MessageKind::right_released:
        track_pointer(point, keys, false);
        raise_at(point, KitEvent::right_released, keys & ~kRightButtonFlag);
        break;
    case MessageKind::wheel:
        // Wheel turns and keys go to the control the pointer was last seen over.
        if (hovered_ != kNone) raise(hovered_, KitEvent::wheel, pointer_, keys);
        break;
    case MessageKind::key:
        if (hovered_ != kNone) raise(hovered_, KitEvent::key, pointer_, keys);
        break;
    case MessageKind::pointer_left_window:
        pointer_left_window(keys);
        break;
    default:
        break;
    }
}

void KitWindow::track_pointer(QPoint point, std::int32_t keys, bool report_movement) {
    pointer_ = point;
    const int under = index_at(point);
    if (under == hovered_) {
        if (report_movement && under != kNone) raise(under, KitEvent::moved, point, keys);
        return;
    }
    const std::uint64_t serial = input_serial_;
    const int old = hovered_;
    // No control counts as under the pointer while the old one's "left" handler runs, so that
    // input it delivers enters its own control afresh.
    hovered_ = kNone;
    if (under == kNone) pressed_ = kNone;
    if (old != kNone) {
        change_look(old, MouseLook::normal);
        raise(old, KitEvent::left, point, keys);
        if (input_serial_ != serial) return;
    }
    if (under == kNone) return;
    hovered_ = under;
    change_look(under, MouseLook::over);
    raise(under, KitEvent::entered, point, keys);
}

void KitWindow::pointer_left_window(std::int32_t keys) {
    pressed_ = kNone;
    const int old = hovered_;
    hovered_ = kNone;
    if (old == kNone) return;
    change_look(old, MouseLook::normal);
    raise(old, KitEvent::left, pointer_, keys);
}

void KitWindow::left_pressed(QPoint point, std::int32_t keys, rt::KitEvent input) {
    track_pointer(point, keys, false);
    const int under = index_at(point);
    pressed_ = under;
    if (under == kNone) return;
    // The pressed look is on the screen before the handler runs.
    if (hovered_ == under) change_look(under, MouseLook::pressed);
    raise(under, input, point, keys);
}

void KitWindow::left_released(QPoint point, std::int32_t keys) {
    track_pointer(point, keys, false);
    const int under = index_at(point);
    const int was_pressed = pressed_;
    pressed_ = kNone;
    if (under == kNone) return;
    if (under == was_pressed) {
        finish_click(under);
        raise(under, KitEvent::clicked, point, keys);
    }
    raise(under, KitEvent::left_released, point, keys);
}

void KitWindow::finish_click(int index) {
    KitControl& clicked = control(index);
    QRect dirty;
    if (clicked.kind() == rt::ControlKind::kit_switch) {
        auto& flipped = static_cast<SkinnedControl&>(clicked);
        if (flipped.set_mark(!flipped.marked())) dirty |= flipped.box();
    } else if (clicked.kind() == rt::ControlKind::kit_dot) {
        // Radio behaviour: the dots of one window form one group.
        for (const auto& other : controls_) {
            if (other->kind() != rt::ControlKind::kit_dot) continue;
            auto& dot = static_cast<SkinnedControl&>(*other);
            if (dot.set_mark(other.get() == &clicked)) dirty |= dot.box();
        }
    }
    if (hovered_ == index && clicked.set_look(MouseLook::over)) dirty |= clicked.box();
    repaint(dirty);
}

void KitWindow::raise_at(QPoint point, rt::KitEvent input, std::int32_t keys) {
    const int under = index_at(point);
    if (under != kNone) raise(under, input, point, keys);
}

void KitWindow::raise(int index, rt::KitEvent input, QPoint point, std::int32_t keys) {
    const KitControl& target = control(index);
    const std::optional<std::int32_t> event = target.event_for(input);
    if (!event) return;
    const rt::ControlNumber number = target.number();
    const std::int32_t position = pack_position(point - target.box().topLeft());
    host_.raise_event(number, *event, position, keys);
}

void KitWindow::change_look(int index, MouseLook look) {
    KitControl& target = control(index);
    if (target.set_look(look)) repaint(target.box());
}

}  // namespace kit
