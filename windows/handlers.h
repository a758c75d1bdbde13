#pragma once
// Every handler the window descriptions bind, named as the program names them.

#include <cstdint>

namespace showcase {

// Main window: creation.
void start_showcase();
// 时钟1's tick.
void run_carousel_cycle();
// The red and yellow dots.
void close_program(std::int32_t position, std::int32_t keys);
void minimise_main_window(std::int32_t position, std::int32_t keys);
// The banner.
void announce_group_on_banner_press(std::int32_t position, std::int32_t keys);
void ignore_banner_mouse_move(std::int32_t position, std::int32_t keys);
// The indicator dots, left to right.
void show_carousel_slide_1(std::int32_t position, std::int32_t keys);
void show_carousel_slide_2(std::int32_t position, std::int32_t keys);
void show_carousel_slide_3(std::int32_t position, std::int32_t keys);
void show_carousel_slide_4(std::int32_t position, std::int32_t keys);
// The feature switches 选择框EX1 to 选择框EX12.
void toggle_feature_checkbox_1(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_2(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_3(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_4(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_5(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_6(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_7(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_8(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_9(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_10(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_11(std::int32_t position, std::int32_t keys);
void toggle_feature_checkbox_12(std::int32_t position, std::int32_t keys);
// Second window.
void open_group_invite_page();
void ignore_preview_press(std::int32_t x, std::int32_t y, std::int32_t keys);

}  // namespace showcase
