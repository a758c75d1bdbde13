#pragma once
// An ordinary framed top-level window with plain controls: push buttons and picture boxes. Its
// place and size are the outer ones, frame included, as the window's description gives them.

#include <functional>

#include <QMargins>
#include <QRect>
#include <QWidget>

#include "platform/backend.h"
#include "platform/qt/message_outbox.h"

class QPushButton;

namespace qtb {

class FramedWindow final : public QWidget {
public:
    FramedWindow(platform::NativeWindow id, const platform::NativeWindowSpec& spec, MessageOutbox& outbox);

    // Shows the window: the first time it also sizes it for the manager's frame and, for a window
    // of the hidden owner, keeps it out of the task bar. `owner` gives that owner's native window;
    // it is asked for only once the window has been mapped, so that making the owner overlaps the
    // manager's framing of this window instead of holding up its map.
    void show_first_time(const std::function<std::uint32_t()>& owner);
    bool shown_before() const { return shown_before_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add_controls(const platform::NativeWindowSpec& spec);
    void place_for_frame(const QMargins& frame);
    void correct_for_actual_frame();

    platform::NativeWindow id_;
    MessageOutbox& outbox_;
    QRect outer_;
    bool owned_ = false;
    bool esc_closes_ = false;
    bool shown_before_ = false;
    bool frame_asked_ = false;  // the manager has been asked which frame it would draw
    QMargins assumed_frame_;  // the frame the client size was computed for
    bool frame_checked_ = false;
};

}  // namespace qtb
