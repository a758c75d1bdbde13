#include "platform/kit/picture_panel.h"

#include <QPainter>
#include <utility>

#include "platform/kit/device_pixels.h"
#include "platform/pictures/picture_qimage.h"

namespace kit {

namespace {

// White at alpha 204 with corners rounded by 10 logical pixels, filling the whole box (`size` in
// device pixels, at `ratio`).
QImage rounded_background(QSize size, qreal ratio) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 204));
    p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 10 * ratio, 10 * ratio);
    return image;
}

}  // namespace

PicturePanel::PicturePanel(Canvas& canvas, const rt::ControlDescription& description, pictures::Room& pictures)
    : KitControl(canvas, description), pictures_(pictures) {
    has_background_ = description.rounded_background && !box().isEmpty();
    bytes_ = rt::KeptByteSet::keep(description.picture);
    expected_pictures_ = description.expected_pictures;
    hold_expected_pictures();
}

// At a new pixel ratio the pictures held so far are of the wrong size: they are taken again.
void PicturePanel::hold_expected_pictures() {
    const pictures::Box box = picture_box();
    if (!expected_.empty() && expected_box_.width == box.width && expected_box_.height == box.height) return;
    expected_box_ = box;
    expected_.clear();
    for (const rt::ByteSet* picture : expected_pictures_) expected_.push_back(pictures_.take(picture, box));
}

std::optional<std::int32_t> PicturePanel::event_for(rt::KitEvent input) const {
    using rt::KitEvent;
    using rt::PanelEvent;
    switch (input) {
    case KitEvent::clicked: return std::nullopt;
    case KitEvent::moved: return rt::number_of(PanelEvent::moved);
    case KitEvent::entered: return rt::number_of(PanelEvent::entered);
    case KitEvent::left: return rt::number_of(PanelEvent::left);
    case KitEvent::left_pressed: return rt::number_of(PanelEvent::left_pressed);
    case KitEvent::left_released: return rt::number_of(PanelEvent::left_released);
    case KitEvent::left_double_click: return rt::number_of(PanelEvent::left_double_click);
    case KitEvent::right_pressed: return rt::number_of(PanelEvent::right_pressed);
    case KitEvent::right_released: return rt::number_of(PanelEvent::right_released);
    case KitEvent::wheel: return rt::number_of(PanelEvent::wheel);
    case KitEvent::key: return rt::number_of(PanelEvent::key);
    }
    return std::nullopt;
}

void PicturePanel::prepare() {
    // Pictures are stretched straight to the box's device pixels, so that at a ratio above 1 they
    // show every detail they have.
    if (has_background_) background_ = rounded_background(device_box().size(), canvas_.pixel_ratio());
    hold_expected_pictures();
    show(pictures_.take(bytes_.get(), picture_box()));
    prepared_ = true;
}

bool PicturePanel::show(pictures::Picture picture) {
    const pictures::Picture before = std::exchange(shown_picture_, std::move(picture));
    shown_ = pictures::to_qimage(shown_picture_);
    // Two pictures that cannot be decoded both show nothing.
    return shown_picture_.pixels() != before.pixels();
}

void PicturePanel::paint(QPainter& painter, const QRect& area) const {
    draw_part(painter, background_, QPoint(0, 0), area);
    draw_part(painter, shown_, QPoint(0, 0), area);
}

rt::Value PicturePanel::read_property(int property) const {
    if (property == rt::property::picture) return rt::Value::bytes(bytes_.get());
    return KitControl::read_property(property);
}

void PicturePanel::write_property(int property, const rt::Value& value) {
    if (property != rt::property::picture || !value.is_bytes()) return;
    // The same bytes again leave both the stored value and the view unchanged.
    if (rt::same_byte_sets(value.as_bytes(), bytes_.get())) return;
    bytes_ = rt::KeptByteSet::keep(value.as_bytes());
    // Before the first paint only the bytes count; they are decoded when the window is shown.
    if (!prepared_) return;
    if (show(pictures_.take(bytes_.get(), picture_box()))) canvas_.repaint(box());
}

}  // namespace kit
