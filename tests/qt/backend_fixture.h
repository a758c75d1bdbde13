#pragma once
// A Qt backend on the offscreen platform, with a sink that keeps what it is given, for tests that
// drive the backend's windows with synthetic input and look at the messages that come out.

#include <deque>
#include <vector>

#include <QWidget>
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"

namespace qtb::testing {

struct RecordingSink final : platform::MessageSink {
    std::vector<platform::Message> messages;
    void post(platform::Message message) override { messages.push_back(std::move(message)); }
};

// The process's one backend: QApplication can be made only once per process.
QtBackend& shared_backend();

class BackendTest : public ::testing::Test {
protected:
    QtBackend& backend = shared_backend();

    void TearDown() override;

    platform::NativeWindow make_layered(platform::Rect outer = {100, 80, 64, 48});
    QWidget* widget(platform::NativeWindow window) { return backend.widget(window); }

    // Everything the backend has collected so far, without blocking.
    std::vector<platform::Message> drain();
    std::vector<platform::MessageKind> drain_kinds();

    std::vector<platform::NativeWindow> made_;
};

// A premultiplied surface of one colour; `alpha` 0 makes it fully transparent.
std::vector<std::uint32_t> solid_pixels(int width, int height, std::uint32_t argb);

}  // namespace qtb::testing
