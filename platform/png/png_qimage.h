#pragma once
// A decoded picture as a QImage that takes over the decoder's pixels instead of copying them.
// Header-only, so that the decoder itself needs no Qt.

#include <QImage>
#include <utility>
#include <vector>

#include "platform/png/png_decode.h"

namespace png {

inline QImage to_qimage(Image&& decoded) {
    if (decoded.width <= 0 || decoded.height <= 0 || decoded.pixels.empty()) return QImage();
    auto* pixels = new std::vector<std::uint32_t>(std::move(decoded.pixels));
    return QImage(
        reinterpret_cast<uchar*>(pixels->data()), decoded.width, decoded.height,
        static_cast<qsizetype>(decoded.width) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* owned) { delete static_cast<std::vector<std::uint32_t>*>(owned); }, pixels);
}

}  // namespace png
