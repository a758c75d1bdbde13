#pragma once
// Where the kit's logical pixels land on a surface painted at `ratio` device pixels per logical
// pixel. Controls, hit-testing and pointer positions stay logical; only painting uses these.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace kit {

// Each edge is rounded to the nearest device pixel, so that boxes that touch in logical pixels
// touch on the surface too, with neither a gap nor an overlap between them. At ratio 1 nothing moves.
inline QPoint to_device(QPoint logical, qreal ratio) {
    return {qRound(logical.x() * ratio), qRound(logical.y() * ratio)};
}

inline QRect to_device(const QRect& logical, qreal ratio) {
    const QPoint top_left = to_device(logical.topLeft(), ratio);
    const QPoint end = to_device(logical.topLeft() + QPoint(logical.width(), logical.height()), ratio);
    return {top_left, QSize(end.x() - top_left.x(), end.y() - top_left.y())};
}

// The size of a picture drawn at `ratio` from one of `logical` size: large enough for all of it.
inline QSize device_size(QSize logical, qreal ratio) {
    return {static_cast<int>(std::ceil(logical.width() * ratio)), static_cast<int>(std::ceil(logical.height() * ratio))};
}

}  // namespace kit
