// Decoding straight to a smaller size: rows go from libpng into the area scaler one at a time, so
// a large picture never exists whole at its own size.

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/png/area_scaler.h"
#include "platform/png/png_checks.h"
#include "platform/png/png_decode.h"

namespace png {
namespace {

using detail::AreaScaler;

// How libpng's errors are survived. libpng reports a fatal error by calling the error function,
// which must not return, and that function jumps back to the setjmp in png_jmpbuf. A jump skips
// the destructors of everything between the two points, so every libpng call that can fail is
// made from read_header or read_rows below (the set-up calls in decode_to_size cannot fail with
// the arguments they are given). Both are written in plain C style: at any point where
// libpng may jump, the frames in between are libpng's own, the input callback and one of these
// two functions, and none of them holds anything but trivially destructible locals; nothing
// needs cleaning up that the jump could skip. What does need it (libpng's structures, the row
// buffer, the scaler) belongs to their callers, decode_to_size and scale_rows, which a jump
// never reaches: it lands in the callee's setjmp, and the callee then returns false.

[[noreturn]] void stop_quietly(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

void ignore_warning(png_structp /*png*/, png_const_charp /*message*/) {}

struct MemoryInput {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (input->size - input->at < length) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, input->data + input->at, length);
    input->at += length;
}

struct Header {
    png_uint_32 width;
    png_uint_32 height;
    bool interlaced;
    bool has_alpha;
};

// Reads every chunk up to the image data and, for a file that is not interlaced, asks libpng for
// rows of 0xAARRGGBB words in native order, straight (not premultiplied) alpha.
bool read_header(png_structp png, png_infop info, int max_dimension, Header* header) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    // libpng then refuses an oversized IHDR itself, before it sizes anything by it.
    png_set_user_limits(png, static_cast<png_uint_32>(max_dimension), static_cast<png_uint_32>(max_dimension));
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (!detail::fits(width, max_dimension) || !detail::fits(height, max_dimension)) {
        return false;
    }
    header->width = width;
    header->height = height;
    header->interlaced = interlace != PNG_INTERLACE_NONE;
    header->has_alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (header->interlaced) {
        return true;
    }
    png_set_expand(png);  // palette and low bit depths to 8-bit channels, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_BEFORE);
    }
    // As the whole-picture decoder (libpng's simplified API) does: a file that states its gamma
    // is brought to sRGB; one that does not is taken as sRGB already when its samples have 8 bits
    // or fewer, and as linear when they have 16.
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    const bool states_gamma = png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_sRGB) != 0;
    if (depth == 16 && !states_gamma) {
        png_set_gamma(png, PNG_DEFAULT_sRGB, PNG_GAMMA_LINEAR);
    }
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<png_size_t>(width) * 4;
}

using RowSink = void (*)(void* context, const std::uint32_t* row);

// Decodes the rows one after another into `row` and hands each to `take_row`. libpng can jump
// only from inside png_read_row, never while premultiply or take_row runs.
bool read_rows(png_structp png, const Header* header, std::uint32_t* row, RowSink take_row, void* context) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    for (png_uint_32 y = 0; y < header->height; ++y) {
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        if (header->has_alpha) {
            detail::premultiply(row, header->width);
        }
        take_row(context, row);
    }
    return true;
}

void feed_scaler(void* scaler, const std::uint32_t* row) {
    static_cast<AreaScaler*>(scaler)->add_row(row);
}

// A picture already of the wanted size needs no averaging: its rows are kept as they come.
struct RowCopy {
    Image* image;
    std::size_t next_row;
};

void copy_row(void* context, const std::uint32_t* row) {
    auto* copy = static_cast<RowCopy*>(context);
    const auto width = static_cast<std::size_t>(copy->image->width);
    std::memcpy(copy->image->pixels.data() + copy->next_row * width, row, width * sizeof *row);
    ++copy->next_row;
}

class ReadStructs {
public:
    ReadStructs() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stop_quietly, ignore_warning);
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
    }
    ~ReadStructs() {
        png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
    }
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;

    bool made() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

std::optional<Image> scale_rows(png_structp png, const Header& header, int width, int height) {
    try {
        std::vector<std::uint32_t> row(header.width);
        if (header.width == static_cast<png_uint_32>(width) && header.height == static_cast<png_uint_32>(height)) {
            Image image;
            image.width = width;
            image.height = height;
            image.pixels.resize(std::size_t{header.width} * header.height);
            RowCopy copy{&image, 0};
            if (!read_rows(png, &header, row.data(), copy_row, &copy)) {
                return std::nullopt;
            }
            return image;
        }
        AreaScaler scaler(static_cast<int>(header.width), static_cast<int>(header.height), width, height);
        if (!read_rows(png, &header, row.data(), feed_scaler, &scaler) || !scaler.complete()) {
            return std::nullopt;
        }
        return scaler.take();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<Image> scale(const Image& full, int width, int height) {
    try {
        AreaScaler scaler(full.width, full.height, width, height);
        for (std::size_t y = 0; y < static_cast<std::size_t>(full.height); ++y) {
            scaler.add_row(full.pixels.data() + y * static_cast<std::size_t>(full.width));
        }
        return scaler.take();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Image> decode_to_size(const unsigned char* data, std::size_t size, int width, int height,
                                    int max_dimension, Checksums checksums) {
    constexpr std::size_t kSignatureSize = 8;
    max_dimension = std::min(max_dimension, detail::kMaxScalerSide);
    if (data == nullptr || size < kSignatureSize || png_sig_cmp(data, 0, kSignatureSize) != 0 ||
        !detail::fits(static_cast<std::uint32_t>(std::max(width, 0)), max_dimension) ||
        !detail::fits(static_cast<std::uint32_t>(std::max(height, 0)), max_dimension) ||
        !detail::chunk_lengths_fit(data, size, detail::Chunks::All)) {
        return std::nullopt;
    }
    {
        ReadStructs structs;
        if (!structs.made()) {
            return std::nullopt;
        }
        MemoryInput input{data, size, kSignatureSize};
        png_set_read_fn(structs.png(), &input, read_from_memory);
        png_set_sig_bytes(structs.png(), static_cast<int>(kSignatureSize));
        if (checksums == Checksums::skip) {
            png_set_crc_action(structs.png(), PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
            png_set_option(structs.png(), PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        }
        Header header{};
        if (!read_header(structs.png(), structs.info(), max_dimension, &header)) {
            return std::nullopt;
        }
        if (!header.interlaced) {
            return scale_rows(structs.png(), header, width, height);
        }
    }
    // Adam7 spreads every row over up to seven passes, so no row is complete before the last
    // pass: an interlaced picture is decoded whole and then scaled. Such files are rare among
    // screenshots; the caps of decode still hold.
    const std::optional<Image> full = decode(data, size, max_dimension);
    return full ? scale(*full, width, height) : std::nullopt;
}

}  // namespace png
