#include "exact_size.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace picture_tools {
namespace {

std::uint64_t splitmix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Once the stream is within this many bytes below its budget the padding takes over; a
// tighter fit only saves a few empty stored blocks and costs more compression runs.
constexpr std::size_t kCloseEnough = 48;

}  // namespace

RawImage with_grain(const RawImage& image, const GrainSettings& grain, std::uint64_t threshold) {
    RawImage out = image;
    const int channels = image.channels();
    const int span = 2 * grain.amplitude + 1;
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t p = 0; p < count; ++p) {
        std::uint8_t* px = out.pixels.data() + p * channels;
        if (channels == 4 && px[3] != 255) continue;
        const std::uint64_t h = splitmix64(grain.seed * 0x100000001B3ull + p);
        if ((h >> 32) >= threshold) continue;
        const int delta = static_cast<int>((h & 0xFFFF) % span) - grain.amplitude;
        for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::clamp(px[c] + delta, 0, 255));
    }
    return out;
}

std::vector<std::uint8_t> encode_with_exact_length(const RawImage& image, std::size_t length,
                                                   GrainSettings grain) {
    if (length < kFixedOverhead + kPaddingReserve) throw std::invalid_argument("length too small for any PNG");
    const std::size_t budget = length - kFixedOverhead - kPaddingReserve;

    // The rule that packs the bare drawing best leaves the most room for grain.
    FilterRule rule = FilterRule::adaptive;
    std::size_t bare_size = compress_open_stream(filter_scanlines(image, rule)).size();
    for (FilterRule candidate : {FilterRule::none, FilterRule::sub, FilterRule::up, FilterRule::paeth}) {
        const std::size_t size = compress_open_stream(filter_scanlines(image, candidate)).size();
        if (size < bare_size) {
            bare_size = size;
            rule = candidate;
        }
    }
    auto stream_for = [&](std::uint64_t threshold) {
        return compress_open_stream(filter_scanlines(with_grain(image, grain, threshold), rule));
    };

    if (bare_size > budget)
        throw std::runtime_error("the drawing alone compresses to more than " + std::to_string(length) +
                                 " bytes; simplify it");
    constexpr std::uint64_t kAll = 1ull << 32;
    while (stream_for(kAll).size() <= budget) ++grain.amplitude;

    // Compressed size grows with the share of grainy pixels, closely enough for a bisection.
    std::uint64_t fits = 0;
    std::uint64_t too_big = kAll;
    while (too_big - fits > 1) {
        const std::uint64_t middle = fits + (too_big - fits) / 2;
        const std::size_t size = stream_for(middle).size();
        if (size > budget) {
            too_big = middle;
        } else {
            fits = middle;
            if (budget - size <= kCloseEnough) break;
        }
    }

    const RawImage final_image = with_grain(image, grain, fits);
    const auto scanlines = filter_scanlines(final_image, rule);
    const auto file = encode_png(final_image, scanlines, compress_open_stream(scanlines), length);
    if (!file) throw std::logic_error("the fitted stream no longer fits");
    return *file;
}

}  // namespace picture_tools
