#pragma once
// A small program for exercising the run time on the simulated desktop: two windows (the first
// dragged from anywhere), a timer, a push button, and handlers that call whatever the test puts
// behind them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/operations.h"
#include "platform/runtime/runtime.h"
#include "platform/sim/sim_backend.h"

namespace fixture {

inline constexpr rt::WindowNumber kFirst = 0x52000001;
inline constexpr rt::ControlNumber kFirstSelf = 0x06000001;
inline constexpr rt::ControlNumber kTimer = 0x16000010;
inline constexpr rt::ControlNumber kButton = 0x16000011;
inline constexpr rt::ControlNumber kBox = 0x16000012;
inline constexpr rt::WindowNumber kSecond = 0x52000002;
inline constexpr rt::ControlNumber kSecondSelf = 0x06000002;
inline constexpr rt::ControlNumber kSecondButton = 0x16000020;
inline constexpr rt::WindowNumber kMissing = 0x52000099;

// What the bound handlers do; each test sets the ones it needs.
struct Behaviour {
    std::function<void()> created;
    std::function<void()> tick;
    std::function<void()> clicked;
    std::function<void()> second_clicked;
    std::function<void()> start;
};
Behaviour& behaviour();

// A log of markers with their virtual times, compared whole in one assertion.
std::vector<std::string>& log();
void mark(const std::string& what);

const rt::WindowDescription* const* descriptions();
const rt::ByteSet* builtin_picture();  // registered as built-in data
std::size_t description_count();

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest();
    ~RuntimeTest() override;

    // Runs a start routine that calls behaviour().start, then the orderly exit.
    int run_program();
    sim::SimBackend sim;
    std::unique_ptr<rt::Runtime> runtime;
};

}  // namespace fixture
