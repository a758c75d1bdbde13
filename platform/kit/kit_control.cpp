#include "platform/kit/kit_control.h"

#include "platform/kit/device_pixels.h"

namespace kit {

KitControl::KitControl(Canvas& canvas, const rt::ControlDescription& description)
    : canvas_(canvas),
      kind_(description.kind),
      number_(description.number),
      name_(description.name ? description.name : ""),
      box_(description.left, description.top, description.width, description.height) {}

bool KitControl::set_look(MouseLook look) {
    look_ = look;
    return false;
}

std::optional<std::int32_t> KitControl::event_for(rt::KitEvent input) const {
    if (input == rt::KitEvent::clicked) return std::nullopt;
    return rt::number_of(input);
}

rt::Value KitControl::read_property(int /*property*/) const { return rt::Value::number(0); }

void KitControl::write_property(int /*property*/, const rt::Value& /*value*/) {}

QRect KitControl::device_box() const { return to_device(box_, canvas_.pixel_ratio()); }

void KitControl::draw_part(QPainter& painter, const QImage& picture, QPoint offset, const QRect& area) const {
    if (picture.isNull()) return;
    const QPoint origin = to_device(box_.topLeft() + offset, canvas_.pixel_ratio());
    // Drawing only the needed source rectangle is both the clip to the box and to the dirty area,
    // and keeps a small repaint from touching the rest of a large picture.
    const QRect target = QRect(origin, picture.size()) & area & device_box();
    if (target.isEmpty()) return;
    painter.drawImage(target.topLeft(), picture, target.translated(-origin));
}

}  // namespace kit
