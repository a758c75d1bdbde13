#include "platform/kit/picture_cache.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/png/png_decode.h"
#include "platform/png/png_qimage.h"

namespace kit {

namespace {

std::span<const unsigned char> contents(const rt::ByteSet* set) {
    if (!set) return {};
    return {rt::byte_set_bytes(set), static_cast<std::size_t>(rt::byte_set_length(set))};
}

bool same_bytes(const rt::ByteSet* a, const rt::ByteSet* b) {
    // Built-in pictures never change, so one address is one content.
    if (a == b) return true;
    if (!a || !b) return false;
    const auto left = contents(a);
    const auto right = contents(b);
    return left.size() == right.size() && (left.empty() || std::memcmp(left.data(), right.data(), left.size()) == 0);
}

}  // namespace

QImage decode_fitted(std::span<const unsigned char> png, QSize box) {
    if (png.empty() || box.isEmpty()) return QImage();
    std::optional<png::Image> decoded = png::decode(png.data(), png.size());
    if (!decoded) return QImage();
    // A picture already of the box's size is kept as decoded, and a larger one is freed right
    // after scaling.
    QImage image = png::to_qimage(std::move(*decoded));
    if (image.isNull() || image.size() == box) return image;
    return image.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

PictureCache::~PictureCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (worker_.joinable()) worker_.join();
}

std::size_t PictureCache::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t PictureCache::decodes() const {
    std::lock_guard lock(mutex_);
    return decodes_;
}

void PictureCache::decode_ahead(std::span<const rt::ByteSet* const> pictures, QSize box) {
    if (box.isEmpty()) return;
    // Keeping a picture may copy it: that happens outside the lock, which the worker needs to
    // hand in each finished picture.
    std::vector<std::unique_ptr<Entry>> fresh;
    for (const rt::ByteSet* png : pictures) {
        if (!png) continue;
        if (std::any_of(fresh.begin(), fresh.end(), [&](const auto& e) { return same_bytes(e->png.get(), png); }))
            continue;
        {
            std::lock_guard lock(mutex_);
            if (find(png, box)) continue;
        }
        auto entry = std::make_unique<Entry>();
        entry->png = rt::KeptByteSet::keep(png);
        entry->box = box;
        fresh.push_back(std::move(entry));
    }

    std::unique_lock lock(mutex_);
    for (auto& entry : fresh) {
        // Pictures decoded ahead never push out ones already shown.
        if (entries_.size() >= kCapacity) break;
        waiting_.push_back(entry.get());
        entries_.push_back(std::move(entry));
    }
    if (waiting_.empty() || worker_running_) return;
    worker_running_ = true;
    lock.unlock();
    // A worker that ran out of work has left its loop, so joining it takes no time.
    if (worker_.joinable()) worker_.join();
    try {
        worker_ = std::thread(&PictureCache::run_worker, this);
    } catch (const std::system_error&) {
        // No thread to be had: the queued pictures are decoded as they are first needed.
        lock.lock();
        worker_running_ = false;
    }
}

QImage PictureCache::fitted(const rt::ByteSet* png, QSize box) {
    if (!png) return QImage();
    {
        std::unique_lock lock(mutex_);
        if (Entry* entry = find(png, box)) {
            entry->last_used = ++clock_;
            return decoded(lock, *entry);
        }
    }

    // A picture nobody asked for ahead: decoded here and now. Only this thread adds entries, so
    // nothing can add the same one meanwhile.
    auto entry = std::make_unique<Entry>();
    entry->png = rt::KeptByteSet::keep(png);
    entry->box = box;
    entry->state = State::decoding;
    QImage picture = decode_fitted(contents(entry->png.get()), box);
    std::unique_ptr<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        entry->last_used = ++clock_;
        finish(*entry, picture);
        dropped = insert(std::move(entry));
    }
    return picture;
}

QImage PictureCache::decoded(std::unique_lock<std::mutex>& lock, Entry& entry) {
    if (entry.state == State::waiting) {
        // Decoding it here is quicker than waiting behind the pictures queued before it.
        std::erase(waiting_, &entry);
        entry.state = State::decoding;
        lock.unlock();
        QImage picture = decode_fitted(contents(entry.png.get()), entry.box);
        lock.lock();
        finish(entry, std::move(picture));
    }
    finished_.wait(lock, [&] { return entry.state == State::ready; });
    return entry.picture;
}

PictureCache::Entry* PictureCache::find(const rt::ByteSet* png, QSize box) {
    for (const auto& entry : entries_)
        if (entry->box == box && same_bytes(entry->png.get(), png)) return entry.get();
    return nullptr;
}

std::unique_ptr<PictureCache::Entry> PictureCache::insert(std::unique_ptr<Entry> entry) {
    std::unique_ptr<Entry> dropped;
    if (entries_.size() >= kCapacity) {
        // Entries still to be decoded are in the worker's queue and stay.
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->state != State::ready) continue;
            if (oldest == entries_.end() || (*it)->last_used < (*oldest)->last_used) oldest = it;
        }
        if (oldest != entries_.end()) {
            dropped = std::move(*oldest);
            *oldest = std::move(entry);
            return dropped;
        }
    }
    entries_.push_back(std::move(entry));
    return dropped;
}

void PictureCache::finish(Entry& entry, QImage picture) {
    entry.picture = std::move(picture);
    entry.state = State::ready;
    ++decodes_;
    finished_.notify_all();
}

void PictureCache::run_worker() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !waiting_.empty()) {
        Entry& entry = *waiting_.front();
        waiting_.pop_front();
        entry.state = State::decoding;
        lock.unlock();
        QImage picture = decode_fitted(contents(entry.png.get()), entry.box);
        lock.lock();
        finish(entry, std::move(picture));
    }
    worker_running_ = false;
}

}  // namespace kit
