#pragma once
// Every picture the carousel and the dots write to the banner, in the order of the indicator
// dots, left to right: picture i goes with dot i (kDotsLeftToRight[i]).

#include "assets/pictures.h"
#include "windows/numbers.h"

namespace showcase {

inline const rt::ByteSet* const kBannerPictures[] = {
    assets::carousel_slide_1,
    assets::carousel_slide_2,
    assets::group_banner,
    assets::carousel_slide_4,
};

// Writes the four dots' flags left to right: 1 for `marked`, 0 for the rest.
void mark_only_dot(int marked);
void show_banner_picture(const rt::ByteSet* picture);

}  // namespace showcase
