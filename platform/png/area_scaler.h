#pragma once
// Resizes a picture that arrives one row at a time, top to bottom, by area averaging: each output
// pixel is the mean of the source pixels it covers, a pixel covered in part counting for the part
// it covers. Only one row of running sums is kept besides the output, so a large picture can be
// shrunk while it is being decoded, without ever holding it whole. Internal to platform/png.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/png/png_decode.h"

namespace png::detail {

class AreaScaler {
public:
    // Widths and heights from 1 to kMaxScalerSide. Throws std::bad_alloc when the output or the
    // running sums cannot be reserved.
    AreaScaler(int source_width, int source_height, int width, int height);

    // Takes the next source row: source_width premultiplied 0xAARRGGBB words. Rows past the
    // last are ignored.
    void add_row(const std::uint32_t* row) noexcept;

    // True once every source row has arrived.
    bool complete() const { return rows_seen_ == source_height_; }

    // The scaled picture; only meaningful once complete().
    Image take() { return std::move(output_); }

private:
    // Where output column i takes its source pixels from, and with which weights.
    struct Span {
        std::uint32_t first_column = 0;
        std::uint32_t count = 0;
        std::uint32_t first_weight = 0;  // index into column_weights_
    };

    void accumulate(const std::uint32_t* row, std::uint32_t weight) noexcept;
    void emit_row(std::uint32_t output_row) noexcept;

    std::uint32_t source_width_;
    std::uint32_t source_height_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t rows_seen_ = 0;
    std::uint32_t next_output_row_ = 0;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> column_weights_;
    // One sum per byte of a source row (four per pixel, in memory order), weighted by how much
    // of the current output row each source row covers.
    std::vector<std::uint32_t> column_sums_;
    Image output_;
};

// Both the sums and the weights stay within 32 bits up to this side: a column sum is at most
// 255 times the source height.
inline constexpr int kMaxScalerSide = 1 << 24;

}  // namespace png::detail
