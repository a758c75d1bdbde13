// The banner's picture property: the panel keeps its own copy byte for byte (built-in pictures in
// place), shows a decodable PNG stretched to its box, shows nothing for other bytes, and repaints
// only when the view changes.

#include "platform/runtime/runtime.h"
#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

// A second colour for pictures the tests write, so pixel checks can tell them from the banner's
// starting picture.
constexpr std::uint32_t kOtherColour = 0xFFC81478;

// Compares all four fields; used to check the dirty box of a present.
bool same_rect(const platform::Rect& a, const platform::Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// stored() copies the panel's bytes out through byte_set_contents, so checks compare content,
// never addresses.
class PicturePanel : public KitFixture {
protected:
    void SetUp() override { load_main_window(); }

    rt::Control& banner() { return control("图片框EX1"); }
    std::vector<unsigned char> stored() { return byte_set_contents(banner().read_property(rt::property::picture).as_bytes()); }
    void write(const ByteSetBuffer& picture) { banner().write_property(rt::property::picture, picture.value()); }
};

// A different address with equal bytes shows the panel holds a copy; 图片框EX2 has no described
// picture and reads back null.
TEST_F(PicturePanel, StartsWithItsDescribedPictureAsItsOwnCopy) {
    EXPECT_EQ(stored(), banner_picture.bytes());
    EXPECT_NE(banner().read_property(rt::property::picture).as_bytes(), banner_picture.get());
    EXPECT_EQ(control("图片框EX2").read_property(rt::property::picture).as_bytes(), nullptr);
}

// The inner scope destroys the written bytes, so the later read proves the copy survives; exactly
// one present follows, for the banner's box at 2,1 sized 550 by 176.
TEST_F(PicturePanel, WriteStoresACopyAndShowsThePictureBeforeReturning) {
    forget();
    {
        const ByteSetBuffer other(solid_png(550, 176, kOtherColour));
        write(other);
        EXPECT_EQ(stored(), other.bytes());
    }  // the caller's bytes are gone; the panel's copy stays
    EXPECT_EQ(stored(), solid_png(550, 176, kOtherColour));
    ASSERT_EQ(backend.presented.size(), 1u);
    EXPECT_TRUE(same_rect(backend.presented[0].dirty, {2, 1, 550, 176}));
    EXPECT_EQ(pixel(100, 100), kOtherColour);
    EXPECT_EQ(pixel(454, 163), 0xFF1E1E1Fu) << "the marked dot is still drawn over the banner";
}

// Equal content at another address counts as no change: neither write presents anything.
TEST_F(PicturePanel, SameBytesAgainRepaintNothing) {
    const ByteSetBuffer other(solid_png(550, 176, kOtherColour));
    write(other);
    forget();
    const ByteSetBuffer again(other.bytes());  // equal bytes in another block
    write(again);
    write(other);
    EXPECT_TRUE(backend.presented.empty());
    EXPECT_EQ(stored(), other.bytes());
}

// Three rounds in both directions check that each change of content repaints, not just the first.
TEST_F(PicturePanel, PicturesAlternateByContent) {
    const ByteSetBuffer first(banner_picture.bytes());
    const ByteSetBuffer other(solid_png(550, 176, kOtherColour));
    for (int round = 0; round < 3; ++round) {
        write(other);
        EXPECT_EQ(pixel(300, 50), kOtherColour);
        write(first);
        EXPECT_EQ(pixel(300, 50), kBannerColour);
    }
}

// Junk, a PNG cut in half and an empty set; each round first restores the banner picture, so the
// bad write changes the view and presents exactly once.
TEST_F(PicturePanel, UndecodableBytesAreStoredButShowNothing) {
    const std::vector<unsigned char> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', 0, 0xFF};
    std::vector<unsigned char> truncated = solid_png(550, 176, kOtherColour);
    truncated.resize(truncated.size() / 2);
    for (const auto& bytes : {junk, truncated, std::vector<unsigned char>{}}) {
        SCOPED_TRACE(bytes.size());
        write(ByteSetBuffer(banner_picture.bytes()));
        forget();
        write(ByteSetBuffer(bytes));
        EXPECT_EQ(stored(), bytes);
        // Even empty bytes are stored as a set, distinct from the null that clears.
        EXPECT_NE(banner().read_property(rt::property::picture).as_bytes(), nullptr);
        EXPECT_EQ(pixel(100, 100), kWhitePanel) << "the background panel shows through";
        EXPECT_EQ(backend.presented.size(), 1u);
    }
}

TEST_F(PicturePanel, NullClearsThePicture) {
    banner().write_property(rt::property::picture, rt::Value::bytes(nullptr));
    EXPECT_EQ(banner().read_property(rt::property::picture).as_bytes(), nullptr);
    EXPECT_EQ(pixel(100, 100), kWhitePanel);
}

// The source is 110 wide with its boundary at x 55; stretched five times into the box starting at
// x 2, the boundary lands near 2 + 275 = 277, between the checks at 260 and 295.
TEST_F(PicturePanel, SmallerPictureIsStretchedToTheBox) {
    // Left half one colour, right half another: the boundary must land in the box's middle.
    const ByteSetBuffer halves(encode_png(110, 44, [](int x, int) { return x < 55 ? kBannerColour : kOtherColour; }));
    write(halves);
    EXPECT_EQ(pixel(2, 1), kBannerColour);
    EXPECT_EQ(pixel(260, 100), kBannerColour);
    EXPECT_EQ(pixel(295, 100), kOtherColour);
    // 551,176 is the box's last pixel, 2 + 550 - 1 across and 1 + 176 - 1 down.
    EXPECT_EQ(pixel(551, 176), kOtherColour);
}

TEST_F(PicturePanel, TranslucentPicturePixelsBlendOverTheBackground) {
    write(ByteSetBuffer(solid_png(550, 176, 0x00000000)));
    EXPECT_EQ(pixel(100, 100), kWhitePanel);
    EXPECT_EQ(pixel(100, 1), kTransparent) << "above the background panel nothing is painted";
}

// Has no SetUp, so the test can build its run time before loading the window.
class BuiltInPicture : public KitFixture {};

TEST_F(BuiltInPicture, IsKeptInPlaceWhileOtherBytesAreCopied) {
    // The run time tells built-in data by its address; here the banner's starting picture is built in.
    const std::span<const unsigned char> builtin(banner_picture.get(),
                                                 rt::kByteSetHeaderSize + banner_picture.bytes().size());
    // The span covers the header plus the bytes of the starting picture, marking that whole block
    // as built in.
    rt::Runtime runtime(backend, {}, {}, builtin);
    load_main_window();
    rt::Control& banner = control("图片框EX1");
    auto stored = [&] { return banner.read_property(rt::property::picture).as_bytes(); };
    EXPECT_EQ(stored(), banner_picture.get());

    const ByteSetBuffer other(solid_png(550, 176, kOtherColour));
    banner.write_property(rt::property::picture, other.value());
    // Other bytes are still copied, so the stored address differs while the content matches.
    EXPECT_NE(stored(), other.get());
    EXPECT_EQ(byte_set_contents(stored()), other.bytes());
    EXPECT_EQ(pixel(100, 100), kOtherColour);

    // Writing the built-in block back stores its own address again instead of a copy.
    banner.write_property(rt::property::picture, banner_picture.value());
    EXPECT_EQ(stored(), banner_picture.get());
    EXPECT_EQ(pixel(100, 100), kBannerColour);
    window.reset();  // before the run time: the window's copies were made through it
}

}  // namespace
}  // namespace kit_test
