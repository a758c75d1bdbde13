#include "tests/qt/backend_fixture.h"

#include <memory>

namespace qtb::testing {

namespace {

// QApplication must be gone before main returns: destroyed among the static objects, after Qt's
// own globals, it crashes. A test environment is torn down in time.
class BackendEnvironment final : public ::testing::Environment {
public:
    void TearDown() override { backend.reset(); }
    QtBackend& get() {
        if (!backend) backend = std::make_unique<QtBackend>(argc, argv, nullptr, 0);
        return *backend;
    }

private:
    int argc = 1;
    char name[17] = "qt_backend_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QtBackend> backend;
};

BackendEnvironment* const environment =
    static_cast<BackendEnvironment*>(::testing::AddGlobalTestEnvironment(new BackendEnvironment));

}  // namespace

QtBackend& shared_backend() { return environment->get(); }

void BackendTest::TearDown() {
    for (platform::NativeWindow window : made_) backend.destroy_window(window);
    drain();
}

platform::NativeWindow BackendTest::make_layered(platform::Rect outer) {
    platform::NativeWindowSpec spec;
    spec.layered = true;
    spec.outer = outer;
    const platform::NativeWindow window = backend.create_window(spec);
    made_.push_back(window);
    return window;
}

std::vector<platform::Message> BackendTest::drain() {
    RecordingSink sink;
    // Each call hands over at most up to a left press; keep going until nothing is left.
    for (;;) {
        const std::size_t before = sink.messages.size();
        backend.poll(sink);
        if (sink.messages.size() == before) break;
    }
    return std::move(sink.messages);
}

std::vector<platform::MessageKind> BackendTest::drain_kinds() {
    std::vector<platform::MessageKind> kinds;
    for (const platform::Message& m : drain()) kinds.push_back(m.kind);
    return kinds;
}

std::vector<std::uint32_t> solid_pixels(int width, int height, std::uint32_t argb) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb);
}

}  // namespace qtb::testing
