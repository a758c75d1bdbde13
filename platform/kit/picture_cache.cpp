#include "platform/kit/picture_cache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/png/png_decode.h"

namespace kit {

namespace {

std::size_t content_hash(std::span<const unsigned char> bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

QImage decode_fitted(std::span<const unsigned char> png, QSize box) {
    if (png.empty() || box.isEmpty()) return QImage();
    std::optional<png::Image> decoded = png::decode(png.data(), png.size());
    if (!decoded) return QImage();
    // A view over the decoder's pixels; copy() or scaled() below gives the image its own memory.
    const QImage view(reinterpret_cast<const uchar*>(decoded->pixels.data()), decoded->width, decoded->height,
                      decoded->width * 4, QImage::Format_ARGB32_Premultiplied);
    if (view.size() == box) return view.copy();
    return view.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PictureCache::fitted(std::span<const unsigned char> png, QSize box) {
    const std::size_t hash = content_hash(png);
    ++clock_;
    for (Entry& entry : entries_) {
        if (entry.hash == hash && entry.box == box && entry.bytes.size() == png.size() &&
            (png.empty() || std::memcmp(entry.bytes.data(), png.data(), png.size()) == 0)) {
            entry.last_used = clock_;
            return entry.picture;
        }
    }

    Entry entry;
    entry.hash = hash;
    entry.box = box;
    entry.bytes.assign(png.begin(), png.end());
    entry.picture = decode_fitted(png, box);
    entry.last_used = clock_;
    if (entries_.size() < kCapacity) {
        entries_.push_back(std::move(entry));
        return entries_.back().picture;
    }
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.last_used < b.last_used; });
    *oldest = std::move(entry);
    return oldest->picture;
}

}  // namespace kit
