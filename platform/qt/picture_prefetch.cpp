#include "platform/qt/picture_prefetch.h"

#include <malloc.h>

#include <system_error>

#include "platform/pages/read_only_pages.h"
#include "platform/png/png_decode.h"
#include "platform/png/png_qimage.h"

namespace qtb {

QImage decode_scaled(const unsigned char* png, std::size_t size, QSize box) {
    if (!png || size == 0 || box.isEmpty()) return {};
    std::optional<png::Image> scaled = png::decode_to_size(png, size, box.width(), box.height());
    return scaled ? png::to_qimage(std::move(*scaled)) : QImage();
}

// Only the run time's start-up hint prefetches, and it names the pictures of the program's own
// window descriptions: screenshots of a megabyte or two each, built into the executable's
// read-only data. Their pages were read once, to decode them, and stay resident for nothing; so
// a prefetched picture's bytes are given back as soon as it is decoded. A picture decoded again
// later (for a box of another size) is read back from the file by the kernel. Whether the bytes
// really lie in a read-only file mapping is checked, not assumed, so a prefetch of bytes on the
// heap (tests and tools do that) leaves them as they are.
//
// The last decode to finish also hands the memory freed by all of them back to the system: each
// worker thread allocated from an arena of its own, and those arenas keep freed memory
// resident until trimmed.
QImage PicturePrefetcher::decode_ahead(const unsigned char* png, std::size_t size, QSize box) {
    QImage image = decode_scaled(png, size, box);
    pages::release_read_only_file_pages(png, size);
    if (running_.fetch_sub(1) == 1) malloc_trim(0);
    return image;
}

void PicturePrefetcher::prefetch(const unsigned char* png, std::size_t size, QSize box) {
    const Key key{png, size, box.width(), box.height()};
    if (started_.count(key)) return;
    running_.fetch_add(1);
    std::future<QImage> decode;
    try {
        decode = std::async(std::launch::async, &PicturePrefetcher::decode_ahead, this, png, size, box);
    } catch (const std::system_error&) {
        // No thread to be had (a process or address-space limit): the picture is decoded on
        // this thread, when it is taken.
        decode = std::async(std::launch::deferred, &PicturePrefetcher::decode_ahead, this, png, size, box);
    }
    started_.emplace(key, std::move(decode));
}

QImage PicturePrefetcher::take(const unsigned char* png, std::size_t size, QSize box) {
    const auto it = started_.find(Key{png, size, box.width(), box.height()});
    if (it == started_.end()) return decode_scaled(png, size, box);
    QImage image = it->second.get();
    started_.erase(it);
    return image;
}

}  // namespace qtb
