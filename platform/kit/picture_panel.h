#pragma once
// The picture panel: an optional white rounded background and a picture (property 12, a byte set
// holding a PNG file) stretched to the panel's box. The panel keeps the bytes as its own: a copy,
// or the built-in picture itself.

#include "platform/kit/kit_control.h"
#include "platform/kit/picture_cache.h"
#include "platform/runtime/memory.h"

namespace kit {

class PicturePanel final : public KitControl {
public:
    // Pictures the description expects to be written are handed to the cache to decode ahead.
    PicturePanel(Canvas& canvas, const rt::ControlDescription& description, PictureCache& pictures);

    std::optional<std::int32_t> event_for(rt::KitEvent input) const override;
    void prepare() override;
    void paint(QPainter& painter, const QRect& area) const override;

    rt::Value read_property(int property) const override;
    void write_property(int property, const rt::Value& value) override;

private:
    bool holds(const rt::ByteSet* set) const;

    PictureCache& pictures_;
    bool has_background_ = false;
    bool prepared_ = false;
    QImage background_;  // null for a panel that has none, and until prepared
    rt::KeptByteSet bytes_;
    QImage shown_;  // null while the bytes are no decodable picture, and until prepared
};

}  // namespace kit
