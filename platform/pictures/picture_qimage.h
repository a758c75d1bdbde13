#pragma once
// A picture from the room as a QImage over the room's own pixels: no copy, and the pixels stay
// for as long as the image or any copy of it does. Header-only, so that the room needs no Qt.

#include <QImage>

#include "platform/pictures/picture.h"

namespace pictures {

// Waits for the picture's pixels, as Picture::pixels does; a null image when there are none.
inline QImage to_qimage(const Picture& picture) {
    const png::Image* image = picture.pixels();
    if (!image || image->width <= 0 || image->height <= 0) return QImage();
    return QImage(
        reinterpret_cast<const uchar*>(image->pixels.data()), image->width, image->height,
        static_cast<qsizetype>(image->width) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* held) { delete static_cast<Picture*>(held); }, new Picture(picture));
}

}  // namespace pictures
