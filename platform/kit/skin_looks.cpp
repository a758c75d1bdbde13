#include "platform/kit/skin_looks.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <map>
#include <memory>

#include "platform/kit/device_pixels.h"

namespace kit {

namespace {

// A transparent picture for a skin of `width` x `height` logical pixels, at `ratio`. Pictures keep a
// device pixel ratio of 1: the kit places them pixel for pixel on the surface itself.
QImage blank(int width, int height, qreal ratio) {
    QImage image(device_size(QSize(width, height), ratio), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Draws in logical pixels on a picture made by blank().
void begin(QPainter& p, qreal ratio) {
    p.scale(ratio, ratio);
    p.setRenderHint(QPainter::Antialiasing);
}

// A pill-shaped track with fully rounded ends and a white knob 18 pixels across; the knob's left
// edge is at x 3 when off and at x 20 when on.
QImage switch_picture(QColor track, qreal knob_left, qreal ratio) {
    QImage image = blank(40, 20, ratio);
    QPainter p(&image);
    begin(p, ratio);
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(QRectF(0, 0, 40, 20), 10, 10);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(knob_left, 1, 18, 18));
    return image;
}

enum class DotInside { light, shaded };

// A translucent disc 12 x 13 with a faint shadow to its right and below, out to 14 x 15, and an
// optional centre 6 x 5.
QImage dot_picture(DotInside inside, const QColor* centre, qreal ratio) {
    QImage image = blank(14, 15, ratio);
    QPainter p(&image);
    begin(p, ratio);
    p.setPen(Qt::NoPen);

    const QRectF disc(0, 0, 12, 13);
    QPainterPath disc_path;
    disc_path.addEllipse(disc);
    QPainterPath shadow_path;
    shadow_path.addEllipse(QRectF(1.5, 1.5, 12.5, 13.5));
    // The shadow only shows outside the disc, so that the translucent inside keeps its own tone.
    p.fillPath(shadow_path.subtracted(disc_path), QColor(33, 33, 33, 45));

    if (inside == DotInside::light) {
        p.fillPath(disc_path, QColor(195, 197, 201, 145));
    } else {
        QLinearGradient shade(0, 0, 0, 13);
        shade.setColorAt(0, QColor(191, 191, 191, 51));
        shade.setColorAt(1, QColor(54, 54, 54, 51));
        p.fillPath(disc_path, shade);
    }
    p.setPen(QPen(QColor(190, 193, 200, 240), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));

    if (centre) {
        p.setPen(Qt::NoPen);
        p.setBrush(*centre);
        p.drawEllipse(QRectF(3, 4, 6, 5));
    }
    return image;
}

QImage face_picture(QColor colour, qreal ratio) {
    QImage image = blank(15, 15, ratio);
    QPainter p(&image);
    begin(p, ratio);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0, 0, 15, 15));
    return image;
}

SkinSet face_skin(QColor normal, QColor over, QColor pressed, qreal ratio) {
    SkinSet skin;
    const QImage pictures[3] = {face_picture(normal, ratio), face_picture(over, ratio), face_picture(pressed, ratio)};
    for (bool marked : {false, true}) {
        skin.set(marked, MouseLook::normal, pictures[0]);
        skin.set(marked, MouseLook::over, pictures[1]);
        skin.set(marked, MouseLook::pressed, pictures[2]);
    }
    return skin;
}

}  // namespace

const SkinLooks& SkinLooks::at(qreal ratio) {
    // A process meets one ratio, or two or three with screens of different scales.
    static std::map<qreal, std::unique_ptr<const SkinLooks>> looks;
    std::unique_ptr<const SkinLooks>& found = looks[ratio];
    if (!found) found.reset(new SkinLooks(ratio));
    return *found;
}

const SkinSet& SkinLooks::of(SkinKind kind) const {
    switch (kind) {
    case SkinKind::switch_skin: return switch_skin;
    case SkinKind::dot: return dot_skin;
    case SkinKind::yellow_button: return yellow_button_skin;
    case SkinKind::red_button: break;
    }
    return red_button_skin;
}

SkinLooks::SkinLooks(qreal ratio) {
    // A pressed switch shows the "on" picture whatever its mark: it is the skin's pressed picture.
    const QImage off = switch_picture(QColor(185, 179, 179), 3, ratio);
    const QImage on = switch_picture(QColor(3, 101, 220), 20, ratio);
    switch_skin.set(false, MouseLook::normal, off);
    switch_skin.set(false, MouseLook::over, off);
    switch_skin.set(false, MouseLook::pressed, on);
    for (MouseLook look : {MouseLook::normal, MouseLook::over, MouseLook::pressed}) switch_skin.set(true, look, on);

    const QColor dark_centre(30, 30, 31);
    const QColor light_centre(187, 188, 193, 170);
    const QImage plain = dot_picture(DotInside::light, nullptr, ratio);
    const QImage plain_pressed = dot_picture(DotInside::shaded, nullptr, ratio);
    const QImage marked = dot_picture(DotInside::light, &dark_centre, ratio);
    const QImage marked_pressed = dot_picture(DotInside::shaded, &light_centre, ratio);
    dot_skin.offset = QPoint(0, 5);
    dot_skin.set(false, MouseLook::normal, plain);
    dot_skin.set(false, MouseLook::over, plain);
    dot_skin.set(false, MouseLook::pressed, plain_pressed);
    dot_skin.set(true, MouseLook::normal, marked);
    dot_skin.set(true, MouseLook::over, marked);
    dot_skin.set(true, MouseLook::pressed, marked_pressed);

    red_button_skin = face_skin(QColor(251, 37, 37), QColor(254, 88, 88), QColor(253, 99, 99), ratio);
    yellow_button_skin = face_skin(QColor(249, 249, 47), QColor(249, 249, 77), QColor(252, 252, 106), ratio);
}

}  // namespace kit
