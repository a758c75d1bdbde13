#pragma once
// The backend for real desktops, on Qt 6 (xcb; Wayland where the compositor allows). Qt's event
// handlers only leave messages in an outbox; wait() and poll() hand them to the run time, so all
// of the program's handlers run from the run time's own loops.
//
// QApplication is made on first need, not in the constructor: the run time starts decoding the
// pictures before anything is shown, and that work overlaps Qt's own start-up this way.

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include <QByteArray>

#include "platform/backend.h"
#include "platform/qt/message_outbox.h"

class QApplication;
class QWidget;

namespace qtb {

class DeadlineAlarm;
class FramedWindow;
class LayeredWindow;
class MessageBoxes;
class OutsideDestruction;
class WindowMover;

class QtBackend final : public platform::Backend {
public:
    // `argc` and `argv` must outlive the backend (QApplication keeps them). The icon's PNG bytes
    // become every window's icon.
    QtBackend(int& argc, char** argv, const unsigned char* icon_png, std::size_t icon_size);
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    platform::Millis now() override;
    void wait(std::optional<platform::Millis> deadline, platform::MessageSink& sink) override;
    void poll(platform::MessageSink& sink) override;

    platform::Size primary_screen_size() override;
    int double_click_time() override;
    int double_click_distance() override;

    platform::NativeWindow create_window(const platform::NativeWindowSpec& spec) override;
    void destroy_window(platform::NativeWindow window) override;
    void show_window(platform::NativeWindow window, platform::ShowCommand command) override;
    platform::ShowState show_state(platform::NativeWindow window) override;
    void move_window(platform::NativeWindow window, platform::Point top_left) override;
    platform::Point window_position(platform::NativeWindow window) override;
    void set_window_enabled(platform::NativeWindow window, bool enabled) override;
    double pixel_ratio(platform::NativeWindow window) override;
    void present(platform::NativeWindow window, const platform::SurfaceView& surface,
                 const platform::Rect& dirty) override;
    void begin_window_move(platform::NativeWindow window, platform::Point press) override;

    int show_message_box(const platform::MessageBoxSpec& spec) override;
    bool open_url(const std::string& address) override;

    [[noreturn]] void end_process(int code) override;

    // The code end_process was given, for the process entry.
    std::optional<int> exit_code() const { return exit_code_; }
    // The widget behind a window handle, for tests and tools; null for unknown handles.
    QWidget* widget(platform::NativeWindow window) const;

private:
    struct Window {
        QWidget* widget = nullptr;
        LayeredWindow* layered = nullptr;  // exactly one of these two is set
        FramedWindow* framed = nullptr;
        bool gone = false;  // its native window was destroyed by another program
    };

    void ensure_application();
    const Window* find(platform::NativeWindow window) const;
    std::uint32_t hidden_owner();
    void destroyed_outside(std::uint32_t native_id);
    void post_close_request(platform::NativeWindow window);

    int* argc_;
    char** argv_;
    QByteArray icon_png_;
    std::optional<int> exit_code_;

    // Declared first, destroyed last: every Qt object below needs the application.
    std::unique_ptr<QApplication> application_;
    MessageOutbox outbox_;
    std::unique_ptr<DeadlineAlarm> alarm_;
    std::unique_ptr<WindowMover> mover_;
    std::unique_ptr<MessageBoxes> boxes_;
    std::unique_ptr<OutsideDestruction> outside_;
    std::unique_ptr<QWidget> hidden_owner_;
    std::map<platform::NativeWindow, Window> windows_;
    platform::NativeWindow next_window_ = 1;
};

}  // namespace qtb
