// The banner's pictures are decoded when its window is first shown, unless a hint has started
// them on the room's workers before. Whatever the workers have reached when a picture is first
// needed, each picture is decoded exactly once and shows correctly, however often it is written;
// a picture nobody expected is decoded when it is written.

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

// Opaque colours with a pseudo-random speckle, so that decoding takes a while and every pixel
// can be checked.
std::uint32_t speckled(std::uint32_t base, int x, int y) {
    const std::uint32_t noise = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
    return base ^ (noise & 0x000F0F0Fu);
}

ByteSetBuffer speckled_banner(std::uint32_t base) {
    return ByteSetBuffer(encode_png(550, 176, [base](int x, int y) { return speckled(base, x, y); }));
}

const std::uint32_t kBases[] = {0xFF1E8C50, 0xFF406080, 0xFFA05020, 0xFF2080C0};

// Made once: encoding them takes longer than the tests that use them.
const std::vector<ByteSetBuffer>& speckled_banners() {
    static const std::vector<ByteSetBuffer> made = [] {
        std::vector<ByteSetBuffer> list;
        for (std::uint32_t base : kBases) list.push_back(speckled_banner(base));
        return list;
    }();
    return made;
}

class BannerWrites : public KitFixture {
protected:
    BannerWrites() {
        for (const ByteSetBuffer& b : banners) expected.push_back(b.get());
    }

    // Starts the pictures on the room's workers before the window asks for them.
    void decode_ahead(std::span<const rt::ByteSet* const> pictures) {
        for (const rt::ByteSet* picture : pictures) host.pictures().decode_ahead(picture, {550, 176});
    }
    std::size_t decodes() { return host.pictures().decodes(); }

    rt::Control& banner() { return control("图片框EX1"); }
    void write(const ByteSetBuffer& picture) { banner().write_property(rt::property::picture, picture.value()); }
    // Whether the banner shows banner `index` at a few points, the corners included.
    bool shows(std::size_t index) const {
        for (auto [x, y] : {std::pair{0, 0}, {549, 175}, {137, 61}, {300, 150}})
            if (pixel(2 + x, 1 + y) != speckled(kBases[index], x, y)) return false;
        return true;
    }

    const std::vector<ByteSetBuffer>& banners = speckled_banners();
    std::vector<const rt::ByteSet*> expected;
};

TEST_F(BannerWrites, EachExpectedPictureIsDecodedOnceWhenWrittenAtOnce) {
    // Written the moment the window is up, the pictures meet the worker at whatever point it has
    // reached: done, decoding that very picture, or not yet begun. A window of the banner alone
    // is up before the worker has got far; the whole main window, labels and all, takes longer.
    // Rounds vary the meeting points.
    const std::size_t orders[][4] = {{1, 2, 3, 0}, {3, 2, 1, 0}, {2, 0, 3, 1}, {1, 3, 0, 2}};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // The starting picture is also in the list: it is decoded once, not once as each.
        std::vector<rt::ControlDescription> controls = main_window_controls(banners[0].get(), expected);
        if (round % 3 != 2) std::erase_if(controls, [](const auto& c) { return std::string(c.name) != "图片框EX1"; });
        // The last round's window let its pictures go; this round's are decoded afresh.
        window.reset();
        const std::size_t before = decodes();
        decode_ahead(expected);
        load(controls);
        EXPECT_TRUE(shows(0));
        for (std::size_t index : orders[round % 4]) {
            forget();
            write(ByteSetBuffer(banners[index].bytes()));  // equal bytes in a block of the caller's
            EXPECT_EQ(backend.presented.size(), 1u);
            EXPECT_TRUE(shows(index)) << "banner " << index;
        }
        // A worker may still hold one of the last round's pictures for a moment after the window
        // let it go; this round then finds it decoded. Never more than one decode each.
        EXPECT_LE(decodes() - before, std::size(kBases));
    }
}

TEST_F(BannerWrites, PictureWrittenWhileHiddenIsTheOneShown) {
    decode_ahead(expected);
    build(main_window_controls(banners[0].get(), expected));
    write(banners[2]);
    show();
    EXPECT_TRUE(shows(2));
    // Written again and again, as the carousel does: each is decoded once all the same.
    for (std::size_t index : {3u, 1u, 0u, 2u, 3u, 0u}) {
        write(banners[index]);
        EXPECT_TRUE(shows(index));
    }
    EXPECT_EQ(decodes(), std::size(kBases));
}

// Nobody decodes the expected pictures ahead: the first show gets them all ready, and a write
// then only shows one.
TEST_F(BannerWrites, TheFirstShowReadiesEveryExpectedPicture) {
    build(main_window_controls(banners[0].get(), expected));
    EXPECT_EQ(decodes(), 0u) << "a hidden window decodes nothing";
    show();
    EXPECT_TRUE(shows(0));
    EXPECT_EQ(decodes(), std::size(kBases));
    for (std::size_t index : {2u, 1u, 3u, 0u}) {
        write(banners[index]);
        EXPECT_TRUE(shows(index));
    }
    EXPECT_EQ(decodes(), std::size(kBases)) << "writes decode nothing";
}

TEST_F(BannerWrites, UnexpectedPictureIsDecodedWhenWritten) {
    const ByteSetBuffer unexpected = speckled_banner(0xFF808000);
    const std::span<const rt::ByteSet* const> first_two(expected.data(), 2);
    decode_ahead(first_two);
    load(main_window_controls(banners[0].get(), first_two));
    forget();
    write(unexpected);
    ASSERT_EQ(backend.presented.size(), 1u);
    for (auto [x, y] : {std::pair{0, 0}, {549, 175}, {137, 61}})
        EXPECT_EQ(pixel(2 + x, 1 + y), speckled(0xFF808000, x, y)) << "shown before the write returned";
    write(banners[1]);
    EXPECT_TRUE(shows(1));
    EXPECT_EQ(decodes(), 3u);
}

TEST_F(BannerWrites, UndecodableExpectedPictureShowsNothing) {
    const ByteSetBuffer junk(std::vector<unsigned char>{'n', 'o', 't', ' ', 'p', 'n', 'g'});
    std::vector<unsigned char> truncated = banners[3].bytes();
    truncated.resize(truncated.size() / 2);
    const ByteSetBuffer cut(truncated);
    const rt::ByteSet* const list[] = {junk.get(), cut.get(), banners[1].get()};
    decode_ahead(list);
    load(main_window_controls(banners[0].get(), list));
    for (const ByteSetBuffer* bad : {&junk, &cut}) {
        write(*bad);
        EXPECT_EQ(pixel(100, 100), kWhitePanel) << "the background panel shows through";
        write(banners[1]);
        EXPECT_TRUE(shows(1));
    }
    EXPECT_EQ(decodes(), 4u);
}

}  // namespace
}  // namespace kit_test
