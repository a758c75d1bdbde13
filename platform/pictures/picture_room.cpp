#include "platform/pictures/picture_room.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace pictures {

namespace detail {

// One picture for one box. Whoever finds it still waiting decodes it: a worker taking it from
// the queue, or a holder that needs its pixels first. The bytes and the box never change, so
// anyone may read them without the lock.
struct Entry {
    Entry(const rt::ByteSet* lasting_bytes, std::vector<unsigned char> own_copy, Box fitted_to,
          std::shared_ptr<std::atomic<std::size_t>> decode_count)
        : copy(std::move(own_copy)),
          bytes(copy.empty() ? lasting_bytes : copy.data()),
          box(fitted_to),
          decodes(std::move(decode_count)) {}

    // Decodes the picture unless someone has begun already; then waits until it is done.
    const png::Image* decoded() {
        decode_if_waiting();
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return state == State::ready; });
        return result ? &*result : nullptr;
    }

    // Decodes the picture if nobody has begun it; returns at once otherwise.
    void decode_if_waiting() {
        {
            std::lock_guard lock(mutex);
            if (state != State::waiting) return;
            state = State::decoding;
        }
        std::optional<png::Image> image = decode();
        ++*decodes;
        std::lock_guard lock(mutex);
        result = std::move(image);
        state = State::ready;
        done.notify_all();
    }

    // The program's own pictures are part of its executable: their checksums guard against
    // damage on the way that those bytes cannot have met, and checking them costs a tenth of the
    // decoding time.
    std::optional<png::Image> decode() const {
        const std::int32_t length = rt::byte_set_length(bytes);
        if (length <= 0) return std::nullopt;
        return png::decode_to_size(rt::byte_set_bytes(bytes), static_cast<std::size_t>(length), box.width,
                                   box.height, png::kMaxDimension,
                                   copy.empty() ? png::Checksums::skip : png::Checksums::verify);
    }

    const std::vector<unsigned char> copy;  // a byte set of the caller's; empty for lasting ones
    const rt::ByteSet* const bytes;
    const Box box;
    const std::shared_ptr<std::atomic<std::size_t>> decodes;

    enum class State { waiting, decoding, ready };
    std::mutex mutex;
    std::condition_variable done;
    State state = State::waiting;
    std::optional<png::Image> result;  // written once, before state becomes ready
};

}  // namespace detail

using detail::Entry;

const png::Image* Picture::pixels() const { return entry_ ? entry_->decoded() : nullptr; }

Room::Room(std::span<const unsigned char> lasting, int workers)
    : lasting_(lasting), workers_(static_cast<std::size_t>(std::max(workers, 0))) {}

Room::~Room() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    for (Worker& worker : workers_)
        if (worker.thread.joinable()) worker.thread.join();
}

std::shared_ptr<Entry> Room::make_entry(const rt::ByteSet* png, Box box) const {
    const auto* begin = lasting_.data();
    const bool lasts = begin && png >= begin && png < begin + lasting_.size();
    std::vector<unsigned char> copy;
    if (!lasts) {
        const std::size_t length = static_cast<std::size_t>(std::max(rt::byte_set_length(png), 0));
        copy.assign(png, png + rt::kByteSetHeaderSize + length);
    }
    return std::make_shared<Entry>(png, std::move(copy), box, decodes_);
}

std::shared_ptr<Entry> Room::find(const rt::ByteSet* png, Box box) {
    std::shared_ptr<Entry> found;
    std::erase_if(known_, [&](const std::weak_ptr<Entry>& known) {
        std::shared_ptr<Entry> entry = known.lock();
        if (!entry) return true;
        if (!found && entry->box == box && rt::same_byte_sets(entry->bytes, png)) found = std::move(entry);
        return false;
    });
    return found;
}

void Room::decode_ahead(const rt::ByteSet* png, Box box) {
    if (!png || box.empty()) return;
    {
        std::lock_guard lock(mutex_);
        if (find(png, box)) return;
    }
    // Copying a caller's bytes happens outside the lock, which the workers need between pictures.
    std::shared_ptr<Entry> entry = make_entry(png, box);
    std::lock_guard lock(mutex_);
    if (find(png, box)) return;
    known_.push_back(entry);
    queue_.push_back(entry);
    kept_.push_back(std::move(entry));
    start_workers();
}

Picture Room::take(const rt::ByteSet* png, Box box) {
    if (!png || box.empty()) return {};
    std::shared_ptr<Entry> untaken;  // let go after the lock: it may hold the last pixels
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard lock(mutex_);
        entry = find(png, box);
        if (entry) {
            const auto it = std::find(kept_.begin(), kept_.end(), entry);
            if (it != kept_.end()) {
                untaken = std::move(*it);
                kept_.erase(it);
            }
            return Picture(std::move(entry));
        }
    }
    entry = make_entry(png, box);
    std::lock_guard lock(mutex_);
    if (std::shared_ptr<Entry> meanwhile = find(png, box)) return Picture(std::move(meanwhile));
    known_.push_back(entry);
    return Picture(std::move(entry));
}

void Room::decode_now(std::span<const Picture> pictures) {
    {
        std::lock_guard lock(mutex_);
        // A worker skips a picture someone has begun meanwhile.
        for (const Picture& picture : pictures)
            if (picture.entry_) queue_.push_back(picture.entry_);
        start_workers();
    }
    // The workers start at the front; this thread takes the last first, so that they meet late.
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) it->pixels();
}

void Room::start_workers() {
    std::size_t running = 0;
    for (const Worker& worker : workers_) running += worker.running;
    for (Worker& worker : workers_) {
        if (stopping_ || running >= queue_.size()) return;
        if (worker.running) continue;
        // A worker that is not running has left its loop and needs no lock to end.
        if (worker.thread.joinable()) worker.thread.join();
        worker.running = true;
        try {
            worker.thread = std::thread(&Room::run_worker, this, &worker);
        } catch (const std::system_error&) {
            // No thread to be had: what waits in the queue is decoded by whoever needs it.
            worker.running = false;
            return;
        }
        ++running;
    }
}

void Room::run_worker(Worker* worker) {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !queue_.empty()) {
        std::shared_ptr<Entry> entry = queue_.front().lock();
        queue_.pop_front();
        if (!entry) continue;  // taken and let go before its turn came
        lock.unlock();
        // A picture someone is already decoding is left to them.
        entry->decode_if_waiting();
        // Let go before the lock: this may be the last holder.
        entry.reset();
        lock.lock();
    }
    worker->running = false;
}

}  // namespace pictures
