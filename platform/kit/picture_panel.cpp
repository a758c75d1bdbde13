#include "platform/kit/picture_panel.h"

#include <QPainter>
#include <utility>

#include "platform/pictures/picture_qimage.h"

namespace kit {

namespace {

// White at alpha 204 with corners rounded by 10 pixels, filling the whole box.
QImage rounded_background(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 204));
    p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 10, 10);
    return image;
}

}  // namespace

PicturePanel::PicturePanel(Canvas& canvas, const rt::ControlDescription& description, pictures::Room& pictures)
    : KitControl(canvas, description), pictures_(pictures) {
    // The background panel is the one described without a picture; the banner starts with one and
    // shows nothing behind it.
    has_background_ = !description.picture && !box().isEmpty();
    bytes_ = rt::KeptByteSet::keep(description.picture);
    expected_.reserve(description.expected_pictures.size());
    for (const rt::ByteSet* picture : description.expected_pictures)
        expected_.push_back(pictures_.take(picture, picture_box()));
}

void PicturePanel::prepare() {
    if (has_background_) background_ = rounded_background(box().size());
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
