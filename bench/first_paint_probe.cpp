// Times a program from exec to its first paint on the X screen:
//
//   first_paint_probe [--title TITLE] [--at X,Y] [--root RRGGBB] [--expect RRGGBB | --settle SECONDS]
//                     [--timeout SECONDS] -- PROGRAM ARGS...
//
// Starts PROGRAM, waits for the first top-level window of that process (and of that title, when
// given) to be mapped, then reads the screen pixel at X,Y inside the window (default 20,20) once a
// millisecond until it shows the expected colour (--expect), or, without one, neither the root
// colour (default 3a6ea5) nor black: the window's own pixels have then reached the screen, past
// the compositor. The expected colour is what the finished window shows there, so a window face
// painted before its contents does not count; --settle learns it: it waits that long after the
// map and prints the pixel then. Prints one line,
//   mapped_ms=M painted_ms=P pixel=#rrggbb
// with both times counted from just before the fork, ends the program and exits 0; exits 2 when
// the timeout (default 20 s) passes first. The program finds the probe's start, on the monotonic
// clock in milliseconds, in FIRST_PAINT_PROBE_START_MS. The pixel is read from the root window, where the
// compositor draws what the user sees.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Options {
    std::string title;
    int x = 20, y = 20;
    std::uint32_t root_colour = 0x3a6ea5;
    double timeout_s = 20;
    bool expecting = false;
    std::uint32_t expected = 0;
    double settle_s = 0;
    char** command = nullptr;
};

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: first_paint_probe [--title T] [--at X,Y] [--root RRGGBB] [--expect RRGGBB | --settle S] [--timeout S] -- PROGRAM ARGS...\n");
    std::exit(64);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            if (i + 1 >= argc) usage();
            o.command = argv + i + 1;
            return o;
        }
        if (i + 1 >= argc) usage();
        const char* v = argv[++i];
        if (a == "--title") o.title = v;
        else if (a == "--at" && std::sscanf(v, "%d,%d", &o.x, &o.y) == 2) continue;
        else if (a == "--root") o.root_colour = static_cast<std::uint32_t>(std::strtoul(v, nullptr, 16));
        else if (a == "--timeout") o.timeout_s = std::atof(v);
        else if (a == "--expect") {
            o.expecting = true;
            o.expected = static_cast<std::uint32_t>(std::strtoul(v, nullptr, 16));
        } else if (a == "--settle") o.settle_s = std::atof(v);
        else usage();
    }
    usage();
}

// Far enough from a colour to be sure it is not that colour (dithering and rounding aside).
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (d > 8 || d < -8) return false;
    }
    return true;
}

class Display {
public:
    Display() : conn_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(conn_)) {
            std::fprintf(stderr, "first_paint_probe: cannot open the display\n");
            std::exit(1);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        pid_atom_ = atom("_NET_WM_PID");
        name_atom_ = atom("_NET_WM_NAME");
        utf8_atom_ = atom("UTF8_STRING");
    }
    ~Display() { xcb_disconnect(conn_); }

    xcb_connection_t* conn() const { return conn_; }
    xcb_window_t root() const { return root_; }

    void select(xcb_window_t window, std::uint32_t mask) {
        xcb_generic_error_t* error = xcb_request_check(
            conn_, xcb_change_window_attributes_checked(conn_, window, XCB_CW_EVENT_MASK, &mask));
        std::free(error);  // a window already gone is no concern
    }

    bool mapped(xcb_window_t window) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, window), nullptr), &std::free);
        return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    }

    bool belongs_to(xcb_window_t window, pid_t pid, const std::string& title) {
        if (property(window, pid_atom_, XCB_ATOM_CARDINAL).size() != 4) return false;
        std::uint32_t owner = 0;
        std::memcpy(&owner, property(window, pid_atom_, XCB_ATOM_CARDINAL).data(), 4);
        if (owner != static_cast<std::uint32_t>(pid)) return false;
        return title.empty() || property(window, name_atom_, utf8_atom_) == title;
    }

    // The screen pixel at (x, y) of `window`, as 0xRRGGBB; false when the window is gone.
    bool pixel(xcb_window_t window, int x, int y, std::uint32_t& colour) {
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
            xcb_translate_coordinates_reply(
                conn_, xcb_translate_coordinates(conn_, window, root_, static_cast<std::int16_t>(x),
                                                 static_cast<std::int16_t>(y)),
                nullptr),
            &std::free);
        if (!at) return false;
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(conn_,
                                xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, at->dst_x, at->dst_y, 1, 1,
                                              ~0u),
                                nullptr),
            &std::free);
        if (!image || xcb_get_image_data_length(image.get()) < 3) return false;
        const std::uint8_t* bgr = xcb_get_image_data(image.get());
        colour = static_cast<std::uint32_t>(bgr[2]) << 16 | static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0];
        return true;
    }

