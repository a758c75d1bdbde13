// The main window: a frameless panel of 557 x 372 with the banner carousel, the indicator dots,
// twelve labelled switches and the red and yellow dots. Controls are listed topmost first, which
// is also the order the kit hit-tests them in.

#include "assets/pictures.h"
#include "windows/banner_pictures.h"
#include "windows/handlers.h"
#include "windows/numbers.h"
#include "windows/program_windows.h"

namespace showcase {
namespace {

using rt::Binding;
using rt::ControlKind;
using rt::Handler0;
using rt::Handler2;
using rt::KitEvent;
using rt::PanelEvent;

const Binding kCreated[] = {{rt::WindowEvent::created, Handler0{start_showcase}}};
const Binding kTick[] = {{rt::TimerEvent::tick, Handler0{run_carousel_cycle}}};
const Binding kRedDotPressed[] = {{KitEvent::left_pressed, Handler2{close_program}}};
const Binding kYellowDotPressed[] = {{KitEvent::left_pressed, Handler2{minimise_main_window}}};
const Binding kBannerEvents[] = {{PanelEvent::left_pressed, Handler2{announce_group_on_banner_press}},
                                 {PanelEvent::moved, Handler2{ignore_banner_mouse_move}}};

const Binding kDotEx4[] = {{KitEvent::entered, Handler2{show_carousel_slide_1}}};
const Binding kDotEx3[] = {{KitEvent::entered, Handler2{show_carousel_slide_2}}};
const Binding kDotEx2[] = {{KitEvent::entered, Handler2{show_carousel_slide_3}}};
const Binding kDotEx1[] = {{KitEvent::entered, Handler2{show_carousel_slide_4}}};
const Binding kSwitch1[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_1}}};
const Binding kSwitch2[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_2}}};
const Binding kSwitch3[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_3}}};
const Binding kSwitch4[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_4}}};
const Binding kSwitch5[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_5}}};
const Binding kSwitch6[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_6}}};
const Binding kSwitch7[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_7}}};
const Binding kSwitch8[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_8}}};
const Binding kSwitch9[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_9}}};
const Binding kSwitch10[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_10}}};
const Binding kSwitch11[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_11}}};
const Binding kSwitch12[] = {{KitEvent::left_pressed, Handler2{toggle_feature_checkbox_12}}};

constexpr rt::ControlDescription label(const char* name, rt::ControlNumber number, int left, int top, int width,
                                       const char* text) {
    return {.kind = ControlKind::kit_label, .name = name, .number = number, .left = left, .top = top,
            .width = width, .height = 34, .text = text};
}
constexpr rt::ControlDescription feature_switch(const char* name, rt::ControlNumber number, int left, int top,
                                                std::span<const Binding> bindings) {
    return {.kind = ControlKind::kit_switch, .name = name, .number = number, .left = left, .top = top, .width = 40,
            .height = 20, .bindings = bindings};
}
constexpr rt::ControlDescription timer(const char* name, rt::ControlNumber number, int left,
                                       std::span<const Binding> bindings = {}) {
    return {.kind = ControlKind::timer, .name = name, .number = number, .left = left, .top = 80, .width = 26,
            .height = 26, .bindings = bindings};
}
constexpr rt::ControlDescription dot(const char* name, rt::ControlNumber number, int left, std::int32_t marked,
                                     std::span<const Binding> bindings) {
    return {.kind = ControlKind::kit_dot, .name = name, .number = number, .left = left, .top = 152, .width = 26,
            .height = 26, .selected = marked, .bindings = bindings};
}

