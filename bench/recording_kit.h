#pragma once
// The skin kit with a recorder in front of it, for the carousel timing run: every picture write to
// the main window's banner is written to a log with the steady clock's time once the kit has
// shown it. Everything else goes to the kit untouched, so the program runs as it always does.

#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/kit/skin_kit.h"
#include "platform/runtime/control.h"

namespace bench {

// One line per picture write: when the write began and when it had been shown, in microseconds on
// the steady clock, then which banner (0 to 3, in the carousel's order; -1 for any other picture).
// Flushed at once, so a killed run keeps its lines.
class PictureLog {
public:
    explicit PictureLog(const char* path);
    ~PictureLog();
    PictureLog(const PictureLog&) = delete;
    PictureLog& operator=(const PictureLog&) = delete;

    void record(std::chrono::steady_clock::time_point began, const rt::ByteSet* picture);

private:
    std::FILE* file_ = nullptr;
};

class RecordingKit final : public rt::Extension {
public:
    explicit RecordingKit(PictureLog& log) : log_(log) {}

    bool provides(rt::ControlKind kind) const override { return kit_.provides(kind); }
    std::unique_ptr<rt::ControlHost> host(rt::WindowHost& window, const rt::WindowDescription& description) override;

private:
    kit::SkinKit kit_;
    PictureLog& log_;
};

}  // namespace bench
