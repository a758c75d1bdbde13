#pragma once
// Turns Qt's input events into the run time's messages: the same numbers for buttons and
// modifiers on every window kind.

#include <Qt>

#include "platform/backend.h"

class QSinglePointEvent;
class QWheelEvent;
class QKeyEvent;

namespace qtb {

// Ctrl 1, Shift 2, Alt 4, added up; other modifiers are not part of the run time's key state.
int modifier_bits(Qt::KeyboardModifiers modifiers);

// Left 1, right 2, middle 4: the same bits as Qt's own button flags.
int button_bits(Qt::MouseButtons buttons);

platform::Message pointer_message(platform::MessageKind kind, platform::NativeWindow window,
                                  const QSinglePointEvent& event);
platform::Message wheel_message(platform::NativeWindow window, const QWheelEvent& event);
platform::Message key_message(platform::NativeWindow window, const QKeyEvent& event);

}  // namespace qtb
