#include "platform/qt/picture_prefetch.h"

#include "platform/png/png_decode.h"

namespace qtb {

QImage decode_scaled(const unsigned char* png, std::size_t size, QSize box) {
    if (!png || size == 0 || box.isEmpty()) return {};
    std::optional<png::Image> decoded = png::decode(png, size);
    if (!decoded || decoded->width <= 0 || decoded->height <= 0) return {};
    // A view on the decoded pixels; the result below must not share them, since they are
    // released when this function returns.
    const QImage full(reinterpret_cast<const uchar*>(decoded->pixels.data()), decoded->width, decoded->height,
                      static_cast<qsizetype>(decoded->width) * 4, QImage::Format_ARGB32_Premultiplied);
    if (full.size() == box) return full.copy();
    return full.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PicturePrefetcher::prefetch(const unsigned char* png, std::size_t size, QSize box) {
    const Key key{png, size, box.width(), box.height()};
    if (started_.count(key)) return;
    started_.emplace(key, std::async(std::launch::async, decode_scaled, png, size, box));
}

QImage PicturePrefetcher::take(const unsigned char* png, std::size_t size, QSize box) {
    const auto it = started_.find(Key{png, size, box.width(), box.height()});
    if (it == started_.end()) return decode_scaled(png, size, box);
    QImage image = it->second.get();
    started_.erase(it);
    return image;
}

}  // namespace qtb
