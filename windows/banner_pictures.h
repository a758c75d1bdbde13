#pragma once
// Which banner picture belongs to which indicator dot: the carousel and the dots keep the same
// pairing, left to right.

#include "assets/pictures.h"
#include "windows/numbers.h"

namespace showcase {

struct BannerSlide {
    const rt::ByteSet* picture;
    int dot;  // index into kDotsLeftToRight
};

inline const BannerSlide kBannerSlides[] = {
    {assets::carousel_slide_1, 0},
    {assets::carousel_slide_2, 1},
    {assets::group_banner, 2},
    {assets::carousel_slide_4, 3},
};

// Writes the four dots' flags left to right: 1 for `marked`, 0 for the rest.
void mark_only_dot(int marked);
void show_banner_picture(const rt::ByteSet* picture);

}  // namespace showcase
