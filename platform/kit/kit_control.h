#pragma once
// What every windowless control of the kit shares: its box in the window, its mouse look, how it
// prepares and paints a part of itself, and the event numbers its input raises.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/control.h"
#include "platform/runtime/description.h"

namespace kit {

enum class MouseLook { normal, over, pressed };

// The window side that a control asks to show a change of itself.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Repaints `area` (window coordinates) from every control and presents it before returning.
    virtual void repaint(const QRect& area) = 0;
    // Device pixels per logical pixel of the surface: controls prepare their pictures at it.
    virtual qreal pixel_ratio() const = 0;
};

class KitControl : public rt::Control {
public:
    KitControl(Canvas& canvas, const rt::ControlDescription& description);

    rt::ControlKind kind() const { return kind_; }
    rt::ControlNumber number() const { return number_; }
    const std::string& name() const { return name_; }
    const QRect& box() const { return box_; }
    // The box on the surface, in device pixels.
    QRect device_box() const;

    // Whether the control's box catches the mouse. The window skin covers none of its own.
    virtual bool takes_input() const { return true; }
    // The event number that `input` raises on this control; none where the control has no such
    // event. The mouse model names input by the events of the switches, dots and face buttons,
    // which alone raise a click (a press and release on the same control).
    virtual std::optional<std::int32_t> event_for(rt::KitEvent input) const;

    // Makes what painting needs (rendered text, decoded pictures) at the canvas's pixel ratio.
    // Called when the window is about to be shown for the first time: nothing of a window never
    // shown is seen, so until then a control only keeps its state. Called again should the window
    // come to a screen of another scale.
    virtual void prepare() {}
    // Paints the part `area` of the control (device pixels of the surface, inside the device box).
    // Only prepared controls are painted.
    virtual void paint(QPainter& painter, const QRect& area) const = 0;

    // Both setters return whether what the control shows has changed, so that the caller repaints
    // only then. Controls without mouse looks or marks keep nothing that shows.
    virtual bool set_look(MouseLook look);
    MouseLook look() const { return look_; }

    rt::Value read_property(int property) const override;
    void write_property(int property, const rt::Value& value) override;

protected:
    // Draws `picture`, made at the canvas's pixel ratio, with its top left corner at `offset`
    // (logical) within the box, one picture pixel to one surface pixel, limited to `area` (device).
    void draw_part(QPainter& painter, const QImage& picture, QPoint offset, const QRect& area) const;

    Canvas& canvas_;
    MouseLook look_ = MouseLook::normal;

private:
    rt::ControlKind kind_;
    rt::ControlNumber number_;
    std::string name_;
    QRect box_;
};

}  // namespace kit
