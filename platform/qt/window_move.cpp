#include "platform/qt/window_move.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>

#include "platform/qt/x11_support.h"

// Quiet unless asked for with QT_LOGGING_RULES="showcase.window.move.debug=true".
Q_LOGGING_CATEGORY(lcWindowMove, "showcase.window.move", QtWarningMsg)

namespace qtb {

// How the end of a manager move shows itself, measured with Qt 6.4 (xcb, XInput 2) under Xvfb
// with openbox: openbox grabs pointer and keyboard for the move, so the window sees FocusOut
// and WindowDeactivate soon after the hand-over, and the release never reaches it. When the
// button comes up openbox ungrabs, and Qt delivers WindowActivate and FocusIn (and the final
// Move) at that moment; the next pointer motion arrives with no button held. Focus comes back
// only if the window had it when the grab began (openbox focuses on press, so normally it
// does), and the pointer may not move again for a long time, so neither event is guaranteed.
// Hence both are only hints that make us ask the server for the button state, and while a
// manager move is in progress the state is also asked for every 50 ms as the last resort. The
// check runs only during a move, so an idle program still never wakes up.
constexpr int kReleaseCheckMs = 50;

WindowMover::WindowMover(MessageOutbox& outbox) : outbox_(outbox) {
    release_check_.setInterval(kReleaseCheckMs);
    release_check_.setTimerType(Qt::PreciseTimer);
    connect(&release_check_, &QTimer::timeout, this, [this] { finish_if_released(); });
}

void WindowMover::begin(QWidget* window, platform::NativeWindow id, QPoint press_global, bool button_down) {
    if (phase_ != Phase::idle) finish();
    window_ = window;
    id_ = id;
    press_global_ = press_global;
    press_offset_ = press_global - window->pos();
    phase_ = Phase::before_drag;
    // Pointer input queued after the press belongs to the move, as it would to a move loop.
    outbox_.drop_pointer_input(id);
    qCDebug(lcWindowMove) << "begin" << id << press_global << "button down" << button_down;
    if (!button_down) {
        finish();  // the release came with the press and was dropped from the outbox above
    } else if (!button_down_on_server()) {
        // Qt has not delivered the release yet (or lost it to a modal window): the move is over,
        // and the release, when it comes, is the move's.
        finish();
        owed_release_ = window;
    } else {
        // A release can be lost (a modal window that blocked it, a grab): asking the server now
        // and then keeps the move from waiting for it for ever.
        release_check_.start();
    }
}

bool WindowMover::button_down_on_server() const {
    return x11::available() ? x11::left_button_down() : bool(QGuiApplication::mouseButtons() & Qt::LeftButton);
}

bool WindowMover::filter(QWidget* window, QEvent* event) {
    if (owed_release_ && window == owed_release_) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            owed_release_.clear();
            return true;
        }
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) owed_release_.clear();
    }
    if (phase_ == Phase::idle || window != window_) return false;
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            qCDebug(lcWindowMove) << "move event" << mouse->globalPosition() << mouse->buttons();
            on_pointer_moved(mouse->globalPosition().toPoint(), mouse->buttons() & Qt::LeftButton);
            return true;
        }
        case QEvent::MouseButtonRelease:
            qCDebug(lcWindowMove) << "release event" << static_cast<QMouseEvent*>(event)->button();
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) finish();
            return true;
        case QEvent::Enter:
            qCDebug(lcWindowMove) << "enter event";
            if (phase_ == Phase::manager_move) finish_if_released();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Leave:
            qCDebug(lcWindowMove) << "swallowed" << event->type();
            return true;
        case QEvent::WindowActivate:
        case QEvent::FocusIn:
            qCDebug(lcWindowMove) << "seen" << event->type();
            if (phase_ == Phase::manager_move) finish_if_released();
            return false;
        default:
            return false;
    }
}

void WindowMover::abandon(const QWidget* window) {
    if (phase_ != Phase::idle && window_ == window) finish();
}

void WindowMover::on_pointer_moved(QPoint global, bool button_down) {
    switch (phase_) {
        case Phase::before_drag:
            if (!button_down) {
                finish();
            } else if ((global - press_global_).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
                release_check_.stop();
                hand_over();
                if (phase_ == Phase::own_move) window_->move(global - press_offset_);
            }
            break;
        case Phase::own_move:
            if (button_down) {
                window_->move(global - press_offset_);
            } else {
                finish();
            }
            break;
        case Phase::manager_move:
            // Qt's button state is stale after a manager move (see above): ask the server.
            finish_if_released();
            break;
        case Phase::idle:
            break;
    }
}

void WindowMover::hand_over() {
    if (x11::available()) {
        if (x11::manager_supports_move()) {
            // The manager takes the original press point, so the window keeps the press offset
            // and does not lag the pointer by the drag distance.
            const qreal ratio = window_->devicePixelRatioF();
            x11::start_manager_move(static_cast<std::uint32_t>(window_->winId()),
                                    QPoint(qRound(press_global_.x() * ratio), qRound(press_global_.y() * ratio)));
            phase_ = Phase::manager_move;
            release_check_.start();
            qCDebug(lcWindowMove) << "handed to the window manager";
            return;
        }
    } else if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove()) {
        // Wayland: only the compositor can move windows; it answers the button's release with
        // the pointer's re-entry, which Qt delivers as a release or a move without buttons.
        phase_ = Phase::manager_move;
        return;
    }
    phase_ = Phase::own_move;
    qCDebug(lcWindowMove) << "moving the window ourselves";
}

void WindowMover::finish_if_released() {
    if (phase_ != Phase::manager_move && phase_ != Phase::before_drag) return;
    if (button_down_on_server()) return;
    QWidget* window = window_;
    const bool release_pending = phase_ == Phase::before_drag;
    finish();
    // Before the drag Qt still delivers the release to the window once it has it.
    if (release_pending) owed_release_ = window;
}

void WindowMover::finish() {
    release_check_.stop();
    const platform::NativeWindow id = id_;
    qCDebug(lcWindowMove) << "end" << id;
    phase_ = Phase::idle;
    window_.clear();
    id_ = 0;
    platform::Message ended;
    ended.kind = platform::MessageKind::move_ended;
    ended.window = id;
    outbox_.post(std::move(ended));
}

}  // namespace qtb
