// Drives the Qt backend by hand or from a script, the way the run time will: one loop on
// wait(), every message printed to stdout as one line, a window move started after each
// ordinary left press. Commands on stdin (one a line) reach the backend's other operations.
//
//   qt_backend_driver [--framed]
//
// Commands: framed, box <caption>|<text>, minimise, normal, restore, state, pos,
// move <x> <y>, enable, disable, url <address>, bench, bench-region, close.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <string>
#include <vector>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSocketNotifier>
#include <QWidget>

#include "platform/pictures/picture_room.h"
#include "platform/qt/qt_backend.h"
#include "platform/runtime/double_click.h"
#include "tests/byte_set_of.h"

namespace {

using platform::MessageKind;

constexpr std::uint32_t kButton = 0x16012538;
// Size of the layered panel and of its surface. make_panel centres a window of this size by
// integer division, so on a 1920 x 1080 screen it sits at (1920-557)/2 = 681, (1080-372)/2 = 354.
constexpr int kPanelWidth = 557;
constexpr int kPanelHeight = 372;

// Gives each message kind its name for the one-line report. The trailing "?" covers any value
// outside the listed enumerators, which would fall out of the switch.
const char* kind_name(MessageKind kind) {
    switch (kind) {
        case MessageKind::pointer_moved: return "pointer_moved";
        case MessageKind::left_pressed: return "left_pressed";
        case MessageKind::left_double_clicked: return "left_double_clicked";
        case MessageKind::left_released: return "left_released";
        case MessageKind::right_pressed: return "right_pressed";
        case MessageKind::right_released: return "right_released";
        case MessageKind::wheel: return "wheel";
        case MessageKind::key: return "key";
        case MessageKind::pointer_left_window: return "pointer_left_window";
        case MessageKind::close_requested: return "close_requested";
        case MessageKind::control_clicked: return "control_clicked";
        case MessageKind::control_pressed: return "control_pressed";
        case MessageKind::box_dismissed: return "box_dismissed";
        case MessageKind::move_ended: return "move_ended";
        case MessageKind::task: return "task";
    }
    return "?";
}

// The layered window's surface: transparent margins (columns 0-1 and 552-556, row 0), a white
// panel at alpha 204 with rounded corners, and an opaque red disc near the top right corner.
QImage panel_surface() {
    // The format is premultiplied, so the alpha-204 white below is stored as 204,204,204,204. The
    // image is filled transparent first because a new QImage's pixels are uninitialised.
    QImage surface(kPanelWidth, kPanelHeight, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 204));
    painter.drawRoundedRect(QRectF(2, 2, 550, 370), 10, 10);
    painter.setBrush(QColor(251, 37, 37));
    painter.drawEllipse(QRectF(522, 10, 15, 15));
    return surface;
}

// A PNG file's bytes as a byte set (dimension count, length, bytes), the form pictures come in.
std::vector<unsigned char> byte_set_of(const QByteArray& png) {
    // Qt keeps bytes as char, so the data is reinterpreted as unsigned char and paired with its
    // size for the helper.
    return test_support::byte_set_of({reinterpret_cast<const unsigned char*>(png.constData()), static_cast<std::size_t>(png.size())});
}

// Encodes a 1920 x 1080 diagonal gradient as a PNG in memory. The two colour pairs the constructor
// passes give the framed window's picture boxes different contents, far larger than the 352 x 208
// cells they fill.
QByteArray synthetic_png(QColor from, QColor to) {
    QImage picture(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The program's icon: 128 x 128, as the real one.
const QByteArray& icon_png() {
    // Built once, on the first call. The constructor calls icon_png() twice, once for the data and
    // once for the size, and both calls refer to this one buffer, so the two agree.
    static const QByteArray bytes = [] {
        QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(3, 101, 220));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(8, 8, 112, 112));
        painter.end();
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
        return out;
    }();
    return bytes;
}

