#pragma once
// The switch, the indicator dot and the face button: controls that show one skin picture chosen
// by their mouse look and, for switches and dots, their mark (property 10).

#include "platform/kit/kit_control.h"
#include "platform/kit/skin_looks.h"

namespace kit {

class SkinnedControl final : public KitControl {
public:
    SkinnedControl(Canvas& canvas, const rt::ControlDescription& description, const SkinSet& skin);

    bool has_mark() const;
    bool marked() const { return marked_; }
    // Returns whether the shown picture changed; the caller repaints.
    bool set_mark(bool marked);
    bool set_look(MouseLook look) override;

    bool raises_click() const override { return true; }
    void paint(QPainter& painter, const QRect& area) const override;

    rt::Value read_property(int property) const override;
    void write_property(int property, const rt::Value& value) override;

private:
    const QImage& shown() const { return skin_.picture(marked_, look_); }

    const SkinSet& skin_;
    bool marked_ = false;
};

// Which face button wears which skin: the close dot is red, the minimise dot yellow.
const SkinSet& face_button_skin(const rt::ControlDescription& description);

}  // namespace kit
