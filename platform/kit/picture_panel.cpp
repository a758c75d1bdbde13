#include "platform/kit/picture_panel.h"

#include <QPainter>
#include <cmath>
#include <utility>

#include "platform/kit/device_pixels.h"
#include "platform/pictures/picture_qimage.h"

namespace kit {

namespace {

const QColor kBackground(255, 255, 255, 204);
constexpr qreal kCornerRadius = 10;  // logical pixels

// White at alpha 204 with corners rounded by 10 logical pixels, filling a box of `size` device
// pixels at `ratio`.
QImage rounded_background(QSize size, qreal ratio) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBackground);
    p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), kCornerRadius * ratio, kCornerRadius * ratio);
    return image;
}

}  // namespace

// Only the corners of the rounded background differ from a plain fill, and a corner's pixels
// depend on the radius alone, not on the size of the box. So the panel keeps the four corners,
// cut from a rounded box just large enough to hold them, and fills the rest: the whole picture
// of a window-sized panel would be most of a megabyte kept for one colour.
void PicturePanel::prepare_background() {
    const QSize box = device_box().size();
    const int corner = static_cast<int>(std::ceil(kCornerRadius * canvas_.pixel_ratio())) + 1;
    if (box.width() < 2 * corner || box.height() < 2 * corner) {
        corner_ = 0;
        background_ = rounded_background(box, canvas_.pixel_ratio());
        return;
    }
    corner_ = corner;
    background_ = rounded_background(QSize(2 * corner, 2 * corner), canvas_.pixel_ratio());
}

void PicturePanel::paint_background(QPainter& painter, const QRect& area) const {
    if (corner_ == 0) {
        draw_part(painter, background_, QPoint(0, 0), area);
        return;
    }
    const QRect box = device_box();
    const int c = corner_;
    // The corners, each from its own quarter of the small rounded box.
    const QRect corners[] = {{box.left(), box.top(), c, c},
                             {box.right() - c + 1, box.top(), c, c},
                             {box.left(), box.bottom() - c + 1, c, c},
                             {box.right() - c + 1, box.bottom() - c + 1, c, c}};
    const QPoint sources[] = {{0, 0}, {c, 0}, {0, c}, {c, c}};
    for (int i = 0; i < 4; ++i) {
        const QRect target = corners[i] & area;
        if (!target.isEmpty())
            painter.drawImage(target.topLeft(), background_,
                              target.translated(sources[i] - corners[i].topLeft()));
    }
    // The rest: the strips between the corners, and the band between the strips.
    const QRect plain[] = {{box.left() + c, box.top(), box.width() - 2 * c, c},
                           {box.left(), box.top() + c, box.width(), box.height() - 2 * c},
                           {box.left() + c, box.bottom() - c + 1, box.width() - 2 * c, c}};
    for (const QRect& part : plain) {
        const QRect target = part & area;
        if (!target.isEmpty()) painter.fillRect(target, kBackground);
    }
}


PicturePanel::PicturePanel(Canvas& canvas, const rt::ControlDescription& description, pictures::Room& pictures)
    : KitControl(canvas, description), pictures_(pictures) {
    has_background_ = description.rounded_background && !box().isEmpty();
    bytes_ = rt::KeptByteSet::keep(description.picture);
    expected_pictures_ = description.expected_pictures;
}

// Taken when the window is first shown, at its pixel ratio; at a new ratio the pictures held so
// far are of the wrong size and are taken again.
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
    if (has_background_) prepare_background();
    hold_expected_pictures();
    // A write must show its picture at once, so every expected one is ready before the window
    // shows: decoded now, side by side, rather than at the start, where it would compete with
    // the first window for the processor.
    pictures_.decode_now(expected_);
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
    if (has_background_) paint_background(painter, area);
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
