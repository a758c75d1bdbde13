#pragma once
// A frameless, per-pixel translucent top-level window that shows one premultiplied ARGB surface
// painted elsewhere, and reports its raw pointer and key input. Pixels with alpha 0 let the
// pointer through to whatever lies behind the window. The surface is not copied: the window
// reads it whenever it repaints, so its owner keeps it alive and showing what was presented.

#include <QPoint>
#include <QWidget>

#include "platform/backend.h"
#include "platform/qt/alpha_region.h"
#include "platform/qt/message_outbox.h"
#include "platform/qt/window_move.h"

namespace qtb {

class LayeredWindow final : public QWidget {
public:
    LayeredWindow(platform::NativeWindow id, const platform::NativeWindowSpec& spec, MessageOutbox& outbox,
                  WindowMover& mover);

    // Shows `surface` from now on and schedules the repaint of its `dirty` part. Cheap: it rescans
    // the rows that part spans and rebuilds the input region only when some pixel in them turned
    // from or to alpha 0.
    void present(const platform::SurfaceView& surface, const platform::Rect& dirty);

    bool left_button_down() const { return left_down_; }
    // Where the last left press happened, in window and in global coordinates.
    QPoint last_left_press() const { return last_press_; }
    QPoint last_left_press_global() const { return last_press_global_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void post(platform::Message message);
    void native_window_made();
    void apply_input_region();

    platform::NativeWindow id_;
    MessageOutbox& outbox_;
    WindowMover& mover_;
    bool untitled_ = false;
    platform::SurfaceView surface_;  // none until the first present: nothing shows, nothing takes input
    CoverageRegion coverage_;        // where surface_ has alpha != 0
    bool left_down_ = false;
    QPoint last_press_;
    QPoint last_press_global_;
    quint64 last_press_timestamp_ = 0;  // of the last press event, in the window system's clock
};

}  // namespace qtb
