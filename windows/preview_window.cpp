// The effect-pictures window: three screenshots and the invite button, shown once, modally,
// before the main window.

#include "assets/pictures.h"
#include "assets/texts.h"
#include "windows/handlers.h"
#include "windows/numbers.h"
#include "windows/program_windows.h"

namespace showcase {
namespace {

using rt::ControlKind;

const rt::Binding kInviteClicked[] = {{rt::ButtonEvent::clicked, rt::Handler0{open_group_invite_page}}};
const rt::Binding kPreview2Pressed[] = {{rt::PictureBoxEvent::left_pressed, rt::Handler3{ignore_preview_press}}};

const rt::ControlDescription kControls[] = {
    {.kind = ControlKind::plain_button, .name = "按钮1", .number = kInviteButton, .left = 464, .top = 296,
     .width = 120, .height = 40, .text = texts::invite_button_text, .bindings = kInviteClicked},
    {.kind = ControlKind::plain_picture_box, .name = "图片框3", .number = kPreview3, .left = 0, .top = 208,
     .width = 352, .height = 208, .picture = assets::preview_screenshot_3},
    {.kind = ControlKind::plain_picture_box, .name = "图片框2", .number = kPreview2, .left = 352, .top = 0,
     .width = 352, .height = 208, .picture = assets::preview_screenshot_2, .bindings = kPreview2Pressed},
    {.kind = ControlKind::plain_picture_box, .name = "图片框1", .number = kPreview1, .left = 0, .top = 0,
     .width = 352, .height = 208, .picture = assets::preview_screenshot_1},
};

const rt::WindowDescription kPreviewWindowDescription{
    .number = kPreviewWindow,
    .own_control = kPreviewWindowSelf,
    .title = "效果图   需要加群",
    .left = 50,
    .top = 50,
    .width = 708,
    .height = 452,
    .settings = {.caption = true,
                 .control_box = true,
                 .minimise_box = true,
                 .maximise_box = false,
                 .movable = true,
                 .show_in_taskbar = true,
                 .drag_anywhere = false,
                 .esc_closes = true,
                 .visible_when_loaded = true,
                 .display_state = rt::DisplayState::centred},
    .controls = kControls,
};

const rt::WindowDescription* const kAll[] = {&main_window_description(), &kPreviewWindowDescription};

}  // namespace

const rt::WindowDescription& preview_window_description() { return kPreviewWindowDescription; }
std::span<const rt::WindowDescription* const> program_window_descriptions() { return kAll; }

}  // namespace showcase