// Gathers the messages handed out by one wait, in the order posted, so that they are handled after
// wait has returned rather than from inside it.
struct Collector final : platform::MessageSink {
    std::deque<platform::Message> messages;
    void post(platform::Message message) override { messages.push_back(std::move(message)); }
};

class Driver {
public:
    // argc is taken by reference and passed on to the backend together with argv.
    Driver(int& argc, char** argv)
        : backend_(argc, argv, reinterpret_cast<const unsigned char*>(icon_png().constData()),
                   static_cast<std::size_t>(icon_png().size())) {
        // Slots 0 and 1 hold real PNGs of two gradients. Slot 2 holds bytes that are not a picture
        // and is not decoded ahead, so the third picture box gets whatever the room makes of
        // undecodable input.
        pictures_[0] = byte_set_of(synthetic_png(Qt::darkBlue, Qt::cyan));
        pictures_[1] = byte_set_of(synthetic_png(Qt::darkGreen, Qt::yellow));
        pictures_[2] = byte_set_of("not a picture");
        // Started before anything else, as the run time does, so that decoding overlaps start-up.
        for (int i = 0; i < 2; ++i) room_.decode_ahead(pictures_[i].data(), {352, 208});
    }

    int run(bool framed_at_start) {
        try {
            make_panel();
            if (framed_at_start) make_framed();
            // Watches stdin from within the Qt event loop that wait runs, so a typed command is
            // read while the driver is blocked in wait. The notifier lives in this frame, and so
            // for the whole loop.
            QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
            QObject::connect(&commands, &QSocketNotifier::activated, [&] { read_command(commands); });
            for (;;) {
                // A fresh sink on each pass, so every message is handled exactly once.
                Collector sink;
                // No deadline is given. The loop has no other exit, so run returns only through
                // the ProcessEnded catch.
                backend_.wait(std::nullopt, sink);
                for (platform::Message& m : sink.messages) handle(m);
            }
        } catch (const platform::ProcessEnded& ended) {
            // The code is printed as well as returned, so a script sees it on stdout and in the
            // exit status.
            std::printf("ended code=%d\n", ended.code);
            return ended.code;
        }
    }

private:
    void make_panel() {
        const platform::Size screen = backend_.primary_screen_size();
        platform::NativeWindowSpec spec;
        // Layered, so the surface's transparent margins and alpha decide what is shown of the
        // window.
        spec.layered = true;
        spec.minimise_box = true;
        spec.close_box = true;
        spec.outer = {(screen.width - kPanelWidth) / 2, (screen.height - kPanelHeight) / 2, kPanelWidth, kPanelHeight};
        panel_ = backend_.create_window(spec);
        surface_ = panel_surface();
        // The whole surface is handed over before the window is shown, so the window has content
        // when it first appears.
        backend_.present(panel_, view(), {0, 0, kPanelWidth, kPanelHeight});
        backend_.show_window(panel_, platform::ShowCommand::normal);
        // Prints the window id, its native X id and its position so that a script can find the
        // window. The flush matters because stdout is buffered when piped.
        std::printf("panel window=%u xid=0x%llx at %d,%d\n", panel_,
                    static_cast<unsigned long long>(backend_.widget(panel_)->winId()), spec.outer.left, spec.outer.top);
        std::fflush(stdout);
    }

