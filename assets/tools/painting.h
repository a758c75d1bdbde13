#pragma once
// Drawing helpers shared by the banners, the screenshots and the icon.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

#include "png_encoder.h"

namespace picture_tools {

// The Simplified Chinese face by name: generic family names fall back to the Japanese face,
// which draws Han characters in Japanese forms. Hinting is off so that glyph outlines do not
// depend on the machine's hinting settings.
QFont cjk_font(int pixel_size, bool bold);

// Text filled with `fill`, outlined with `outline` (width 0 for none) and with a soft drop
// shadow (none when `shadow` is fully transparent); `origin` is the left end of the baseline.
void draw_headline(QPainter& p, const QString& text, const QFont& font, QPointF origin,
                   const QBrush& fill, QColor outline, qreal outline_width, QColor shadow);

// Plain text, left end of the baseline at `origin`.
void draw_text(QPainter& p, const QString& text, const QFont& font, QPointF origin, QColor colour);

// A pill-shaped on/off switch of the kind the panel itself shows.
void draw_switch(QPainter& p, QRectF box, bool on, QColor on_colour);

// Makes the top left and top right corners of `image` transparent outside a circle of
// `radius`, with anti-aliased edges; the rest keeps its alpha.
void round_top_corners(QImage& image, double radius);

// The image's pixels as 8-bit RGB or RGBA (straight alpha) rows for the encoder.
RawImage to_raw(const QImage& image, ColourType colour);

// A deterministic pseudo-random generator for scenery (window lights, stars, grass blades),
// independent of the standard library's distributions, which differ between implementations.
class Scatter {
public:
    explicit Scatter(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform(double low, double high);
    int integer(int low, int high_inclusive);

private:
    std::uint64_t state_;
};

}  // namespace picture_tools
