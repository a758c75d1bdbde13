#include "platform/qt/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/input_translation.h"

namespace qtb {

PictureBox::PictureBox(QWidget* parent, platform::NativeWindow window, std::uint32_t number, QImage picture,
                       MessageOutbox& outbox)
    : QWidget(parent), window_(window), number_(number), picture_(std::move(picture)), outbox_(outbox) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // The picture was scaled to the box once, when the box was made; this only guards against a
    // box whose size has changed since.
    if (picture_.size() == size()) {
        painter.drawImage(0, 0, picture_);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    platform::Message pressed;
    pressed.kind = platform::MessageKind::control_pressed;
    pressed.window = window_;
    pressed.control = number_;
    const QPoint at = event->position().toPoint();
    pressed.x = at.x();
    pressed.y = at.y();
    pressed.modifiers = modifier_bits(event->modifiers());
    outbox_.post(std::move(pressed));
}

}  // namespace qtb
