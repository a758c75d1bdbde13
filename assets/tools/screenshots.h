#pragma once
// The three screenshots of the effect-picture window: a desktop with the game running in a
// window and the feature menu on screen, each in its own setting (day, sunset, night).

#include <QImage>

namespace picture_tools {

// `index` 1 to 3. The first is 1920 x 1072, the others 1920 x 1080.
QImage draw_screenshot(int index);

}  // namespace picture_tools
