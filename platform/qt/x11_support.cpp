/*
 * Talks to the X server over the xcb connection Qt already holds, looked up again on each call, so
 * every entry point returns early or answers false when Qt is not running on xcb. Replies are
 * owned by a pointer that frees them, atoms are interned by name each time they are used, and
 * property reads keep only 32-bit values of the requested type. Requests that change something are
 * flushed at once, while queries block until their reply arrives. Frame extents take two calls:
 * ask_frame_extents clears the old property and sends the question, then asked_frame_extents polls
 * for the manager's answer.
 */
#include "platform/qt/x11_support.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include <QGuiApplication>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace qtb::x11 {

namespace {

// xcb replies are malloc'd and must be released with free; this pointer does that on every path,
// early returns included.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> take(T* reply) {
    return Reply<T>(reply, &std::free);
}

xcb_connection_t* connection() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

// Uses the first screen listed in the connection setup as the root window.
xcb_window_t root_window(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// only_if_exists is 0, so an unknown name is created instead of coming back as none; only a failed
// reply gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, std::string_view name) {
    auto reply = take(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property, empty when it is missing or has another format.
std::vector<std::uint32_t> property_values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                           xcb_atom_t type) {
    // long_length counts 4-byte units, so at most 4096 values are read and any beyond that are cut
    // off; delete is 0, so reading leaves the property in place.
    auto reply = take(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr));
    // A missing property comes back with type none and format 0, so it fails these checks and
    // yields an empty list.
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by 4 gives the number of 32-bit values.
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// The message is addressed to the root with the substructure masks, the way EWMH client messages
// reach the window manager; propagate is 0.
void send_to_root(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, const std::uint32_t (&data)[5]) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(std::begin(data), std::end(data), event.data.data32);
    xcb_send_event(c, 0, root_window(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// True when an EWMH window manager runs and lists `feature` among what it supports.
bool manager_supports(std::string_view feature) {
    xcb_connection_t* c = connection();
    if (!c) return false;
    const xcb_window_t root = root_window(c);
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    // A stale check window left by a manager that has exited does not point to itself.
    const auto child = property_values(c, root, check, XCB_ATOM_WINDOW);
    // A live manager shows as the root naming window W and W naming W again; any mismatch or empty
    // list means no manager.
    if (child.empty() || property_values(c, child[0], check, XCB_ATOM_WINDOW) != child) return false;
    const auto supported = property_values(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    // Because atom() interns the feature, a name the server has never seen gets a fresh atom that
    // no supported list contains.
    return std::find(supported.begin(), supported.end(), atom(c, feature)) != supported.end();
}

}  // namespace

bool available() { return connection() != nullptr; }

void set_input_region(std::uint32_t window, const std::vector<platform::Rect>& region) {
    xcb_connection_t* c = connection();
    if (!c || window == 0) return;
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(region.size());
    for (const platform::Rect& r : region) {
        // Each rectangle is narrowed to the 16-bit fields that SHAPE uses.
        rects.push_back({static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                         static_cast<std::uint16_t>(r.width), static_cast<std::uint16_t>(r.height)});
    }
    // SO_SET replaces the whole input shape, so an empty region leaves the window taking no
    // pointer input at all.
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0,
                         static_cast<std::uint32_t>(rects.size()), rects.data());
    xcb_flush(c);
}

bool manager_supports_move() { return manager_supports("_NET_WM_MOVERESIZE"); }

void start_manager_move(std::uint32_t window, QPoint press_root) {
    xcb_connection_t* c = connection();
    if (!c) return;
    constexpr std::uint32_t move = 8;           // _NET_WM_MOVERESIZE_MOVE
    constexpr std::uint32_t left_button = 1;
    // Source 1 marks the request as coming from a normal application.
    constexpr std::uint32_t from_application = 1;
    // The implicit grab of the press would keep the manager from grabbing the pointer itself.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    // The data words follow the EWMH order: x_root, y_root, direction, button, source.
    send_to_root(c, window, atom(c, "_NET_WM_MOVERESIZE"),
                 {static_cast<std::uint32_t>(press_root.x()), static_cast<std::uint32_t>(press_root.y()), move,
                  left_button, from_application});
    xcb_flush(c);
}

bool left_button_down() {
    xcb_connection_t* c = connection();
    if (!c) return false;
    // Queries relative to the root; only the button-1 bit of the returned mask is used.
    auto reply = take(xcb_query_pointer_reply(c, xcb_query_pointer(c, root_window(c)), nullptr));
    return reply && (reply->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0;
}

void clear_title(std::uint32_t window) {
    xcb_connection_t* c = connection();
    if (!c || window == 0) return;
    // Replaces the property with zero bytes of UTF8_STRING, which leaves an empty title in place
    // rather than removing the property.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8, 0,
                        nullptr);
    xcb_flush(c);
}

void add_skip_taskbar_state(std::uint32_t window) {
    xcb_connection_t* c = connection();
    if (!c || window == 0) return;
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    // APPEND keeps any states already set; each further call lists the atom once more.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c);
}

void set_transient_for(std::uint32_t window, std::uint32_t owner) {
    xcb_connection_t* c = connection();
    if (!c || window == 0 || owner == 0) return;
    const xcb_window_t value = owner;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &value);
    xcb_flush(c);
}

bool ask_frame_extents(std::uint32_t window) {
    xcb_connection_t* c = connection();
    if (!c || window == 0 || !manager_supports("_NET_REQUEST_FRAME_EXTENTS")) return false;
    // Deleting the property first means that anything asked_frame_extents finds afterwards was set
    // in answer to this request.
    xcb_delete_property(c, window, atom(c, "_NET_FRAME_EXTENTS"));
    // The message carries no data words; its window field names the window being asked about.
    send_to_root(c, window, atom(c, "_NET_REQUEST_FRAME_EXTENTS"), {0, 0, 0, 0, 0});
    xcb_flush(c);
    return true;
}

std::optional<QMargins> asked_frame_extents(std::uint32_t window) {
    xcb_connection_t* c = connection();
    if (!c || window == 0) return std::nullopt;
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // The manager answers by setting the property, normally within a millisecond or two of the
    // question. This runs once per framed window, before it is shown, so a short bounded wait
    // is acceptable.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (true) {
        const auto values = property_values(c, window, extents, XCB_ATOM_CARDINAL);
        if (values.size() == 4) {
            // EWMH orders the extents left, right, top, bottom, while QMargins takes left, top,
            // right, bottom, so indices 1 and 2 trade places.
            return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                            static_cast<int>(values[3]));
        }
        // The deadline is checked after each read, so at least one read always happens.
        if (std::chrono::steady_clock::now() >= give_up) return std::nullopt;
        // Sleeping 1 ms between reads means an answer that never comes costs roughly 200 round
        // trips.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace qtb::x11
