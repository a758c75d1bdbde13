// A left press on the banner answers with the new-group notice, but only while the banner shows
// the group banner picture, told apart by its encoded bytes.

#include "assets/pictures.h"
#include "assets/texts.h"
#include "platform/runtime/operations.h"
#include "windows/handlers.h"
#include "windows/numbers.h"

namespace showcase {

void announce_group_on_banner_press(std::int32_t, std::int32_t) {
    const rt::ByteSet* shown = rt::read_unit_property(kMainWindow, kBanner, kPicture, kWhole).as_bytes();
    const bool announce = rt::same_byte_sets(shown, assets::group_banner);
    // The copy is ours; it goes before the notice so none is held while the notice is up.
    rt::free_memory(shown);
    if (announce) rt::show_message_box(texts::new_group_notice);
}

void ignore_banner_mouse_move(std::int32_t, std::int32_t) {}

}  // namespace showcase
