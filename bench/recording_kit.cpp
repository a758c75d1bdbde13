/*
 * Puts a recorder in front of the skin kit that times picture writes to the main window's banner
 * and to nothing else. RecordingKit::host wraps each window's kit host in a RecordingHost. That
 * host passes every control through, except the main window's banner, which it wraps in a
 * RecordedBanner. The wrapper forwards each write and then hands its start time and picture to
 * PictureLog.
 */
#include "bench/recording_kit.h"

#include <vector>

#include "windows/banner_pictures.h"

namespace bench {

namespace {

// Matches by address, not by contents, so a different ByteSet holding the same bytes as a banner
// is logged as -1.
int banner_index(const rt::ByteSet* picture) {
    for (int i = 0; i < 4; ++i)
        if (showcase::kBannerPictures[i] == picture) return i;
    return -1;
}

// The banner as the run time sees it: writes go on to the kit's control and are logged once they
// have returned, that is once the kit has repainted and presented the new picture.
class RecordedBanner final : public rt::Control {
public:
    RecordedBanner(rt::Control& banner, PictureLog& log) : banner_(banner), log_(log) {}

    rt::Value read_property(int property) const override { return banner_.read_property(property); }
    void write_property(int property, const rt::Value& value) override {
        // Taken before the forward, so the logged span covers the kit's repaint and present as
        // well as the write itself.
        const auto began = std::chrono::steady_clock::now();
        banner_.write_property(property, value);
        if (property == rt::property::picture && value.is_bytes()) log_.record(began, value.as_bytes());
    }

private:
    rt::Control& banner_;
    PictureLog& log_;
};

class RecordingHost final : public rt::ControlHost {
public:
    RecordingHost(std::unique_ptr<rt::ControlHost> kit, rt::WindowNumber window, PictureLog& log)
        : kit_(std::move(kit)), window_(window), log_(log) {}

    rt::Control& add_control(const rt::ControlDescription& description) override {
        rt::Control& control = kit_->add_control(description);
        // Controls of other windows, and the main window's other controls, are returned unwrapped,
        // so their writes are never logged.
        if (window_ != showcase::kMainWindow || description.number != showcase::kBanner) return control;
        // The caller gets a reference, so banners_ owns the wrapper for as long as this host lives
        // to keep that reference valid.
        return *banners_.emplace_back(std::make_unique<RecordedBanner>(control, log_));
    }
    void window_showing() override { kit_->window_showing(); }
    void handle_input(const platform::Message& message) override { kit_->handle_input(message); }

private:
    std::unique_ptr<rt::ControlHost> kit_;
    rt::WindowNumber window_;
    PictureLog& log_;
    std::vector<std::unique_ptr<RecordedBanner>> banners_;
};

}  // namespace

// A null or empty path opens no file; record then returns without writing, and the run goes on
// without a log.
PictureLog::PictureLog(const char* path) : file_(path && *path ? std::fopen(path, "w") : nullptr) {}

PictureLog::~PictureLog() {
    if (file_) std::fclose(file_);
}

void PictureLog::record(std::chrono::steady_clock::time_point began, const rt::ByteSet* picture) {
    const auto shown = std::chrono::steady_clock::now();
    if (!file_) return;
    const auto micros = [](std::chrono::steady_clock::time_point t) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count());
    };
    // Times are microseconds since the steady clock's epoch: a line reading 5000000 5012000 2 is a
    // 12 ms write of the third banner.
    std::fprintf(file_, "%lld %lld %d\n", micros(began), micros(shown), banner_index(picture));
    std::fflush(file_);
}

std::unique_ptr<rt::ControlHost> RecordingKit::host(rt::WindowHost& window, const rt::WindowDescription& description) {
    return std::make_unique<RecordingHost>(kit_.host(window, description), window.window_number(), log_);
}

}  // namespace bench