    void make_framed() {
        const platform::Size screen = backend_.primary_screen_size();
        platform::NativeWindowSpec spec;
        spec.title = "效果图   需要加群";
        // Centred the same way as the panel, for a 708 x 452 outer rectangle.
        spec.outer = {(screen.width - 708) / 2, (screen.height - 452) / 2, 708, 452};
        spec.minimise_box = true;
        spec.close_box = true;
        spec.owned_by_hidden_owner = true;
        spec.esc_closes = true;
        spec.controls.push_back({platform::NativeControlKind::push_button, kButton, {464, 296, 120, 40},
                                 "点击加群：735168420\n联系管理员", {}});
        // Three 352 x 208 cells: two side by side at the top and the third below the first. This
        // matches the size the constructor decoded ahead. Each box's id is 0x16012530 plus its
        // index.
        const platform::Rect cells[3] = {{0, 0, 352, 208}, {352, 0, 352, 208}, {0, 208, 352, 208}};
        for (int i = 0; i < 3; ++i) {
            spec.controls.push_back({platform::NativeControlKind::picture_box, 0x16012530u + static_cast<unsigned>(i),
                                     cells[i], "", room_.take(pictures_[i].data(), {cells[i].width, cells[i].height})});
        }
        framed_ = backend_.create_window(spec);
        // The panel stays disabled while the framed window is up. handle enables it again when
        // that window's close is requested.
        backend_.set_window_enabled(panel_, false);
        backend_.show_window(framed_, platform::ShowCommand::normal);
        // The client's size as shown: sized for the frame the manager announced beforehand.
        const QSize shown = backend_.widget(framed_)->size();
        std::printf("framed window=%u xid=0x%llx size=%dx%d\n", framed_,
                    static_cast<unsigned long long>(backend_.widget(framed_)->winId()), shown.width(), shown.height());
        std::fflush(stdout);
    }

    // Describes surface_ to the backend without copying it, so the view is only good while
    // surface_ keeps its buffer. The last field is the row stride in pixels, bytesPerLine over the
    // 4 bytes of an ARGB32 pixel: 2228 / 4 = 557 for this surface.
    platform::SurfaceView view() const {
        return {reinterpret_cast<const std::uint32_t*>(surface_.constBits()), surface_.width(), surface_.height(),
                static_cast<int>(surface_.bytesPerLine() / 4)};
    }

    void handle(const platform::Message& m) {
        // Every field is printed whatever the kind, so each message is one line of fixed layout.
        // The flush keeps a reading script in step.
        std::printf("%s window=%u x=%d y=%d buttons=%d modifiers=%d key=%d control=0x%x box=%d result=%d time=%lld\n",
                    kind_name(m.kind), m.window, m.x, m.y, m.buttons, m.modifiers, m.key, m.control, m.box, m.result,
                    static_cast<long long>(m.time));
        std::fflush(stdout);
        switch (m.kind) {
            case MessageKind::left_pressed:
                // An ordinary press starts a window move; the second press of a double click does not.
                if (m.window == panel_ && !double_clicks_.is_second_press(m, backend_.double_click_time(),
                                                                          backend_.double_click_distance()))
                    backend_.begin_window_move(panel_, {m.x, m.y});
                break;
            case MessageKind::close_requested:
                // The panel is enabled again before the framed window goes. framed_ is set back to
                // 0 so that no later message matches the destroyed window.
                if (m.window == framed_) {
                    backend_.set_window_enabled(panel_, true);
                    backend_.destroy_window(framed_);
                    framed_ = 0;
                } else if (m.window == panel_) {
                    // Closing the panel destroys it and ends the process with code 0.
                    backend_.destroy_window(panel_);
                    backend_.end_process(0);
                }
                break;
            case MessageKind::control_clicked:
                // The control field is not checked, so any control click opens the fixed address.
                // The printed 1 or 0 is what open_url returned.
                std::printf("open_url %d\n", backend_.open_url("https://jq.qq.com/?_wv=1027&k=Rw7nTb2L") ? 1 : 0);
                break;
            default:
                break;
        }
    }

