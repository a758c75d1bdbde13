#include "platform/qt/outside_destruction.h"

#include <QByteArray>
#include <xcb/xcb.h>

namespace qtb {

bool OutsideDestruction::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    // A window hears of its own destruction (event == window); a parent that listens to its
    // children would hear it again, and only top-levels matter here.
    if (destroyed->event == destroyed->window) destroyed_(destroyed->window);
    return false;
}

}  // namespace qtb
