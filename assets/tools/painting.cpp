/*
 * Collects the painting helpers the pictures share: a fixed CJK font, shadowed and outlined
 * headlines, plain text, the switch, corner rounding on a finished image, conversion to the
 * encoder's RawImage rows, and the Scatter generator. Each painter helper saves and restores the
 * painter, so callers keep their own pen, brush and hints. Scatter's state advances on every call,
 * so the same seed and the same sequence of calls give the same scenery.
 */
#include "painting.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace picture_tools {

QFont cjk_font(int pixel_size, bool bold) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void draw_headline(QPainter& p, const QString& text, const QFont& font, QPointF origin,
                   const QBrush& fill, QColor outline, qreal outline_width, QColor shadow) {
    QPainterPath path;
    path.addText(origin, font, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A few offset copies at falling alpha make a cheap soft shadow.
    for (int i = 4; i >= 1 && shadow.alpha() > 0; --i) {
        QColor c = shadow;
        c.setAlphaF(shadow.alphaF() / (i + 1));
        p.fillPath(path.translated(i * 0.8, i * 1.2), c);
    }
    if (outline_width > 0) {
        // The outline is stroked before the fill, so the fill covers the inner half of the stroke
        // and only the outer half shows.
        p.strokePath(path, QPen(outline, outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.fillPath(path, fill);
    p.restore();
}

void draw_text(QPainter& p, const QString& text, const QFont& font, QPointF origin, QColor colour) {
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(origin, text);
    p.restore();
}

void draw_switch(QPainter& p, QRectF box, bool on, QColor on_colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal r = box.height() / 2;
    p.setBrush(on ? on_colour : QColor(185, 179, 179));
    p.drawRoundedRect(box, r, r);
    // The knob is 4 px smaller than the track's height, which leaves a 2 px margin. For example, a
    // 30 px track gives a 26 px knob whose left edge is right - 28 when on and left + 2 when off.
    const qreal knob = box.height() - 4;
    const qreal x = on ? box.right() - 2 - knob : box.left() + 2;
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QRectF(x + 0.5, box.top() + 3, knob, knob));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, box.top() + 2, knob, knob));
    p.restore();
}

void round_top_corners(QImage& image, double radius) {
    // 8 x 8 samples per pixel: plenty for a smooth edge and exact zeros far from it.
    constexpr int kSamples = 8;
    // Only an r x r square at each top corner is visited. A pixel whose samples all fall inside
    // keeps coverage 1 and its alpha.
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < r; ++y) {
        for (int x = 0; x < r; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double dx = radius - (x + (sx + 0.5) / kSamples);
                    const double dy = radius - (y + (sy + 0.5) / kSamples);
                    // A sample right of or below the circle's centre always counts as inside. For
                    // radius 10, the first sample of pixel (0, 0) has dx = dy = 9.9375, so dx² +
                    // dy² ≈ 197.5 > 100 and it counts as outside.
                    if (dx <= 0 || dy <= 0 || dx * dx + dy * dy <= radius * radius) ++inside;
                }
            }
            const double coverage = static_cast<double>(inside) / (kSamples * kSamples);
            // The same coverage is applied to the column mirrored from the right edge, so both
            // corners match.
            for (int mirrored : {x, image.width() - 1 - x}) {
                QColor c = image.pixelColor(mirrored, y);
                c.setAlpha(static_cast<int>(std::lround(c.alpha() * coverage)));
                // A pixel whose alpha reaches zero is set to transparent black, so its colour
                // channels are zero rather than whatever was painted there.
                if (c.alpha() == 0) c = QColor(0, 0, 0, 0);
                image.setPixelColor(mirrored, y, c);
            }
        }
    }
}

RawImage to_raw(const QImage& image, ColourType colour) {
    RawImage raw;
    raw.width = image.width();
    raw.height = image.height();
    raw.colour = colour;
    const QImage converted =
        image.convertToFormat(colour == ColourType::rgba ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // Rows are copied one at a time because QImage pads each scanline to a 4-byte boundary, while
    // RawImage rows are packed. For example, one RGB pixel is 3 bytes in RawImage but 4 in the
    // QImage.
    raw.pixels.resize(raw.stride() * raw.height);
    for (int y = 0; y < raw.height; ++y) {
        std::copy_n(converted.constScanLine(y), raw.stride(), raw.pixels.data() + y * raw.stride());
    }
    return raw;
}

std::uint64_t Scatter::next() {
    // xorshift64*: small, fast and the same everywhere.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The multiplication scrambles only the returned value. The state keeps the plain xorshift
    // sequence.
    return state_ * 0x2545F4914F6CDD1Dull;
}

double Scatter::uniform(double low, double high) {
    // The top 53 bits divided by 2^53 give a fraction in [0, 1), so the result lies in [low,
    // high).
    return low + (high - low) * static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
}

int Scatter::integer(int low, int high_inclusive) {
    // Taking the value modulo the span size gives the closed range. For example, (1, 6) maps
    // next() % 6, which is 0..5, onto 1..6.
    return low + static_cast<int>(next() % static_cast<std::uint64_t>(high_inclusive - low + 1));
}

}  // namespace picture_tools
