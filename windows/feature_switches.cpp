// The twelve feature switches: a press turns a switch on when it is off and off when it is on.
// The mark lives only in the switch's selected flag; nothing reads it and nothing is applied.

#include "platform/runtime/operations.h"
#include "windows/handlers.h"
#include "windows/numbers.h"

namespace showcase {
namespace {

// One body for all twelve; each binding differs only in the switch it addresses.
template <int kIndex>
void toggle_feature_checkbox(std::int32_t, std::int32_t) {
    constexpr rt::ControlNumber kSwitch = kSwitches[kIndex];
    if (rt::read_unit_property(kMainWindow, kSwitch, kSelected, kWhole).as_number() == 0) {
        rt::write_unit_property(kMainWindow, kSwitch, kSelected, kWhole, 1);
        return;
    }
    // A second read, as the original check-then-clear does; no handler can run in between, so
    // it always finds the 1 and the switch is turned off.
    if (rt::read_unit_property(kMainWindow, kSwitch, kSelected, kWhole).as_number() == 1)
        rt::write_unit_property(kMainWindow, kSwitch, kSelected, kWhole, 0);
}

}  // namespace

void toggle_feature_checkbox_1(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<0>(p, k); }
void toggle_feature_checkbox_2(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<1>(p, k); }
void toggle_feature_checkbox_3(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<2>(p, k); }
void toggle_feature_checkbox_4(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<3>(p, k); }
void toggle_feature_checkbox_5(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<4>(p, k); }
void toggle_feature_checkbox_6(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<5>(p, k); }
void toggle_feature_checkbox_7(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<6>(p, k); }
void toggle_feature_checkbox_8(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<7>(p, k); }
void toggle_feature_checkbox_9(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<8>(p, k); }
void toggle_feature_checkbox_10(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<9>(p, k); }
void toggle_feature_checkbox_11(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<10>(p, k); }
void toggle_feature_checkbox_12(std::int32_t p, std::int32_t k) { toggle_feature_checkbox<11>(p, k); }

}  // namespace showcase
