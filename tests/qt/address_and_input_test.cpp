// Which addresses reach the browser, and the numbers the run time gets for buttons and keys.

#include <string>

#include <QUrl>
#include <gtest/gtest.h>

#include "platform/qt/input_translation.h"
#include "platform/qt/web_address.h"

namespace qtb {
namespace {

struct AddressCase {
    const char* address;
    bool accepted;
};

class WebAddressCases : public ::testing::TestWithParam<AddressCase> {};

// Each case prints its address on failure, so a wrong verdict names the input that caused it.
TEST_P(WebAddressCases, OnlyHttpAndHttpsAddressesWithAHostAreAccepted) {
    EXPECT_EQ(web_address(GetParam().address).isValid(), GetParam().accepted) << GetParam().address;
}

// Rejected cases cover a scheme with no host, an empty host before a path, other schemes, a bare
// path, a host with no scheme, empty text and a space inside the host; an upper-case scheme is
// still accepted.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressCases,
    ::testing::Values(AddressCase{"https://jq.qq.com/?_wv=1027&k=Rw7nTb2L", true},
                      AddressCase{"http://example.org", true},
                      AddressCase{"HTTPS://EXAMPLE.ORG/x", true},
                      AddressCase{"https://", false},
                      AddressCase{"https:///path-only", false},
                      AddressCase{"ftp://example.org/file", false},
                      AddressCase{"file:///etc/passwd", false},
                      AddressCase{"/usr/bin/xterm", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"mailto:someone@example.org", false},
                      AddressCase{"example.org", false},
                      AddressCase{"", false},
                      AddressCase{"https://exa mple.org", false}));

// The query's underscore, equals signs and ampersand must come back from toString unchanged,
// neither percent-encoded nor reordered.
TEST(WebAddress, KeepsTheQueryAsGiven) {
    EXPECT_EQ(web_address("https://jq.qq.com/?_wv=1027&k=Rw7nTb2L").toString(),
              QStringLiteral("https://jq.qq.com/?_wv=1027&k=Rw7nTb2L"));
}

TEST(InputTranslation, ModifiersAreCtrlOneShiftTwoAltFourAndNothingElse) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        int bits;
    };
    // Bits combine by OR, so Ctrl with Alt gives 1 + 4 = 5; Meta and Keypad contribute nothing, so
    // their pair maps to 0.
    for (const Case& c : {Case{Qt::NoModifier, 0}, Case{Qt::ControlModifier, 1}, Case{Qt::ShiftModifier, 2},
                          Case{Qt::AltModifier, 4}, Case{Qt::ControlModifier | Qt::AltModifier, 5},
                          Case{Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 7},
                          Case{Qt::MetaModifier | Qt::KeypadModifier, 0}}) {
        EXPECT_EQ(modifier_bits(c.modifiers), c.bits);
    }
}

TEST(InputTranslation, ButtonsAreLeftOneRightTwoMiddleFour) {
    // Left with Right gives 1 + 2 = 3, and a button outside the three, such as Back, gives 0.
    EXPECT_EQ(button_bits(Qt::LeftButton | Qt::RightButton), 3);
    EXPECT_EQ(button_bits(Qt::MiddleButton), 4);
    EXPECT_EQ(button_bits(Qt::BackButton), 0);
}

}  // namespace
}  // namespace qtb
