#include "platform/qt/layered_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/qt/alpha_region.h"
#include "platform/qt/input_translation.h"
#include "platform/qt/x11_support.h"

namespace qtb {

namespace {

// A read-only image over the surface's own pixels.
QImage image_of(const platform::SurfaceView& surface) {
    QImage image(reinterpret_cast<const uchar*>(surface.pixels), surface.width, surface.height,
                 static_cast<qsizetype>(surface.stride) * 4, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(surface.pixel_ratio);
    return image;
}

platform::Rect clipped(const platform::Rect& r, int width, int height) {
    const int left = std::max(r.left, 0);
    const int top = std::max(r.top, 0);
    const int right = std::min(r.left + r.width, width);
    const int bottom = std::min(r.top + r.height, height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace

LayeredWindow::LayeredWindow(platform::NativeWindow id, const platform::NativeWindowSpec& spec, MessageOutbox& outbox,
                             WindowMover& mover)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint),
      id_(id),
      outbox_(outbox),
      mover_(mover) {
    // Both must be set before the native window exists: they pick its visual and its decoration.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    move(spec.outer.left, spec.outer.top);
    setFixedSize(std::max(spec.outer.width, 1), std::max(spec.outer.height, 1));
    setWindowTitle(QString::fromStdString(spec.title));
    untitled_ = spec.title.empty();
    // The native window is left to the first show: made earlier, it would cost a window that
    // stays hidden while another opens first (as the main window does behind the preview) time
    // before that one shows. It gets its input region as soon as it is made, before it is mapped.
}

void LayeredWindow::present(const platform::SurfaceView& surface, const platform::Rect& dirty) {
    if (!surface.pixels || surface.width <= 0 || surface.height <= 0 || !(surface.pixel_ratio > 0)) return;
    const bool resized = surface.width != surface_.width || surface.height != surface_.height ||
                         surface.pixel_ratio != surface_.pixel_ratio;
    surface_ = surface;
    platform::Rect area = resized ? platform::Rect{0, 0, surface.width, surface.height} : dirty;
    area = clipped(area, surface.width, surface.height);
    if (area.empty()) return;
    if (resized) {
        coverage_.scan(surface_);
        // Coverage now counts in other pixels, even where it finds the same runs.
        apply_input_region();
    } else if (coverage_.rescan_rows(surface_, area.top, area.height)) {
        apply_input_region();
    }
    const qreal ratio = surface_.pixel_ratio;
    update(QRectF(area.left / ratio, area.top / ratio, area.width / ratio, area.height / ratio).toAlignedRect());
}

// Until something is presented the window is fully transparent and so takes no input at all.
void LayeredWindow::native_window_made() {
    const auto window = static_cast<std::uint32_t>(internalWinId());
    if (window == 0) return;
    if (untitled_) x11::clear_title(window);
    apply_input_region();
}

// The X server takes the input shape in the window's device pixels, whatever Qt's scale factor.
// The surface is painted at the window's ratio, so its pixels are those device pixels; a surface
// still at another ratio (the window has just moved to a screen of another scale) is mapped. A
// window not made yet gets its region when it is made.
void LayeredWindow::apply_input_region() {
    if (const WId window = internalWinId())
        x11::set_input_region(static_cast<std::uint32_t>(window),
                              coverage_.rects(devicePixelRatioF() / surface_.pixel_ratio));
}

bool LayeredWindow::event(QEvent* event) {
    // The button state is kept whoever ends up with the event: a move started later needs to
    // know whether the press's release has already gone by.
    const QEvent::Type type = event->type();
    // Sent from inside the native window's making, before Qt maps it.
    if (type == QEvent::WinIdChange) native_window_made();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            left_down_ = type != QEvent::MouseButtonRelease;
            if (left_down_) {
                last_press_ = mouse->position().toPoint();
                last_press_global_ = mouse->globalPosition().toPoint();
            }
        }
    }
    if (type == QEvent::ScreenChangeInternal) apply_input_region();
    if (mover_.filter(this, event)) return true;
    return QWidget::event(event);
}

void LayeredWindow::paintEvent(QPaintEvent* event) {
    if (!surface_.pixels) return;
    const QImage surface = image_of(surface_);
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Each rectangle is widened to whole surface pixels, so that at a fractional ratio the pixels
    // that a logical rectangle only partly covers, which Qt clears too, are painted again.
    const qreal ratio = surface_.pixel_ratio;
    for (const QRect& r : event->region()) {
        const QRect source =
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio).toAlignedRect() &
            surface.rect();
        painter.drawImage(QRectF(source.x() / ratio, source.y() / ratio, source.width() / ratio,
                                 source.height() / ratio),
                          surface, QRectF(source));
    }
}

void LayeredWindow::mousePressEvent(QMouseEvent* event) {
    // Every press is reported, the second of a double click too: the run time tells double
    // clicks apart itself, from the press times and places.
    last_press_timestamp_ = event->timestamp();
    if (event->button() == Qt::LeftButton) post(pointer_message(platform::MessageKind::left_pressed, id_, *event));
    if (event->button() == Qt::RightButton) post(pointer_message(platform::MessageKind::right_pressed, id_, *event));
}

void LayeredWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) post(pointer_message(platform::MessageKind::left_released, id_, *event));
    if (event->button() == Qt::RightButton) post(pointer_message(platform::MessageKind::right_released, id_, *event));
}

void LayeredWindow::mouseMoveEvent(QMouseEvent* event) {
    post(pointer_message(platform::MessageKind::pointer_moved, id_, *event));
}

// Qt 6.4 hands a widget the second press of a double click as a double-click event only, with
// no press event before it (traced under xcb), so that event is the press. Should a Qt deliver
// both for one press, they carry the same time stamp and the second is not reported again.
void LayeredWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->timestamp() == last_press_timestamp_) return;
    mousePressEvent(event);
}

void LayeredWindow::wheelEvent(QWheelEvent* event) { post(wheel_message(id_, *event)); }

void LayeredWindow::keyPressEvent(QKeyEvent* event) { post(key_message(id_, *event)); }

void LayeredWindow::leaveEvent(QEvent*) {
    platform::Message left;
    left.kind = platform::MessageKind::pointer_left_window;
    left.window = id_;
    post(std::move(left));
}

// Alt+F4 and the window menu's Close only ask: the run time decides and destroys the window.
void LayeredWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    platform::Message close;
    close.kind = platform::MessageKind::close_requested;
    close.window = id_;
    post(std::move(close));
}

void LayeredWindow::post(platform::Message message) { outbox_.post(std::move(message)); }

}  // namespace qtb
