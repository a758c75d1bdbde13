#include "tests/kit/main_window_controls.h"

namespace kit_test {

namespace {

using rt::ControlKind;

rt::ControlDescription make(ControlKind kind, const char* name, rt::ControlNumber number, int left, int top,
                            int width, int height) {
    rt::ControlDescription d;
    d.kind = kind;
    d.name = name;
    d.number = number;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    return d;
}

rt::ControlDescription label(const char* name, rt::ControlNumber number, int left, int top, const char* text,
                             int width = 106) {
    rt::ControlDescription d = make(ControlKind::kit_label, name, number, left, top, width, 34);
    d.text = text;
    return d;
}

rt::ControlDescription toggle(const char* name, rt::ControlNumber number, int left, int top) {
    return make(ControlKind::kit_switch, name, number, left, top, 40, 20);
}

rt::ControlDescription dot(const char* name, rt::ControlNumber number, int left, bool marked) {
    rt::ControlDescription d = make(ControlKind::kit_dot, name, number, left, 152, 26, 26);
    d.selected = marked ? 1 : 0;
    return d;
}

}  // namespace

std::vector<rt::ControlDescription> main_window_controls(
    const rt::ByteSet* banner_picture, std::span<const rt::ByteSet* const> expected_banner_pictures) {
    rt::ControlDescription banner = make(ControlKind::kit_picture_panel, "图片框EX1", 0x16010003, 2, 1, 550, 176);
    banner.picture = banner_picture;
    banner.expected_pictures = expected_banner_pictures;
    return {
        label("标签EX12", 0x160124C5, 352, 312, "无视闪光"),
        toggle("选择框EX12", 0x160124C6, 452, 316),
        toggle("选择框EX11", 0x16010054, 452, 276),
        label("标签EX11", 0x16010053, 352, 272, "切换背包"),
        toggle("选择框EX10", 0x16010052, 452, 236),
        label("标签EX10", 0x16010051, 352, 232, "飞天穿墙"),
        toggle("选择框EX9", 0x1601004F, 452, 196),
        label("标签EX9", 0x1601004E, 352, 192, "幽灵显鬼"),
        toggle("选择框EX8", 0x1601004B, 292, 316),
        label("标签EX8", 0x1601004C, 192, 312, "刷无线电"),
        toggle("选择框EX7", 0x16010049, 292, 276),
        label("标签EX7", 0x1601004A, 192, 272, "无限喷涂"),
        toggle("选择框EX6", 0x16010044, 292, 236),
        label("标签EX6", 0x16010045, 192, 232, "纯黑透视"),
        toggle("选择框EX5", 0x16010042, 292, 196),
        label("标签EX5", 0x16010043, 192, 192, "高亮透视"),
        toggle("选择框EX4", 0x1601003D, 122, 316),
        label("标签EX4", 0x1601003E, 22, 312, "人物颗粒"),
        toggle("选择框EX3", 0x1601003B, 122, 276),
        label("标签EX3", 0x1601003C, 22, 272, "人物线条"),
        toggle("选择框EX2", 0x16010039, 122, 236),
        label("标签EX2", 0x1601003A, 22, 232, "人物透视"),
        label("标签EX1", 0x16010032, 32, 192, "不掉血", 80),
        toggle("选择框EX1", 0x16010031, 122, 196),
        dot("单选框EX4", 0x16010020, 448, true),
        dot("单选框EX3", 0x1601001F, 472, false),
        dot("单选框EX2", 0x1601001E, 496, false),
        dot("单选框EX1", 0x16010016, 520, false),
        make(ControlKind::kit_face_button, "超级按钮EX1", 0x16010009, 522, 10, 15, 15),
        make(ControlKind::kit_face_button, "超级按钮EX2", 0x1601000A, 498, 10, 15, 15),
        banner,
        make(ControlKind::kit_picture_panel, "图片框EX2", 0x16010004, 2, 2, 550, 370),
        make(ControlKind::kit_window_skin, "窗口EX1", 0x16010002, 0, 0, 48, 48),
    };
}

rt::WindowDescription window_of(std::span<const rt::ControlDescription> controls) {
    rt::WindowDescription window;
    window.number = 0x52010001;
    window.own_control = 0x06010000;
    window.width = kWindowWidth;
    window.height = kWindowHeight;
    window.controls = controls;
    return window;
}

}  // namespace kit_test
