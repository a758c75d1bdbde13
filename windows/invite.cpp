// The effect-pictures window's handlers.

#include "assets/texts.h"
#include "platform/runtime/operations.h"
#include "windows/handlers.h"

namespace showcase {

// Every click opens the page again; what the browser does with repeats is its own affair.
void open_group_invite_page() { rt::open_web_page(texts::group_invite_address); }

void ignore_preview_press(std::int32_t, std::int32_t, std::int32_t) {}

}  // namespace showcase
