/*
 * Decodes PNG pictures scaled to a box, now or ahead of time. prefetch starts a decode keyed by
 * byte pointer, size and box; take collects it, waiting if needed, and forgets the key, while a
 * take with no matching prefetch decodes on the calling thread.
 */
#include "platform/qt/picture_prefetch.h"

#include <system_error>

#include "platform/png/png_decode.h"
#include "platform/png/png_qimage.h"

namespace qtb {

QImage decode_scaled(const unsigned char* png, std::size_t size, QSize box) {
    // A null, empty or zero-size box yields a null image without decoding.
    if (!png || size == 0 || box.isEmpty()) return {};
    std::optional<png::Image> scaled = png::decode_to_size(png, size, box.width(), box.height());
    return scaled ? png::to_qimage(std::move(*scaled)) : QImage();
}

void PicturePrefetcher::prefetch(const unsigned char* png, std::size_t size, QSize box) {
    const Key key{png, size, box.width(), box.height()};
    // Keys compare the pointer, not the bytes: equal bytes elsewhere start a second decode.
    if (started_.count(key)) return;
    std::future<QImage> decode;
    try {
        decode = std::async(std::launch::async, decode_scaled, png, size, box);
    } catch (const std::system_error&) {
        // No thread to be had (a process or address-space limit): the picture is decoded on
        // this thread, when it is taken.
        decode = std::async(std::launch::deferred, decode_scaled, png, size, box);
    }
    started_.emplace(key, std::move(decode));
}

QImage PicturePrefetcher::take(const unsigned char* png, std::size_t size, QSize box) {
    const auto it = started_.find(Key{png, size, box.width(), box.height()});
    if (it == started_.end()) return decode_scaled(png, size, box);
    // Blocks until the worker finishes, or runs a deferred decode here; erasing afterwards makes a
    // second take decode afresh.
    QImage image = it->second.get();
    started_.erase(it);
    return image;
}

}  // namespace qtb
