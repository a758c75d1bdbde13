#pragma once
// Decoded pictures by content. The carousel and the dots write the same few PNG files to the banner
// again and again; each distinct file is decoded and fitted to its box once, after which a write
// costs a comparison of the bytes (none at all for built-in pictures, which are matched by address).
//
// Pictures a panel is known to receive can be decoded ahead, on one worker thread, while the
// program starts up. The worker takes them in order and leaves the finished image in the cache;
// a lookup that meets a picture the worker is decoding waits for it, and one that meets a picture
// still waiting its turn decodes it at once itself, so that no picture is ever decoded twice.

#include <QImage>
#include <QSize>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/runtime/memory.h"
#include "platform/runtime/value.h"

namespace kit {

class PictureCache {
public:
    PictureCache() = default;
    // Waits for the decode in progress, if any; pictures still waiting their turn are dropped.
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Starts decoding `pictures`, in order, fitted to `box`, on the worker thread. Null sets,
    // repeats, pictures already held and pictures beyond the cache's capacity are left out.
    void decode_ahead(std::span<const rt::ByteSet* const> pictures, QSize box);

    // The picture in `png` stretched to `box` (smoothly, when the sizes differ); a null image for
    // a null set or bytes that are not a decodable PNG.
    QImage fitted(const rt::ByteSet* png, QSize box);

    std::size_t size() const;
    // How many pictures this cache has decoded so far, on either thread.
    std::size_t decodes() const;

private:
    enum class State { waiting, decoding, ready };

    struct Entry {
        rt::KeptByteSet png;  // never changes once the entry is made, so both threads read it
        QSize box;
        State state = State::waiting;
        QImage picture;  // written once, by whoever decodes, before state becomes ready
        std::uint64_t last_used = 0;
    };

    // Enough for every picture the program writes to its banner, with room to spare.
    static constexpr std::size_t kCapacity = 8;

    // The following run with mutex_ held.
    Entry* find(const rt::ByteSet* png, QSize box);
    // Adds `entry`, making room by dropping the least recently used finished picture; returns the
    // dropped entry, so that it can be freed once the lock is released.
    std::unique_ptr<Entry> insert(std::unique_ptr<Entry> entry);
    void finish(Entry& entry, QImage picture);

    // Takes over a picture still waiting for the worker, or waits for the one it is decoding.
    QImage decoded(std::unique_lock<std::mutex>& lock, Entry& entry);
    void run_worker();

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::deque<Entry*> waiting_;  // only entries in State::waiting, oldest first
    bool worker_running_ = false;
    bool stopping_ = false;
    std::uint64_t clock_ = 0;
    std::size_t decodes_ = 0;
    // Started and joined only by the thread that owns the cache.
    std::thread worker_;
};

// Decodes `png` and stretches it to `box`; no caching. Safe on any thread.
QImage decode_fitted(std::span<const unsigned char> png, QSize box);

}  // namespace kit
