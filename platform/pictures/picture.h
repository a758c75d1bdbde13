#pragma once
// One picture fitted to one box, as the room hands it out. Whoever shows it holds it; the pixels
// go with the last holder.

#include <memory>

#include "platform/png/png_decode.h"

namespace pictures {

// A box's size in pixels. A panel painted at a device pixel ratio asks for its box at device
// size; the room only ever sees sizes.
struct Box {
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Box&, const Box&) = default;
};

namespace detail {
struct Entry;
}

class Picture {
public:
    Picture() = default;

    // The pixels, at the box's size; null for an empty handle or bytes that are not a decodable
    // PNG. Waits for a worker that is decoding this picture; decodes here, on the calling
    // thread, one that no worker has begun. Safe on any thread.
    const png::Image* pixels() const;

    explicit operator bool() const { return entry_ != nullptr; }
    // The same bytes for the same box are one picture, decoded once.
    friend bool operator==(const Picture&, const Picture&) = default;

private:
    friend class Room;
    explicit Picture(std::shared_ptr<detail::Entry> entry) : entry_(std::move(entry)) {}

    std::shared_ptr<detail::Entry> entry_;
};

}  // namespace pictures
