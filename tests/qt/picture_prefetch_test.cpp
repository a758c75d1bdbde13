// Decoding and scaling of picture-box pictures, which may start before QApplication exists:
// this test program never makes one.

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/picture_prefetch.h"

namespace qtb {
namespace {

// Left half red, right half blue, so that a stretch without kept proportions is visible.
QByteArray two_colour_png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, QColor(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const unsigned char* bytes_of(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }

QByteArray png_of(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Something like a screenshot: smooth areas, hard edges, fine text-like detail and some
// translucency, at a screen's size.
QImage busy_picture(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int stripe = (x / 3 + y / 5) % 2 ? 230 : 20;
            const int alpha = x < width / 4 ? 96 + (y % 160) : 255;
            row[x] = qRgba(x * 255 / width, (x * y) % 251, (y / 40) % 2 ? stripe : y * 255 / height, alpha);
        }
    }
    return image;
}

int largest_channel_difference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (const int shift : {0, 8, 16, 24}) {
                largest = std::max(largest, std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff)));
            }
        }
    }
    return largest;
}

TEST(PicturePrefetch, RunsWithoutAnApplication) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr) << "this program must not make a QApplication";
}

TEST(PicturePrefetch, ScalesToTheBoxWithoutKeepingProportions) {
    const QByteArray png = two_colour_png(1920, 1080);
    const QImage scaled = decode_scaled(bytes_of(png), static_cast<std::size_t>(png.size()), QSize(352, 208));
    ASSERT_EQ(scaled.size(), QSize(352, 208));
    EXPECT_EQ(scaled.pixelColor(10, 100), QColor(255, 0, 0));
    EXPECT_EQ(scaled.pixelColor(340, 100), QColor(0, 0, 255));
    // The seam stays in the middle: the width was squeezed, not cropped.
    EXPECT_EQ(scaled.pixelColor(170, 10), QColor(255, 0, 0));
    EXPECT_EQ(scaled.pixelColor(182, 10), QColor(0, 0, 255));
}

// Qt's smooth scaling is the yardstick: the boxes looked like this before pictures were scaled
// while decoding.
TEST(PicturePrefetch, LooksLikeQtsSmoothScaling) {
    const QImage source = busy_picture(1920, 1080);
    const QByteArray png = png_of(source);
    const QImage scaled = decode_scaled(bytes_of(png), static_cast<std::size_t>(png.size()), QSize(352, 208));
    ASSERT_EQ(scaled.format(), QImage::Format_ARGB32_Premultiplied);
    const QImage qt = QImage::fromData(png, "PNG")
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                          .scaled(352, 208, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_EQ(scaled.size(), qt.size());
    EXPECT_LE(largest_channel_difference(scaled, qt), 2);
}

TEST(PicturePrefetch, APictureAlreadyOfTheBoxSizeOwnsItsPixels) {
    QImage kept;
    {
        const QByteArray png = two_colour_png(8, 4);
        kept = decode_scaled(bytes_of(png), static_cast<std::size_t>(png.size()), QSize(8, 4));
    }
    // The decoded buffer is gone by now; reading the image must not touch it (ASan would tell).
    ASSERT_EQ(kept.size(), QSize(8, 4));
    EXPECT_EQ(kept.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(kept.pixelColor(7, 3), QColor(0, 0, 255));
}

TEST(PicturePrefetch, WhatCannotBeDecodedGivesNoPicture) {
    const QByteArray png = two_colour_png(64, 32);
    const QByteArray truncated = png.left(png.size() / 2);
    const QByteArray garbage("definitely not a PNG file");
    EXPECT_TRUE(decode_scaled(bytes_of(truncated), static_cast<std::size_t>(truncated.size()), QSize(16, 8)).isNull());
    EXPECT_TRUE(decode_scaled(bytes_of(garbage), static_cast<std::size_t>(garbage.size()), QSize(16, 8)).isNull());
    EXPECT_TRUE(decode_scaled(nullptr, 0, QSize(16, 8)).isNull());
    EXPECT_TRUE(decode_scaled(bytes_of(png), static_cast<std::size_t>(png.size()), QSize(0, 8)).isNull());
}

TEST(PicturePrefetch, APrefetchedPictureIsTakenOnceAndThenDecodedAfresh) {
    const QByteArray png = two_colour_png(640, 360);
    const auto size = static_cast<std::size_t>(png.size());
    PicturePrefetcher prefetcher;
    prefetcher.prefetch(bytes_of(png), size, QSize(64, 36));
    prefetcher.prefetch(bytes_of(png), size, QSize(64, 36));  // a repeated hint starts nothing new
    const QImage first = prefetcher.take(bytes_of(png), size, QSize(64, 36));
    const QImage again = prefetcher.take(bytes_of(png), size, QSize(64, 36));
    const QImage direct = decode_scaled(bytes_of(png), size, QSize(64, 36));
    EXPECT_EQ(first, direct);
    EXPECT_EQ(again, direct);
}

TEST(PicturePrefetch, APrefetchForAnotherBoxIsNotUsed) {
    const QByteArray png = two_colour_png(640, 360);
    const auto size = static_cast<std::size_t>(png.size());
    PicturePrefetcher prefetcher;
    prefetcher.prefetch(bytes_of(png), size, QSize(64, 36));
    EXPECT_EQ(prefetcher.take(bytes_of(png), size, QSize(32, 18)).size(), QSize(32, 18));
}

// Under an address-space limit that leaves no room for a thread's stack, the prefetch cannot
// start its worker; the picture must still come, decoded on the thread that asks. Tried in a
// child process, whose limit cannot hurt the other tests.
TEST(PicturePrefetch, DecodesOnTheCallingThreadWhenNoThreadCanStart) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own reservations make address-space limits meaningless";
#else
    const QByteArray png = two_colour_png(640, 360);
    const auto size = static_cast<std::size_t>(png.size());
    const QImage direct = decode_scaled(bytes_of(png), size, QSize(64, 36));
    pthread_attr_t defaults;
    std::size_t stack = 0;
    ASSERT_EQ(pthread_getattr_default_np(&defaults), 0);
    pthread_attr_getstacksize(&defaults, &stack);
    pthread_attr_destroy(&defaults);
    ASSERT_GE(stack, 1u << 20) << "a thread stack too small to be refused by this test";
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsigned long pages = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm || std::fscanf(statm, "%lu", &pages) != 1) _exit(3);
        std::fclose(statm);
        const rlim_t in_use = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        const rlimit limit{in_use + stack / 2, in_use + stack / 2};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(4);
        try {
            PicturePrefetcher prefetcher;
            prefetcher.prefetch(bytes_of(png), size, QSize(64, 36));
            _exit(prefetcher.take(bytes_of(png), size, QSize(64, 36)) == direct ? 0 : 5);
        } catch (...) {
            _exit(6);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3, 4: the limit could not be set; 5: a different picture; 6: the prefetch threw";
#endif
}

}  // namespace
}  // namespace qtb
