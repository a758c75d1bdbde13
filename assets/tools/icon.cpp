/*
 * Paints the 128 x 128 icon on a transparent premultiplied canvas. It layers a soft shadow, a tile
 * with a diagonal cyan-to-blue gradient and a white radial shine, then adds a switch in its on
 * state, and returns a straight-alpha copy.
 */
#include "icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace picture_tools {

QImage draw_icon() {
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const QRectF tile(6, 6, 116, 116);
    p.setBrush(QColor(0, 0, 0, 50));
    // The shadow is the tile shifted 3 px down at low alpha and drawn first, so the tile covers
    // all of it except a strip along the lower edge.
    p.drawRoundedRect(tile.translated(0, 3), 26, 26);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, QColor(77, 208, 225));
    fill.setColorAt(1, QColor(21, 101, 192));
    p.setBrush(fill);
    p.drawRoundedRect(tile, 26, 26);
    QRadialGradient shine(QPointF(40, 30), 70);
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawRoundedRect(tile, 26, 26);

    // The switch, turned on: a pill track with the knob at its right end.
    const QRectF track(22, 46, 84, 40);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(track.translated(0, 3), 20, 20);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(track, 20, 20);
    p.setBrush(QColor(46, 204, 113));
    p.drawRoundedRect(track.adjusted(4, 4, -4, -4), 16, 16);
    p.setBrush(QColor(0, 0, 0, 50));
    // The knob centre at x 86 is the track's right end less its radius (22 + 84 - 20). Its shadow
    // is the same circle 2 px lower, painted before the white knob.
    p.drawEllipse(QPointF(86, 68), 15, 15);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(86, 66), 15, 15);
    // The pen is set only here, so every earlier shape is a fill with no outline. The short
    // rounded line marks the left, lit part of the green track.
    p.setPen(QPen(QColor(255, 255, 255, 230), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(42, 58), QPointF(42, 74));
    p.end();
    // Converting away from premultiplied alpha gives callers straight colour values in the
    // transparent and half-covered edge pixels.
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace picture_tools