const rt::ControlDescription kControls[] = {
    {.kind = ControlKind::client_connection, .name = "客户1", .number = 0x16012528, .left = 496, .top = 120,
     .width = 26, .height = 26},
    timer("时钟5", 0x160124C7, 448),
    label("标签EX12", kLabels[11], 352, 312, 106, "无视闪光"),
    feature_switch("选择框EX12", kSwitches[11], 452, 316, kSwitch12),
    timer("时钟4", 0x160124B6, 408),
    timer("时钟3", 0x160124B2, 376),
    timer("时钟2", 0x16012474, 336),
    feature_switch("选择框EX11", kSwitches[10], 452, 276, kSwitch11),
    label("标签EX11", kLabels[10], 352, 272, 106, "切换背包"),
    feature_switch("选择框EX10", kSwitches[9], 452, 236, kSwitch10),
    label("标签EX10", kLabels[9], 352, 232, 106, "飞天穿墙"),
    feature_switch("选择框EX9", kSwitches[8], 452, 196, kSwitch9),
    label("标签EX9", kLabels[8], 352, 192, 106, "幽灵显鬼"),
    feature_switch("选择框EX8", kSwitches[7], 292, 316, kSwitch8),
    label("标签EX8", kLabels[7], 192, 312, 106, "刷无线电"),
    feature_switch("选择框EX7", kSwitches[6], 292, 276, kSwitch7),
    label("标签EX7", kLabels[6], 192, 272, 106, "无限喷涂"),
    feature_switch("选择框EX6", kSwitches[5], 292, 236, kSwitch6),
    label("标签EX6", kLabels[5], 192, 232, 106, "纯黑透视"),
    feature_switch("选择框EX5", kSwitches[4], 292, 196, kSwitch5),
    label("标签EX5", kLabels[4], 192, 192, 106, "高亮透视"),
    feature_switch("选择框EX4", kSwitches[3], 122, 316, kSwitch4),
    label("标签EX4", kLabels[3], 22, 312, 106, "人物颗粒"),
    feature_switch("选择框EX3", kSwitches[2], 122, 276, kSwitch3),
    label("标签EX3", kLabels[2], 22, 272, 106, "人物线条"),
    feature_switch("选择框EX2", kSwitches[1], 122, 236, kSwitch2),
    label("标签EX2", kLabels[1], 22, 232, 106, "人物透视"),
    label("标签EX1", kLabels[0], 32, 192, 80, "不掉血"),
    feature_switch("选择框EX1", kSwitches[0], 122, 196, kSwitch1),
    dot("单选框EX4", kDot4, 448, 1, kDotEx4),
    dot("单选框EX3", kDot3, 472, 0, kDotEx3),
    dot("单选框EX2", kDot2, 496, 0, kDotEx2),
    timer("时钟1", kCarouselTimer, 296, kTick),
    dot("单选框EX1", kDot1, 520, 0, kDotEx1),
    {.kind = ControlKind::kit_face_button, .name = "超级按钮EX1", .number = kRedDot, .left = 522, .top = 10,
     .width = 15, .height = 15, .face = rt::FaceColour::red, .bindings = kRedDotPressed},
    {.kind = ControlKind::kit_face_button, .name = "超级按钮EX2", .number = kYellowDot, .left = 498, .top = 10,
     .width = 15, .height = 15, .face = rt::FaceColour::yellow, .bindings = kYellowDotPressed},
    {.kind = ControlKind::kit_picture_panel, .name = "图片框EX1", .number = kBanner, .left = 2, .top = 1,
     .width = 550, .height = 176, .picture = assets::carousel_slide_1, .expected_pictures = kBannerPictures,
     .bindings = kBannerEvents},
    {.kind = ControlKind::kit_picture_panel, .name = "图片框EX2", .number = kBackgroundPanel, .left = 2, .top = 2,
     .width = 550, .height = 370, .rounded_background = true},
    {.kind = ControlKind::kit_window_skin, .name = "窗口EX1", .number = 0x16010002, .width = 48, .height = 48},
};

const rt::WindowDescription kMainWindowDescription{
    .number = kMainWindow,
    .own_control = kMainWindowSelf,
    .title = "",
    .left = 50,
    .top = 50,
    .width = 557,
    .height = 372,
    .settings = {.caption = true,
                 .control_box = true,
                 .minimise_box = true,
                 .maximise_box = false,
                 .movable = true,
                 .show_in_taskbar = true,
                 .drag_anywhere = true,
                 .esc_closes = false,
                 .visible_when_loaded = true,
                 .display_state = rt::DisplayState::centred},
    .controls = kControls,
    .bindings = kCreated,
};

}  // namespace

const rt::WindowDescription& main_window_description() { return kMainWindowDescription; }

}  // namespace showcase
