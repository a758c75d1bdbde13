#pragma once
// Moving a drag-anywhere window by a left press, as the system's move loop does for a press on
// a caption. The run time asks for the move after it has dispatched the press; from then on the
// move owns that window's pointer input until the button is up again, and then posts move_ended.
//
//   before_drag   button held, pointer within the drag distance of the press: nothing moves, so a
//                 plain click never leaves the window hanging on the pointer. Release: done.
//   manager_move  past the drag distance: the window manager moves the window. It grabs the
//                 pointer, so the release normally never reaches us; see finish_if_released().
//   own_move      no manager that can move windows: the window follows the pointer, keeping the
//                 press offset, until the release.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/backend.h"
#include "platform/qt/message_outbox.h"

namespace qtb {

class WindowMover final : public QObject {
public:
    explicit WindowMover(MessageOutbox& outbox);

    // `press_global` is where the press happened, in global coordinates; `button_down` whether
    // the left button is still down as far as the window has seen.
    void begin(QWidget* window, platform::NativeWindow id, QPoint press_global, bool button_down);

    // Called first for every event of a window. True when the event belongs to a move in
    // progress and must not reach the run time.
    bool filter(QWidget* window, QEvent* event);

    // The window is going away: its move ends here.
    void abandon(const QWidget* window);

    bool moving(const QWidget* window) const { return phase_ != Phase::idle && window_ == window; }

private:
    enum class Phase { idle, before_drag, manager_move, own_move };

    void on_pointer_moved(QPoint global, bool button_down);
    void hand_over();
    void finish_if_released();
    void finish();
    bool button_down_on_server() const;

    MessageOutbox& outbox_;
    Phase phase_ = Phase::idle;
    QPointer<QWidget> window_;
    platform::NativeWindow id_ = 0;
    QPoint press_global_;
    QPoint press_offset_;  // from the window's top left corner to the press
    QTimer release_check_;
    // A move that ended because the server already reported the button up, before Qt delivered
    // the release: that release still belongs to the move and must not reach the run time.
    QPointer<QWidget> owed_release_;
};

}  // namespace qtb
