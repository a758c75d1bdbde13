// Files that are damaged, truncated or not PNG at all: decode and decode_to_size must refuse
// every one whose pixels are not all there, without crashing, and read_size must still answer
// whenever the damage lies after the header.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "platform/png/png_decode.h"
#include "tests/png/pixel_check.h"
#include "tests/png/png_builder.h"

namespace png_test {
namespace {

constexpr int kSide = 8;

Bytes valid_picture() {
    Bytes samples;
    for (const Rgba& p : varied_pixels(kSide, kSide)) {
        samples.insert(samples.end(), {p.r, p.g, p.b, p.a});
    }
    return encode_with_libpng(PNG_FORMAT_RGBA, kSide, kSide, samples);
}

std::vector<std::uint32_t> valid_pixels() {
    std::vector<std::uint32_t> pixels;
    for (const Rgba& p : varied_pixels(kSide, kSide)) {
        pixels.push_back(premultiplied(p));
    }
    return pixels;
}

Bytes cut(const Bytes& file, std::size_t length) {
    return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
}

Bytes with_bit_flipped(Bytes file, std::size_t at) {
    file[at] ^= 0x01;
    return file;
}

// Puts a whole chunk in place of the chunk at `place`, keeping everything around it.
Bytes with_chunk_replaced(const Bytes& file, ChunkPlace place, const Bytes& replacement) {
    Bytes out = cut(file, place.start);
    out.insert(out.end(), replacement.begin(), replacement.end());
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(place.crc_start() + 4), file.end());
    return out;
}

Bytes with_bytes_inserted(const Bytes& file, std::size_t at, const Bytes& extra) {
    Bytes out = cut(file, at);
    out.insert(out.end(), extra.begin(), extra.end());
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(at), file.end());
    return out;
}

// Damage after the last image row (in or after IEND, in a chunk libpng only warns about)
// leaves every pixel intact; libpng then decodes the picture, and so does decode.
enum class Decode { Refused, Intact };

struct DamagedCase {
    std::string name;
    Bytes bytes;
    // What read_size reports: the declared size when the damage is past the header.
    std::optional<std::pair<int, int>> size;
    Decode decode = Decode::Refused;
    // What decode_to_size makes of it when told to skip checksums, where that differs.
    std::optional<Decode> unchecked = std::nullopt;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name << " (" << c.bytes.size() << " bytes)";
}

std::vector<DamagedCase> damaged_cases() {
    const Bytes valid = valid_picture();
    const ChunkPlace ihdr = find_chunk(valid, "IHDR");
    const ChunkPlace idat = find_chunk(valid, "IDAT");
    const ChunkPlace iend = find_chunk(valid, "IEND");
    const std::pair<int, int> declared{kSide, kSide};

    const std::string text = "GIF89a? No: this is a plain text file that merely mentions PNG.\n";
    std::mt19937 random(20240607);
    Bytes noise(300);
    for (unsigned char& b : noise) {
        b = static_cast<unsigned char>(random());
    }
    // Signature and IHDR, then straight to IEND.
    Bytes no_image_data = cut(valid, ihdr.crc_start() + 4);
    const Bytes end = chunk("IEND", {});
    no_image_data.insert(no_image_data.end(), end.begin(), end.end());

    const std::string comment = std::string("Comment") + '\0' + "made for a test";
    const Bytes comment_chunk = chunk("tEXt", Bytes(comment.begin(), comment.end()));
    const Bytes damaged_comment = with_bit_flipped(comment_chunk, comment_chunk.size() - 1);

    // The image data intact but for the zlib stream's Adler-32, under a chunk CRC that matches.
    Bytes bad_adler(valid.begin() + static_cast<std::ptrdiff_t>(idat.data_start()),
                    valid.begin() + static_cast<std::ptrdiff_t>(idat.crc_start()));
    bad_adler.back() ^= 0x01;

    // A chunk before the image data whose length field claims far more than the file holds.
    Bytes overlong = chunk("zTXt", Bytes(24, 'x'));
    overlong[0] = 0x47;

    return {
        {"Empty", {}, std::nullopt},
        {"PlainText", Bytes(text.begin(), text.end()), std::nullopt},
        {"RandomBytes", noise, std::nullopt},
        {"SignatureOnly", signature(), std::nullopt},
        {"SignatureDamaged", with_bit_flipped(valid, 2), std::nullopt},
        {"CutInsideIhdr", cut(valid, ihdr.data_start() + 5), std::nullopt},
        {"CutInsideIdat", cut(valid, idat.data_start() + idat.data_length / 2), declared},
        {"CutInsideIend", cut(valid, iend.crc_start() + 2), declared, Decode::Intact},
        {"CutBeforeIend", cut(valid, iend.start), declared, Decode::Intact},
        {"GarbageAfterIend", with_bytes_inserted(valid, valid.size(), noise), declared, Decode::Intact},
        {"AncillaryChunkBadCrc", with_bytes_inserted(valid, ihdr.crc_start() + 4, damaged_comment), declared,
         Decode::Intact},
        {"BadIhdrCrc", with_bit_flipped(valid, ihdr.crc_start() + 3), std::nullopt, Decode::Refused, Decode::Intact},
        {"BadIdatCrc", with_bit_flipped(valid, idat.crc_start() + 3), declared, Decode::Refused, Decode::Intact},
        {"BadAdler32", with_chunk_replaced(valid, idat, chunk("IDAT", bad_adler)), declared, Decode::Refused,
         Decode::Intact},
        {"IdatNotZlibDespiteGoodCrc", with_chunk_replaced(valid, idat, chunk("IDAT", Bytes(40, 0xA5))), declared},
        {"NoIdat", no_image_data, std::nullopt},
        {"ChunkLengthPastEndOfFile", with_bytes_inserted(valid, ihdr.crc_start() + 4, overlong), std::nullopt},
        {"ZeroWidth", header_declaring(0, kSide), std::nullopt},
        {"ZeroHeight", header_declaring(kSide, 0), std::nullopt},
        // Its IHDR is well-formed, so the size is reported; decoding must stop at the cap.
        {"HugeDeclaredSize", header_declaring(100000, 100000), std::pair{100000, 100000}},
    };
}

class DecodeDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(DecodeDamaged, DecodeRefusesItUnlessEveryPixelSurvived) {
    const Bytes& bytes = GetParam().bytes;
    const std::optional<png::Image> image = png::decode(bytes.data(), bytes.size());
    ASSERT_EQ(image.has_value(), GetParam().decode == Decode::Intact);
    if (image) {
        EXPECT_TRUE(has_pixels(*image, kSide, kSide, valid_pixels()));
    }
}

// The row-by-row decoder reads the same files its own way and must draw the same line. At the
// file's own size its pixels are the decoded ones; at half size the file is still read to the end.
TEST_P(DecodeDamaged, DecodeToSizeRefusesTheSameFiles) {
    const Bytes& bytes = GetParam().bytes;
    const bool intact = GetParam().decode == Decode::Intact;
    const std::optional<png::Image> image = png::decode_to_size(bytes.data(), bytes.size(), kSide, kSide);
    ASSERT_EQ(image.has_value(), intact);
    if (image) {
        EXPECT_TRUE(has_pixels(*image, kSide, kSide, valid_pixels()));
    }
    EXPECT_EQ(png::decode_to_size(bytes.data(), bytes.size(), kSide / 2, kSide / 2).has_value(), intact);
}

// Without checksums only the damage that breaks the file's structure or its compressed stream
// is refused; a file whose bytes are right but for a checksum decodes to its very pixels.
TEST_P(DecodeDamaged, DecodeToSizeWithoutChecksumsRefusesOnlyWhatIsBroken) {
    const Bytes& bytes = GetParam().bytes;
    const bool intact = GetParam().unchecked.value_or(GetParam().decode) == Decode::Intact;
    const std::optional<png::Image> image =
        png::decode_to_size(bytes.data(), bytes.size(), kSide, kSide, png::kMaxDimension, png::Checksums::skip);
    ASSERT_EQ(image.has_value(), intact);
    if (image) {
        EXPECT_TRUE(has_pixels(*image, kSide, kSide, valid_pixels()));
    }
}

TEST_P(DecodeDamaged, ReadSizeAnswersOnlyForAnIntactHeader) {
    const Bytes& bytes = GetParam().bytes;
    EXPECT_EQ(png::read_size(bytes.data(), bytes.size()), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Files, DecodeDamaged, testing::ValuesIn(damaged_cases()),
                         [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(DecodeInput, NullOrEmptyBufferIsRefused) {
    const Bytes valid = valid_picture();
    const std::pair<const unsigned char*, std::size_t> buffers[] = {
        {nullptr, 0}, {nullptr, valid.size()}, {valid.data(), 0}};
    for (const auto& [data, size] : buffers) {
        SCOPED_TRACE(testing::Message() << (data ? "data" : "null") << ", size " << size);
        EXPECT_FALSE(png::decode(data, size).has_value());
        EXPECT_FALSE(png::decode_to_size(data, size, 4, 4).has_value());
        EXPECT_FALSE(png::read_size(data, size).has_value());
    }
}

}  // namespace
}  // namespace png_test
