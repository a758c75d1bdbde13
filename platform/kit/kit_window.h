#pragma once
// One window's worth of kit controls: it owns them in stacking order, paints them into the
// window's one premultiplied ARGB surface, hands changed parts to the backend, and turns the
// window's mouse and key input into control events (mouse_model.cpp).
//
// Nothing is drawn before the window is first shown: building a window that waits hidden (the main
// window waits behind the start sequence) then costs no text rendering, skin drawing or picture
// decoding. Until then writes only change the controls' state, and the first show draws it all.
//
// The surface is painted at the window's pixel ratio, so that it is sharp on a scaled screen;
// control boxes, hit-testing and pointer positions stay in logical pixels.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/kit/kit_control.h"
#include "platform/runtime/control.h"

namespace kit {

class KitWindow final : public rt::ControlHost, public Canvas {
public:
    KitWindow(rt::WindowHost& host, const rt::WindowDescription& description);
    ~KitWindow() override;
    KitWindow(const KitWindow&) = delete;
    KitWindow& operator=(const KitWindow&) = delete;

    rt::Control& add_control(const rt::ControlDescription& description) override;
    void window_showing() override;
    void handle_input(const platform::Message& message) override;

    void repaint(const QRect& area) override;
    qreal pixel_ratio() const override { return ratio_; }

    // Null until the window is first shown. Its pixels are device pixels: at a pixel ratio of 2
    // it is twice the window's size each way.
    const QImage& surface() const { return surface_; }
    // The topmost control whose box holds the point and that takes input; null where none does.
    const KitControl* control_at(QPoint point) const;

private:
    static constexpr int kNone = -1;

    int index_at(QPoint point) const;
    // Takes up the window's pixel ratio when it has changed since the controls were prepared;
    // true when it did, and the whole surface then needs painting.
    bool follow_pixel_ratio();
    void prepare_controls();
    void paint_and_present(const QRect& area);
    KitControl& control(int index) { return *controls_[static_cast<std::size_t>(index)]; }

    // Mouse model steps (mouse_model.cpp).
    void pointer_moved(QPoint point, std::int32_t keys);
    void track_pointer(QPoint point, std::int32_t keys, bool report_movement);
    void pointer_left_window(std::int32_t keys);
    void left_pressed(QPoint point, std::int32_t keys, rt::KitEvent input);
    void left_released(QPoint point, std::int32_t keys);
    void finish_click(int index);
    void raise_at(QPoint point, rt::KitEvent input, std::int32_t keys);
    void raise(int index, rt::KitEvent input, QPoint point, std::int32_t keys);
    void change_look(int index, MouseLook look);

    rt::WindowHost& host_;
    QSize size_;
    qreal ratio_ = 1;  // the window's pixel ratio, which surface_ and the prepared pictures follow
    QImage surface_;
    // Topmost first, as described. Added only while the window is built, so indices stay valid
    // across event handlers, which may re-enter this window.
    std::vector<std::unique_ptr<KitControl>> controls_;
    bool shown_ = false;

    // Mouse state, by index into controls_.
    int hovered_ = kNone;
    int pressed_ = kNone;
    QPoint pointer_;
    // Counts input messages, so that a step interrupted by a handler that delivered newer input
    // can tell that its own view of the pointer is out of date.
    std::uint64_t input_serial_ = 0;
};

}  // namespace kit
