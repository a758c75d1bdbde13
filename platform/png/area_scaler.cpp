#include "platform/png/area_scaler.h"

#include <algorithm>
#include <cstring>

namespace png::detail {

// Lengths are measured in units that make both grids whole: on an axis from S source pixels to
// D output pixels, source pixel k spans [k*D, (k+1)*D) and output pixel i spans [i*S, (i+1)*S).
// Every overlap is then an integer, and the weights of one output pixel add up to S.
AreaScaler::AreaScaler(int source_width, int source_height, int width, int height)
    : source_width_(static_cast<std::uint32_t>(source_width)),
      source_height_(static_cast<std::uint32_t>(source_height)),
      width_(static_cast<std::uint32_t>(width)),
      height_(static_cast<std::uint32_t>(height)) {
    spans_.resize(width_);
    column_weights_.reserve(std::size_t{source_width_} + width_);
    for (std::uint32_t i = 0; i < width_; ++i) {
        const std::uint64_t begin = std::uint64_t{i} * source_width_;
        const std::uint64_t end = begin + source_width_;
        Span& span = spans_[i];
        span.first_column = static_cast<std::uint32_t>(begin / width_);
        span.first_weight = static_cast<std::uint32_t>(column_weights_.size());
        for (std::uint64_t k = span.first_column; k * width_ < end; ++k) {
            const std::uint64_t from = std::max(begin, k * width_);
            const std::uint64_t to = std::min(end, (k + 1) * width_);
            column_weights_.push_back(static_cast<std::uint32_t>(to - from));
            ++span.count;
        }
    }
    column_sums_.assign(std::size_t{source_width_} * 4, 0);
    output_.pixels.resize(std::size_t{width_} * height_);
    output_.width = width;
    output_.height = height;
}

// Works on the bytes of each word rather than on named channels: an output pixel is put back
// together byte by byte in the same places, whatever the machine's byte order.
void AreaScaler::accumulate(const std::uint32_t* row, std::uint32_t weight) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(row);
    std::uint32_t* sums = column_sums_.data();
    const std::size_t count = column_sums_.size();
    for (std::size_t k = 0; k < count; ++k) {
        sums[k] += bytes[k] * weight;
    }
}

void AreaScaler::emit_row(std::uint32_t output_row) noexcept {
    // Every output byte has been weighted by source_width_ across and source_height_ down.
    const std::uint64_t total = std::uint64_t{source_width_} * source_height_;
    const std::uint64_t half = total / 2;
    auto* out = reinterpret_cast<unsigned char*>(output_.pixels.data() + std::size_t{output_row} * width_);
    for (std::uint32_t i = 0; i < width_; ++i) {
        const Span& span = spans_[i];
        std::uint64_t sum[4] = {0, 0, 0, 0};
        const std::uint32_t* column = column_sums_.data() + std::size_t{span.first_column} * 4;
        const std::uint32_t* weights = column_weights_.data() + span.first_weight;
        for (std::uint32_t k = 0; k < span.count; ++k) {
            for (int c = 0; c < 4; ++c) {
                sum[c] += std::uint64_t{column[4 * k + c]} * weights[k];
            }
        }
        for (int c = 0; c < 4; ++c) {
            out[4 * i + c] = static_cast<unsigned char>((sum[c] + half) / total);
        }
    }
    std::fill(column_sums_.begin(), column_sums_.end(), 0u);
}

void AreaScaler::add_row(const std::uint32_t* row) noexcept {
    if (complete()) return;
    const std::uint64_t top = std::uint64_t{rows_seen_} * height_;
    const std::uint64_t bottom = top + height_;
    ++rows_seen_;
    // A source row feeds every output row it overlaps; an output row is finished by the source
    // row that reaches its bottom edge.
    while (next_output_row_ < height_) {
        const std::uint64_t row_top = std::uint64_t{next_output_row_} * source_height_;
        const std::uint64_t row_bottom = row_top + source_height_;
        const std::uint64_t from = std::max(top, row_top);
        const std::uint64_t to = std::min(bottom, row_bottom);
        if (to <= from) break;
        accumulate(row, static_cast<std::uint32_t>(to - from));
        if (row_bottom > bottom) break;
        emit_row(next_output_row_++);
    }
}

}  // namespace png::detail
