#pragma once
// Top-level windows that another program destroyed (XDestroyWindow, as `xdotool windowclose`
// does). Qt 6.4's xcb plugin ignores the DestroyNotify of its own windows: the widget goes on
// believing its window is there, and nobody hears that the user's window is gone. This filter
// reports each such destruction.

#include <cstdint>
#include <functional>
#include <utility>

#include <QAbstractNativeEventFilter>

namespace qtb {

class OutsideDestruction final : public QAbstractNativeEventFilter {
public:
    // `destroyed` gets the X id of the window; it runs inside Qt's event processing, so it should
    // only leave messages.
    explicit OutsideDestruction(std::function<void(std::uint32_t)> destroyed) : destroyed_(std::move(destroyed)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    std::function<void(std::uint32_t)> destroyed_;
};

}  // namespace qtb
