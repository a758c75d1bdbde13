// A left press on the banner answers with the new-group notice, but only while the banner shows
// the group banner picture, told apart by its encoded bytes.

#include <cstring>

#include "assets/pictures.h"
#include "assets/texts.h"
#include "platform/runtime/operations.h"
#include "windows/handlers.h"
#include "windows/numbers.h"

namespace showcase {

namespace {
bool is_group_banner(const rt::ByteSet* shown) {
    if (!shown) return false;  // a banner holding nothing counts as length 0
    const std::int32_t length = rt::byte_set_length(shown);
    return length == rt::byte_set_length(assets::group_banner) &&
           std::memcmp(rt::byte_set_bytes(shown), rt::byte_set_bytes(assets::group_banner),
                       static_cast<std::size_t>(length)) == 0;
}
}  // namespace

void announce_group_on_banner_press(std::int32_t, std::int32_t) {
    const rt::ByteSet* shown = rt::read_unit_property(kMainWindow, kBanner, kPicture, kWhole).as_bytes();
    const bool announce = is_group_banner(shown);
    // The copy is ours; it goes before the notice so none is held while the notice is up.
    rt::free_memory(shown);
    if (announce) rt::show_message_box(texts::new_group_notice);
}

void ignore_banner_mouse_move(std::int32_t, std::int32_t) {}

}  // namespace showcase
