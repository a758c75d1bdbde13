#pragma once
// The picture panel: an optional white rounded background and a picture (property 12, a byte set
// holding a PNG file) fitted to the panel's box. The panel keeps the bytes as its own: a copy,
// or the built-in picture itself.

#include <vector>

#include "platform/kit/kit_control.h"
#include "platform/pictures/picture_room.h"
#include "platform/runtime/memory.h"

namespace kit {

class PicturePanel final : public KitControl {
public:
    PicturePanel(Canvas& canvas, const rt::ControlDescription& description, pictures::Room& pictures);

    std::optional<std::int32_t> event_for(rt::KitEvent input) const override;
    void prepare() override;
    void paint(QPainter& painter, const QRect& area) const override;

    rt::Value read_property(int property) const override;
    void write_property(int property, const rt::Value& value) override;

private:
    // Pictures are decoded straight to the box's device pixels.
    pictures::Box picture_box() const { return {device_box().width(), device_box().height()}; }
    void hold_expected_pictures();
    void prepare_background();
    void paint_background(QPainter& painter, const QRect& area) const;
    // Makes `picture` the one shown; false when no pixel changes.
    bool show(pictures::Picture picture);

    pictures::Room& pictures_;
    // The pictures the description expects to be written, held for the panel's life: the
    // handlers write them again and again, and each write must find its picture decoded.
    std::span<const rt::ByteSet* const> expected_pictures_;
    std::vector<pictures::Picture> expected_;
    pictures::Box expected_box_{};
    bool has_background_ = false;
    bool prepared_ = false;
    QImage background_;  // null for a panel that has none, and until prepared
    int corner_ = 0;     // the side of each corner kept in background_; 0 when it holds the whole box
    rt::KeptByteSet bytes_;
    pictures::Picture shown_picture_;
    QImage shown_;  // null while the bytes are no decodable picture, and until prepared
};

}  // namespace kit
