#pragma once
// The four banner pictures of the main window's carousel, 550 x 176 with transparent, rounded
// top corners. Each has its own dominant colour so that a look at the banner (or a render
// check) tells at once which one is up.

#include <QImage>

namespace picture_tools {

enum class Banner { slide_1, slide_2, group, slide_4 };

inline constexpr int kBannerWidth = 550;
inline constexpr int kBannerHeight = 176;
// Matches the corner radius of the panel behind the banner.
inline constexpr double kBannerCornerRadius = 10.0;

// The drawing in straight-alpha ARGB32, corners already cut.
QImage draw_banner(Banner which);

}  // namespace picture_tools
