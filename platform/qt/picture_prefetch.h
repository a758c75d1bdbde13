#pragma once
// Picture boxes show large screenshots squeezed into small boxes. Decoding one takes tens of
// milliseconds, so the run time may ask for it early, before Qt has even started; the decode,
// scaled to the box row by row as it goes, then runs on a worker thread while the rest starts
// up. A screenshot never exists at its own size in memory.

#include <cstddef>
#include <future>
#include <map>
#include <tuple>

#include <QImage>
#include <QSize>

namespace qtb {

// Decodes the PNG scaled to `box` by area averaging, without keeping proportions. A null image
// when the picture cannot be decoded. Needs no QApplication; safe on any thread.
QImage decode_scaled(const unsigned char* png, std::size_t size, QSize box);

// Destroying the prefetcher waits for the decodes still running: std::async's futures do.
class PicturePrefetcher {
public:
    // Starts decoding on a worker thread; a second request for the same picture and box is
    // ignored, the first one's result serving both.
    void prefetch(const unsigned char* png, std::size_t size, QSize box);

    // The scaled picture: the prefetched result when one was started for these bytes (the same
    // pointer and size) and box, waiting for it if need be, else decoded here and now.
    QImage take(const unsigned char* png, std::size_t size, QSize box);

private:
    using Key = std::tuple<const unsigned char*, std::size_t, int, int>;
    std::map<Key, std::future<QImage>> started_;
};

}  // namespace qtb
