// The indicator dots: the pointer entering a dot shows that dot's picture at once and makes it
// the only marked dot. The choice stands until the carousel's next step or the next dot entry.

#include "platform/runtime/operations.h"
#include "windows/banner_pictures.h"
#include "windows/handlers.h"

namespace showcase {

void mark_only_dot(int marked) {
    for (int i = 0; i < 4; ++i) rt::write_unit_property(kMainWindow, kDotsLeftToRight[i], kSelected, kWhole, i == marked);
}

void show_banner_picture(const rt::ByteSet* picture) {
    rt::write_unit_property(kMainWindow, kBanner, kPicture, kWhole, rt::Value::bytes(picture));
}

namespace {

// The leftmost dot moves its mark before the picture changes; the other three change the picture
// first. Every write reaches the screen at once, so the order shows.
enum class Order { flags_first, picture_first };

struct DotChoice {
    int slide;
    Order order;
};

constexpr DotChoice kDotChoices[] = {
    {0, Order::flags_first},
    {1, Order::picture_first},
    {2, Order::picture_first},
    {3, Order::picture_first},
};

template <int kDot>
void show_carousel_slide(std::int32_t, std::int32_t) {
    const DotChoice& choice = kDotChoices[kDot];
    if (choice.order == Order::flags_first) mark_only_dot(choice.slide);
    show_banner_picture(kBannerPictures[choice.slide]);
    if (choice.order == Order::picture_first) mark_only_dot(choice.slide);
}

}  // namespace

void show_carousel_slide_1(std::int32_t p, std::int32_t k) { show_carousel_slide<0>(p, k); }
void show_carousel_slide_2(std::int32_t p, std::int32_t k) { show_carousel_slide<1>(p, k); }
void show_carousel_slide_3(std::int32_t p, std::int32_t k) { show_carousel_slide<2>(p, k); }
void show_carousel_slide_4(std::int32_t p, std::int32_t k) { show_carousel_slide<3>(p, k); }

}  // namespace showcase
