/*
 * Skinned controls show one shared picture picked by mark and mouse look. Construction records the
 * skin kind and the starting mark, prepare binds the SkinSet drawn for the canvas's pixel ratio,
 * and paint draws from it. set_mark and set_look compare the shown picture's cache key before and
 * after the change, so the caller repaints only when different pixels would show.
 */
#include "platform/kit/skinned_control.h"

namespace kit {

SkinnedControl::SkinnedControl(Canvas& canvas, const rt::ControlDescription& description, SkinKind skin)
    : KitControl(canvas, description), kind_of_skin_(skin) {
    // Only switches and dots take a mark, so a face button stays unmarked whatever its
    // description's selected value is.
    marked_ = has_mark() && description.selected != 0;
}

bool SkinnedControl::has_mark() const {
    return kind() == rt::ControlKind::kit_switch || kind() == rt::ControlKind::kit_dot;
}

bool SkinnedControl::set_mark(bool marked) {
    if (!has_mark() || marked == marked_) return false;
    // Pictures that share their pixels (the switch's pressed look is its "on" picture) share the
    // cache key, so a change that shows the same pixels repaints nothing.
    const qint64 before = shown_key();
    marked_ = marked;
    return shown_key() != before;
}

bool SkinnedControl::set_look(MouseLook look) {
    if (look == look_) return false;
    const qint64 before = shown_key();
    look_ = look;
    return shown_key() != before;
}

void SkinnedControl::prepare() { skin_ = &SkinLooks::at(canvas_.pixel_ratio()).of(kind_of_skin_); }

void SkinnedControl::paint(QPainter& painter, const QRect& area) const {
    if (skin_) draw_part(painter, skin_->picture(marked_, look_), skin_->offset, area);
}

rt::Value SkinnedControl::read_property(int property) const {
    if (property == rt::property::selected && has_mark()) return rt::Value::number(marked_ ? 1 : 0);
    return KitControl::read_property(property);
}

void SkinnedControl::write_property(int property, const rt::Value& value) {
    // Byte values and controls without a mark are ignored; any nonzero number marks, so writing 2
    // reads back as 1.
    if (property != rt::property::selected || !has_mark() || value.is_bytes()) return;
    if (set_mark(value.as_number() != 0)) canvas_.repaint(box());
}

SkinKind face_button_skin(const rt::ControlDescription& description) {
    // Any face other than yellow wears the red skin.
    return description.face == rt::FaceColour::yellow ? SkinKind::yellow_button : SkinKind::red_button;
}

}  // namespace kit
