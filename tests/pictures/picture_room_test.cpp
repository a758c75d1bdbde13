// The picture room: memoised by bytes and box, decoded ahead on workers or on the thread that
// needs the picture, and no worker outliving the room.

#include <gtest/gtest.h>

#include <dirent.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/pictures/picture_room.h"
#include "tests/png/png_builder.h"
#include "tests/byte_set_of.h"
#include "tests/without_room_for_a_thread.h"

namespace {

using pictures::Box;
using pictures::Picture;
using pictures::Room;

// A PNG file as a byte set.
std::vector<unsigned char> byte_set(const std::vector<unsigned char>& file) { return test_support::byte_set_of(file); }

// Every pixel different, so that decoding takes a while and pixels can be compared.
std::vector<unsigned char> varied_file(int width, int height, std::uint8_t seed) {
    std::vector<png_test::Rgba> pixels = png_test::varied_pixels(width, height);
    png_test::Bytes samples;
    samples.reserve(pixels.size() * 4);
    for (const png_test::Rgba& p : pixels) {
        samples.insert(samples.end(), {static_cast<std::uint8_t>(p.r ^ seed), p.g, p.b, p.a});
    }
    return png_test::encode_with_libpng(PNG_FORMAT_RGBA, width, height, samples);
}

std::vector<unsigned char> varied_png(int width, int height, std::uint8_t seed) {
    return byte_set(varied_file(width, height, seed));
}

png::Image direct(const std::vector<unsigned char>& set, Box box) {
    std::optional<png::Image> image =
        png::decode_to_size(set.data() + rt::kByteSetHeaderSize, set.size() - rt::kByteSetHeaderSize, box.width, box.height);
    EXPECT_TRUE(image.has_value());
    return image ? std::move(*image) : png::Image{};
}

bool same_image(const png::Image* got, const png::Image& wanted) {
    return got && got->width == wanted.width && got->height == wanted.height && got->pixels == wanted.pixels;
}

std::size_t thread_count() {
    std::size_t count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

const Box kBox{64, 36};

TEST(PictureRoom, SameBytesAndBoxAreOnePictureWhereverTheBytesLie) {
    const std::vector<unsigned char> png = varied_png(320, 180, 1);
    const std::vector<unsigned char> copy = png;
    Room room;
    const Picture first = room.take(png.data(), kBox);
    const Picture again = room.take(copy.data(), kBox);
    EXPECT_TRUE(first == again);
    ASSERT_NE(first.pixels(), nullptr);
    EXPECT_EQ(again.pixels(), first.pixels()) << "the same pixels, not a second decode";
    EXPECT_EQ(room.decodes(), 1u);

    const Picture other_box = room.take(copy.data(), {32, 18});
    EXPECT_FALSE(other_box == first);
    ASSERT_NE(other_box.pixels(), nullptr);
    EXPECT_EQ(other_box.pixels()->width, 32);
    EXPECT_EQ(other_box.pixels()->height, 18);
    EXPECT_EQ(room.decodes(), 2u);

    const std::vector<unsigned char> different = varied_png(320, 180, 2);
    EXPECT_FALSE(room.take(different.data(), kBox) == first) << "other bytes of the same length";
}

TEST(PictureRoom, DecodedAheadIsWhatADirectDecodeGives) {
    const std::vector<unsigned char> pngs[] = {varied_png(640, 360, 1), varied_png(64, 36, 2)};
    Room room;
    for (const auto& png : pngs) room.decode_ahead(png.data(), kBox);
    room.decode_ahead(pngs[0].data(), kBox);  // a repeated hint starts nothing new
    for (const auto& png : pngs) {
        EXPECT_TRUE(same_image(room.take(png.data(), kBox).pixels(), direct(png, kBox)));
    }
    EXPECT_EQ(room.decodes(), 2u);
}

TEST(PictureRoom, WhatCannotBeDecodedGivesNoPixels) {
    const std::vector<unsigned char> file = varied_file(64, 32, 1);
    const std::vector<unsigned char> png = byte_set(file);
    const std::vector<unsigned char> truncated = byte_set({file.begin(), file.begin() + file.size() / 2});
    const std::vector<unsigned char> garbage = byte_set({'n', 'o', 't', ' ', 'p', 'n', 'g'});
    const std::vector<unsigned char> empty = byte_set({});
    Room room;
    room.decode_ahead(garbage.data(), kBox);
    for (const auto* bad : {&truncated, &garbage, &empty}) {
        const Picture picture = room.take(bad->data(), kBox);
        EXPECT_TRUE(picture) << "a picture all the same, which shows nothing";
        EXPECT_EQ(picture.pixels(), nullptr);
    }
    EXPECT_FALSE(room.take(nullptr, kBox));
    EXPECT_FALSE(room.take(png.data(), {0, 36}));
    EXPECT_EQ(Picture().pixels(), nullptr);
}

// The program's own pictures lie in the lasting bytes, and their checksums are not checked;
// anyone else's are. A file whose only damage is a checksum tells them apart.
TEST(PictureRoom, ChecksumsAreCheckedOnlyOutsideTheLastingBytes) {
    const std::vector<unsigned char> file = varied_file(64, 36, 1);
    std::vector<unsigned char> damaged = file;
    damaged[png_test::find_chunk(file, "IDAT").crc_start()] ^= 0x01;
    const std::vector<unsigned char> lasting = byte_set(damaged);
    const std::vector<unsigned char> callers = lasting;
    Room room(lasting);
    EXPECT_TRUE(same_image(room.take(lasting.data(), kBox).pixels(), direct(byte_set(file), kBox)));
    Room other;
    EXPECT_EQ(other.take(callers.data(), kBox).pixels(), nullptr);
}

// Only what is shown or about to be shown is kept: a picture decoded ahead waits for its taker,
// and once its last holder lets go it is gone.
TEST(PictureRoom, KeepsAPictureOnlyWhileItIsAboutToBeShownOrHeld) {
    const std::vector<unsigned char> png = varied_png(320, 180, 1);
    Room room;
    room.decode_ahead(png.data(), kBox);
    const png::Image* first = nullptr;
    {
        const Picture taken = room.take(png.data(), kBox);
        first = taken.pixels();
        ASSERT_NE(first, nullptr);
        const Picture held = room.take(png.data(), kBox);
        EXPECT_EQ(held.pixels(), first);
        EXPECT_EQ(room.decodes(), 1u);
    }
    EXPECT_NE(room.take(png.data(), kBox).pixels(), nullptr);
    EXPECT_EQ(room.decodes(), 2u) << "let go by all, so decoded afresh";
}

// Pictures nobody has begun, some begun and one decoded already: all are ready when the call
// returns, each decoded once, with any number of workers.
TEST(PictureRoom, DecodeNowReadiesEveryPictureOnce) {
    std::vector<std::vector<unsigned char>> pngs;
    for (std::uint8_t seed = 1; seed <= 5; ++seed) pngs.push_back(varied_png(320, 180, seed));
    for (int workers : {0, 1, 3}) {
        SCOPED_TRACE(workers);
        Room room({}, workers);
        room.decode_ahead(pngs[1].data(), kBox);
        std::vector<Picture> pictures;
        for (const auto& png : pngs) pictures.push_back(room.take(png.data(), kBox));
        ASSERT_NE(pictures[4].pixels(), nullptr);
        room.decode_now(pictures);
        EXPECT_EQ(room.decodes(), pngs.size());
        for (std::size_t i = 0; i < pngs.size(); ++i)
            EXPECT_TRUE(same_image(pictures[i].pixels(), direct(pngs[i], kBox))) << "picture " << i;
        EXPECT_EQ(room.decodes(), pngs.size()) << "nothing decoded twice";
    }
}

TEST(PictureRoom, APictureOutlivesTheRoomAndOneNeverBegunIsDecodedByItsTaker) {
    const std::vector<unsigned char> png = varied_png(320, 180, 1);
    Picture picture;
    {
        Room room(std::span<const unsigned char>(), 0);  // no workers: nothing is begun
        room.decode_ahead(png.data(), kBox);
        picture = room.take(png.data(), kBox);
        EXPECT_EQ(room.decodes(), 0u);
    }
    EXPECT_TRUE(same_image(picture.pixels(), direct(png, kBox)));
}

// Several threads take pictures while the workers decode them: each picture is decoded once,
// whoever gets to it first, and everyone sees the same pixels.
TEST(PictureRoom, TakersMeetTheWorkersAtAnyPoint) {
    constexpr int kPictures = 6;
    std::vector<std::vector<unsigned char>> pngs;
    std::vector<png::Image> wanted;
    for (int i = 0; i < kPictures; ++i) {
        pngs.push_back(varied_png(480, 270, static_cast<std::uint8_t>(i * 40)));
        wanted.push_back(direct(pngs.back(), kBox));
    }
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Room room({}, 1 + round % 3);
        for (const auto& png : pngs) room.decode_ahead(png.data(), kBox);
        // Each taker holds what it took, as a window shows it.
        std::vector<Picture> held[2];
        auto take_all = [&](int taker) {
            for (int k = 0; k < kPictures; ++k) {
                // The takers go through the pictures in opposite orders, and each round starts
                // at another one.
                const int i = taker == 0 ? (k + round) % kPictures : (kPictures - 1 - k + round) % kPictures;
                held[taker].push_back(room.take(pngs[static_cast<std::size_t>(i)].data(), kBox));
                EXPECT_NE(held[taker].back().pixels(), nullptr);
            }
        };
        std::thread other(take_all, 1);
        take_all(0);
        other.join();
        EXPECT_EQ(room.decodes(), static_cast<std::size_t>(kPictures));
        for (int i = 0; i < kPictures; ++i) {
            const Picture picture = room.take(pngs[static_cast<std::size_t>(i)].data(), kBox);
            EXPECT_TRUE(same_image(picture.pixels(), wanted[static_cast<std::size_t>(i)])) << "picture " << i;
        }
    }
}

TEST(PictureRoom, NoWorkerOutlivesTheRoom) {
    const std::vector<unsigned char> png = varied_png(1280, 720, 1);
    const std::vector<unsigned char> more = varied_png(1280, 720, 2);
    const std::size_t before = thread_count();
    for (int round = 0; round < 4; ++round) {
        // Torn down with pictures still queued, at once or after the first is needed.
        auto room = std::make_unique<Room>();
        room->decode_ahead(png.data(), kBox);
        room->decode_ahead(more.data(), kBox);
        room->decode_ahead(png.data(), {32, 18});
        if (round % 2) {
            EXPECT_NE(room->take(png.data(), kBox).pixels(), nullptr);
        }
        room.reset();
        EXPECT_EQ(thread_count(), before) << "round " << round;
    }
}

// Under an address-space limit that leaves no room for a thread's stack, the room cannot start
// a worker; the picture must still come, decoded on the thread that asks, and the room must
// neither throw nor abort. Tried in a child process, whose limit cannot hurt the other tests.
TEST(PictureRoom, DecodesOnTheCallingThreadWhenNoThreadCanStart) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own reservations make address-space limits meaningless";
#else
    const std::vector<unsigned char> png = varied_png(640, 360, 1);
    const png::Image wanted = direct(png, kBox);
    const test_support::ChildEnd end = test_support::run_without_room_for_a_thread([&] {
        Room room;
        room.decode_ahead(png.data(), kBox);
        const bool same = same_image(room.take(png.data(), kBox).pixels(), wanted);
        if (thread_count() != 1) return 7;
        return same ? 0 : 5;
    });
    ASSERT_TRUE(end.exited) << end.error << " (" << end.code << ")";
    EXPECT_EQ(end.code, 0) << "3: the limit could not be set; 5: a different picture; 6: the room threw; 7: a thread "
                              "started after all";
#endif
}

}  // namespace
