/*
 * Converts Qt input events into run time messages: modifiers and mouse buttons become small bit
 * sets, and pointer, wheel and key events fill a Message with the window, positions and event
 * time. The wheel and key builders reuse the same helpers, so every message kind carries identical
 * bit values.
 */
#include "platform/qt/input_translation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace qtb {

int modifier_bits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ControlModifier) bits |= platform::modifier_ctrl;
    if (modifiers & Qt::ShiftModifier) bits |= platform::modifier_shift;
    if (modifiers & Qt::AltModifier) bits |= platform::modifier_alt;
    return bits;
}

int button_bits(Qt::MouseButtons buttons) {
    // The mask keeps only three button flags, and Qt's left, right and middle are 1, 2 and 4, so
    // the cast gives the run time's bits directly: left plus middle gives 5.
    return static_cast<int>(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}

platform::Message pointer_message(platform::MessageKind kind, platform::NativeWindow window,
                                  const QSinglePointEvent& event) {
    platform::Message m;
    m.kind = kind;
    m.window = window;
    const QPoint at = event.position().toPoint();
    m.x = at.x();
    m.y = at.y();
    const QPoint on_screen = event.globalPosition().toPoint();
    m.screen = {on_screen.x(), on_screen.y()};
    // The window system's time of the event (on X11 the server's), not when it reached us.
    m.event_time = static_cast<platform::Millis>(event.timestamp());
    m.buttons = button_bits(event.buttons());
    m.modifiers = modifier_bits(event.modifiers());
    return m;
}

platform::Message wheel_message(platform::NativeWindow window, const QWheelEvent& event) {
    return pointer_message(platform::MessageKind::wheel, window, event);
}

platform::Message key_message(platform::NativeWindow window, const QKeyEvent& event) {
    platform::Message m;
    m.kind = platform::MessageKind::key;
    m.window = window;
    m.key = event.key();
    m.modifiers = modifier_bits(event.modifiers());
    return m;
}

}  // namespace qtb
