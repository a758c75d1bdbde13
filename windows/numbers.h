#pragma once
// The numbers by which handlers address the two windows and their controls.

#include "platform/runtime/value.h"

namespace showcase {

inline constexpr rt::WindowNumber kMainWindow = 0x52010001;
inline constexpr rt::ControlNumber kMainWindowSelf = 0x06010000;
inline constexpr rt::WindowNumber kPreviewWindow = 0x5201252F;
inline constexpr rt::ControlNumber kPreviewWindowSelf = 0x0601252E;

// Main window.
inline constexpr rt::ControlNumber kCarouselTimer = 0x16010017;  // 时钟1
inline constexpr rt::ControlNumber kBanner = 0x16010003;         // 图片框EX1
inline constexpr rt::ControlNumber kBackgroundPanel = 0x16010004;  // 图片框EX2
inline constexpr rt::ControlNumber kDot4 = 0x16010020;           // 单选框EX4, leftmost
inline constexpr rt::ControlNumber kDot3 = 0x1601001F;           // 单选框EX3
inline constexpr rt::ControlNumber kDot2 = 0x1601001E;           // 单选框EX2
inline constexpr rt::ControlNumber kDot1 = 0x16010016;           // 单选框EX1, rightmost
inline constexpr rt::ControlNumber kRedDot = 0x16010009;         // 超级按钮EX1
inline constexpr rt::ControlNumber kYellowDot = 0x1601000A;      // 超级按钮EX2

// The dots in the order every handler writes their flags: left to right.
inline constexpr rt::ControlNumber kDotsLeftToRight[] = {kDot4, kDot3, kDot2, kDot1};

// The switches 选择框EX1 to 选择框EX12 and their labels 标签EX1 to 标签EX12.
inline constexpr rt::ControlNumber kSwitches[] = {0x16010031, 0x16010039, 0x1601003B, 0x1601003D,
                                                  0x16010042, 0x16010044, 0x16010049, 0x1601004B,
                                                  0x1601004F, 0x16010052, 0x16010054, 0x160124C6};
inline constexpr rt::ControlNumber kLabels[] = {0x16010032, 0x1601003A, 0x1601003C, 0x1601003E,
                                                0x16010043, 0x16010045, 0x1601004A, 0x1601004C,
                                                0x1601004E, 0x16010051, 0x16010053, 0x160124C5};

// Second window.
inline constexpr rt::ControlNumber kInviteButton = 0x16012538;  // 按钮1
inline constexpr rt::ControlNumber kPreview1 = 0x16012530;      // 图片框1
inline constexpr rt::ControlNumber kPreview2 = 0x16012531;      // 图片框2
inline constexpr rt::ControlNumber kPreview3 = 0x16012537;      // 图片框3

// Property numbers the handlers use.
inline constexpr std::int32_t kPeriod = 8;
inline constexpr std::int32_t kSelected = 10;
inline constexpr std::int32_t kPicture = 12;
inline constexpr std::int32_t kDisplayState = 18;
inline constexpr std::int32_t kWhole = -1;

}  // namespace showcase
