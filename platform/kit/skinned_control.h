#pragma once
// The switch, the indicator dot and the face button: controls that show one skin picture chosen
// by their mouse look and, for switches and dots, their mark (property 10). The skins are drawn
// when the first window that needs them is shown.

#include "platform/kit/kit_control.h"
#include "platform/kit/skin_looks.h"

namespace kit {

class SkinnedControl final : public KitControl {
public:
    SkinnedControl(Canvas& canvas, const rt::ControlDescription& description, SkinKind skin);

    bool has_mark() const;
    bool marked() const { return marked_; }
    // Returns whether the shown picture changed; the caller repaints. Before the control is
    // prepared nothing shows, so nothing changes.
    bool set_mark(bool marked);
    bool set_look(MouseLook look) override;

    std::optional<std::int32_t> event_for(rt::KitEvent input) const override { return rt::number_of(input); }
    void prepare() override;
    void paint(QPainter& painter, const QRect& area) const override;

    rt::Value read_property(int property) const override;
    void write_property(int property, const rt::Value& value) override;

private:
    // Identifies the shown picture; pictures that share their pixels share the key. 0 until prepared.
    qint64 shown_key() const { return skin_ ? skin_->picture(marked_, look_).cacheKey() : 0; }

    SkinKind kind_of_skin_;
    const SkinSet* skin_ = nullptr;  // set when prepared
    bool marked_ = false;
};

// Which skin a face button wears.
SkinKind face_button_skin(const rt::ControlDescription& description);

}  // namespace kit
