#pragma once
// What every windowless control of the kit shares: its box in the window, its mouse look, how it
// prepares and paints a part of itself, and the event numbers its input raises.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <string>

#include "platform/runtime/control.h"
#include "platform/runtime/description.h"

namespace kit {

// The codes the kit turns input into. Most controls raise the code itself as their event number;
// picture panels raise the code less one.
namespace code {
inline constexpr int clicked = 0;
inline constexpr int moved = 1;
inline constexpr int entered = 2;
inline constexpr int left = 3;
inline constexpr int left_pressed = 4;
inline constexpr int left_released = 5;
inline constexpr int left_double_click = 6;
inline constexpr int right_pressed = 7;
inline constexpr int right_released = 8;
inline constexpr int wheel = 10;
inline constexpr int key = 12;
}  // namespace code

enum class MouseLook { normal, over, pressed };

// The window side that a control asks to show a change of itself.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Repaints `area` (window coordinates) from every control and presents it before returning.
    virtual void repaint(const QRect& area) = 0;
};

class KitControl : public rt::Control {
public:
    KitControl(Canvas& canvas, const rt::ControlDescription& description);

    rt::ControlKind kind() const { return kind_; }
    rt::ControlNumber number() const { return number_; }
    const std::string& name() const { return name_; }
    const QRect& box() const { return box_; }

    // Whether the control's box catches the mouse. The window skin covers none of its own.
    virtual bool takes_input() const { return true; }
    // The event number that input `input_code` raises on this control.
    virtual std::int32_t event_for(int input_code) const { return input_code; }
    // Whether a completed click (press and release on this control) raises event 0.
    virtual bool raises_click() const { return false; }

    // Makes what painting needs (rendered text, decoded pictures). Called once, when the window is
    // about to be shown for the first time: nothing of a window never shown is seen, so until then
    // a control only keeps its state.
    virtual void prepare() {}
    // Paints the part `area` of the control (window coordinates, inside the box). Only prepared
    // controls are painted.
    virtual void paint(QPainter& painter, const QRect& area) const = 0;

    // Both setters return whether what the control shows has changed, so that the caller repaints
    // only then. Controls without mouse looks or marks keep nothing that shows.
    virtual bool set_look(MouseLook look);
    MouseLook look() const { return look_; }

    rt::Value read_property(int property) const override;
    void write_property(int property, const rt::Value& value) override;

protected:
    // Draws `picture` with its top left corner at `offset` within the box, limited to `area`.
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
