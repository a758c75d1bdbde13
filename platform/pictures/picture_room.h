#pragma once
// Every built-in picture takes one path to the screen: decoded straight to its box's size by the
// streaming decoder, on worker threads when it is asked for ahead of need, and memoised by its
// bytes and its box, so that the kit's panels and the framed windows' picture boxes alike find a
// picture already decoded when they first show it, and a panel that shows the same few pictures
// again and again decodes each once.
//
// The room keeps only what is shown or about to be shown: a picture decoded ahead stays until it
// is first taken; after that it lives exactly as long as someone holds it.
//
// Worker threads start when there is work and end when there is none. Where no thread can be
// started (a process or address-space limit), the work is left to whoever first needs the
// picture, which decodes it on its own thread.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/pictures/picture.h"
#include "platform/runtime/value.h"

namespace pictures {

class Room {
public:
    // Measured on a quiet machine: the second window's three screenshots are on screen about
    // 30 ms sooner with one worker each than with two workers, which leave the third waiting.
    static constexpr int kWorkers = 3;

    // Byte sets inside `lasting` are never changed or freed while the room exists (the built-in
    // pictures); the room refers to them where it would otherwise keep a copy, and decodes them
    // without checking their checksums (see png::Checksums).
    explicit Room(std::span<const unsigned char> lasting = {}, int workers = kWorkers);
    // Waits for the decodes in progress. Pictures no worker has begun are left to whoever needs
    // them.
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // Starts decoding `png` fitted to `box` on a worker, unless that picture is already known.
    // The room keeps the result until the picture is first taken. A null set or an empty box is
    // ignored.
    void decode_ahead(const rt::ByteSet* png, Box box);

    // The picture `png` fitted to `box`: the one decoded, or under way, for the same bytes (at
    // whatever address) and the same box, else a new one, decoded when its pixels are first
    // asked for. Never waits. An empty handle for a null set or an empty box.
    Picture take(const rt::ByteSet* png, Box box);

    // Returns once every one of `pictures` is decoded. Those nobody has begun are decoded side by
    // side: on the workers and on the calling thread.
    void decode_now(std::span<const Picture> pictures);

    // How many pictures of this room have been decoded so far, on any thread.
    std::size_t decodes() const { return *decodes_; }

private:
    struct Worker {
        std::thread thread;
        bool running = false;
    };

    // The following run with mutex_ held.
    std::shared_ptr<detail::Entry> find(const rt::ByteSet* png, Box box);
    void start_workers();

    std::shared_ptr<detail::Entry> make_entry(const rt::ByteSet* png, Box box) const;
    void run_worker(Worker* worker);

    const std::span<const unsigned char> lasting_;
    // Shared with the pictures, which may outlive the room.
    const std::shared_ptr<std::atomic<std::size_t>> decodes_ = std::make_shared<std::atomic<std::size_t>>(0);
    std::mutex mutex_;
    std::vector<std::weak_ptr<detail::Entry>> known_;
    std::vector<std::shared_ptr<detail::Entry>> kept_;  // decoded ahead and not yet taken
    std::deque<std::weak_ptr<detail::Entry>> queue_;     // waiting for a worker, oldest first
    std::vector<Worker> workers_;
    bool stopping_ = false;
};

}  // namespace pictures