    void read_command(QSocketNotifier& notifier) {
        std::string line;
        if (!std::getline(std::cin, line)) {
            notifier.setEnabled(false);  // end of input: stop watching, or the loop would spin
            return;
        }
        // The verb is the text before the first space, and rest is the text after it: "move 10 20"
        // gives "move" and "10 20". A line with no space is all verb, with rest empty.
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "framed") {
            make_framed();
        } else if (verb == "box") {
            // Splits at the first bar: "Hi|a|b" gives caption "Hi" and text "a|b". Without a bar,
            // the whole of rest is the caption and the text is empty.
            const auto bar = rest.find('|');
            platform::MessageBoxSpec spec{rest.substr(0, bar), bar == std::string::npos ? "" : rest.substr(bar + 1)};
            std::printf("box id=%d\n", backend_.show_message_box(spec));
        } else if (verb == "minimise") {
            backend_.show_window(panel_, platform::ShowCommand::minimised);
        } else if (verb == "normal") {
            backend_.show_window(panel_, platform::ShowCommand::normal);
        } else if (verb == "restore") {
            backend_.show_window(panel_, platform::ShowCommand::restore);
        } else if (verb == "state") {
            // The show state is printed as its enumerator's integer value.
            std::printf("state %d\n", static_cast<int>(backend_.show_state(panel_)));
        } else if (verb == "pos") {
            const platform::Point at = backend_.window_position(panel_);
            std::printf("pos %d,%d\n", at.x, at.y);
        } else if (verb == "move") {
            int x = 0, y = 0;
            // x and y start at 0, so any number that is missing or fails to parse moves that
            // coordinate to 0.
            std::sscanf(rest.c_str(), "%d %d", &x, &y);
            backend_.move_window(panel_, {x, y});
        } else if (verb == "enable" || verb == "disable") {
            backend_.set_window_enabled(panel_, verb == "enable");
        } else if (verb == "url") {
            std::printf("open_url %d\n", backend_.open_url(rest) ? 1 : 0);
        } else if (verb == "bench") {
            bench_present(false);
        } else if (verb == "bench-region") {
            bench_present(true);
        } else if (verb == "close") {
            // Asks the widget itself to close, rather than calling destroy_window, so that closing
            // goes the way a window-system close would.
            backend_.widget(panel_)->close();
        } else {
            std::printf("unknown command %s\n", verb.c_str());
        }
        std::fflush(stdout);
    }

    // The cost of handing over one changed control (a 26 x 26 dot) in the middle of the panel;
    // with `region_changes`, every round also turns one of its pixels transparent or back, so
    // the input region is rebuilt each time.
    void bench_present(bool region_changes) {
        // Fewer rounds when the region changes, as each of those rounds also rebuilds the input
        // region.
        const int rounds = region_changes ? 2000 : 20000;
        // This is the top-left pixel of the presented 26 x 26 rectangle, at column 448 and row
        // 152. The non-const scanLine detaches surface_ if it is shared, so the writes stay in
        // this image.
        auto* corner = reinterpret_cast<std::uint32_t*>(surface_.scanLine(152)) + 448;
        const std::uint32_t kept = *corner;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            // Even rounds write 0, a transparent pixel, and odd rounds put the kept value back, so
            // the pixel's alpha flips on every round.
            if (region_changes) *corner = (i % 2) ? kept : 0u;
            backend_.present(panel_, view(), {448, 152, 26, 26});
        }
        const auto spent = std::chrono::steady_clock::now() - start;
        *corner = kept;
        // The pixel is restored and presented once more, outside the timed span, so the panel ends
        // as it began.
        backend_.present(panel_, view(), {448, 152, 26, 26});
        // The average is the whole span over the round count, in microseconds.
        std::printf("present 26x26%s avg_us=%.3f\n", region_changes ? " with region change" : "",
                    std::chrono::duration<double, std::micro>(spent).count() / rounds);
    }

    // Declared first, so the backend is constructed before every other member and destroyed after
    // them.
    qtb::QtBackend backend_;
    // Indexed as the framed window's three picture boxes. Declared before room_, so the buffers
    // whose pointers room_ was given outlive it.
    std::vector<unsigned char> pictures_[3];
    pictures::Room room_;
    QImage surface_;
    // 0 stands for no window. framed_ returns to 0 once the framed window is destroyed.
    platform::NativeWindow panel_ = 0;
    platform::NativeWindow framed_ = 0;
    // Remembers earlier left presses, so handle can tell the second press of a double click from
    // an ordinary one.
    rt::DoubleClickDetector double_clicks_;
};

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at, and it is read before the backend is given argv.
    const bool framed = argc > 1 && std::string(argv[1]) == "--framed";
    Driver driver(argc, argv);
    return driver.run(framed);
}
