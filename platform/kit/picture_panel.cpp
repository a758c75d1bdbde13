#include "platform/kit/picture_panel.h"

#include <QPainter>
#include <cstring>
#include <vector>

#include "platform/kit/device_pixels.h"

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

std::span<const unsigned char> contents(const rt::ByteSet* set) {
    if (!set) return {};
    return {rt::byte_set_bytes(set), static_cast<std::size_t>(rt::byte_set_length(set))};
}

}  // namespace

PicturePanel::PicturePanel(Canvas& canvas, const rt::ControlDescription& description, PictureCache& pictures)
    : KitControl(canvas, description), pictures_(pictures) {
    has_background_ = description.rounded_background && !box().isEmpty();
    bytes_ = rt::KeptByteSet::keep(description.picture);
    if (!description.expected_pictures.empty()) {
        // The starting picture is needed first, at the first paint.
        std::vector<const rt::ByteSet*> ahead{description.picture};
        ahead.insert(ahead.end(), description.expected_pictures.begin(), description.expected_pictures.end());
        pictures_.decode_ahead(ahead, device_box().size());
    }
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
    shown_ = pictures_.fitted(bytes_.get(), device_box().size());
    prepared_ = true;
}

bool PicturePanel::holds(const rt::ByteSet* set) const {
    if (set == bytes_.get()) return true;
    if (!set || !bytes_) return false;
    const auto mine = contents(bytes_.get());
    const auto theirs = contents(set);
    return mine.size() == theirs.size() &&
           (mine.empty() || std::memcmp(mine.data(), theirs.data(), mine.size()) == 0);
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
    if (holds(value.as_bytes())) return;
    bytes_ = rt::KeptByteSet::keep(value.as_bytes());
    // Before the first paint only the bytes count; they are decoded when the window is shown.
    if (!prepared_) return;
    QImage picture = pictures_.fitted(bytes_.get(), device_box().size());
    const bool visible_change = picture.cacheKey() != shown_.cacheKey();
    shown_ = std::move(picture);
    if (visible_change) canvas_.repaint(box());
}

}  // namespace kit