private:
    xcb_atom_t atom(const char* name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{0};
    }

    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(conn_, xcb_get_property(conn_, 0, window, name, type, 0, 1024), nullptr),
            &std::free);
        if (!reply) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }

    xcb_connection_t* conn_;
    xcb_window_t root_ = 0;
    xcb_atom_t pid_atom_ = 0, name_atom_ = 0, utf8_atom_ = 0;
};

void end_child(pid_t child) {
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Waits for the first window of `child` (and `title`) to be mapped; 0 when the time runs out.
xcb_window_t wait_for_map(Display& display, pid_t child, const Options& o, double deadline) {
    std::vector<xcb_window_t> watched;
    while (now_ms() < deadline) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "first_paint_probe: the program ended before showing a window\n");
            std::exit(1);
        }
        pollfd fd{xcb_get_file_descriptor(display.conn()), POLLIN, 0};
        poll(&fd, 1, 5);
        while (xcb_generic_event_t* event = xcb_poll_for_event(display.conn())) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            const int type = event->response_type & ~0x80;
            xcb_window_t candidate = 0;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent != display.root()) continue;
                watched.push_back(created->window);
                display.select(created->window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
                // Mapped before the selection took effect: its MapNotify has gone by unseen.
                if (display.mapped(created->window)) candidate = created->window;
            } else if (type == XCB_MAP_NOTIFY) {
                candidate = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            }
            if (!candidate) continue;
            bool ours = false;
            for (xcb_window_t w : watched) ours = ours || w == candidate;
            if (ours && display.belongs_to(candidate, child, o.title)) return candidate;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    Display display;
    display.select(display.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);

    const double start = now_ms();
    const double deadline = start + o.timeout_s * 1000.0;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        // Lets a traced program put its own times on the same scale (startup_trace does).
        setenv("FIRST_PAINT_PROBE_START_MS", std::to_string(start).c_str(), 1);
        execvp(o.command[0], o.command);
        std::perror("first_paint_probe: exec");
        _exit(127);
    }

    const xcb_window_t window = wait_for_map(display, child, o, deadline);
    const double mapped = now_ms() - start;
    std::uint32_t colour = 0;
    bool painted = false;
    if (window && o.settle_s > 0) usleep(static_cast<useconds_t>(o.settle_s * 1e6));
    while (window && now_ms() < deadline) {
        const bool seen = display.pixel(window, o.x, o.y, colour);
        if (seen && (o.settle_s > 0 || (o.expecting ? near(colour, o.expected)
                                                    : !near(colour, o.root_colour) && !near(colour, 0)))) {
            painted = true;
            break;
        }
        usleep(1000);
    }
    const double painted_at = now_ms() - start;
    end_child(child);
    if (!painted) {
        std::fprintf(stderr, "first_paint_probe: no %s within %.0f s\n", window ? "paint" : "window", o.timeout_s);
        return 2;
    }
    std::printf("mapped_ms=%.1f painted_ms=%.1f pixel=#%06x\n", mapped, painted_at, colour);
    return 0;
}
