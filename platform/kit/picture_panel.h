#pragma once
// The picture panel: an optional white rounded background and a picture (property 12, a byte set
// holding a PNG file) stretched to the panel's box. The panel keeps its own copy of the bytes.

#include "platform/kit/kit_control.h"
#include "platform/kit/picture_cache.h"
#include "platform/runtime/memory.h"

namespace kit {

class PicturePanel final : public KitControl {
public:
    PicturePanel(Canvas& canvas, const rt::ControlDescription& description, PictureCache& pictures);

    std::int32_t event_for(int input_code) const override { return input_code - 1; }
    void paint(QPainter& painter, const QRect& area) const override;

    rt::Value read_property(int property) const override;
    void write_property(int property, const rt::Value& value) override;

private:
    bool holds(const rt::ByteSet* set) const;
    QImage fitted_picture() const;

    PictureCache& pictures_;
    QImage background_;  // null for a panel that has none
    rt::OwnedByteSet bytes_;
    QImage shown_;       // null while the bytes are no decodable picture
};

}  // namespace kit
