#pragma once
// Decoded pictures by content. The carousel and the dots write the same few PNG files to the banner
// again and again; each distinct file is decoded and fitted to its box once, after which a write
// costs a hash, one comparison and a copy of the bytes.

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kit {

class PictureCache {
public:
    // The picture in `png` stretched to `box` (smoothly, when the sizes differ); a null image when
    // the bytes are not a decodable PNG.
    QImage fitted(std::span<const unsigned char> png, QSize box);

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::size_t hash = 0;
        QSize box;
        std::vector<unsigned char> bytes;  // confirms a hash match byte for byte
        QImage picture;
        std::uint64_t last_used = 0;
    };

    // Enough for every picture the program writes to its banner, with room to spare.
    static constexpr std::size_t kCapacity = 8;

    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};

// Decodes `png` and stretches it to `box`; no caching.
QImage decode_fitted(std::span<const unsigned char> png, QSize box);

}  // namespace kit
