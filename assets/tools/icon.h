#pragma once
// The program's icon: a rounded square with a switch turned on, 128 x 128.

#include <QImage>

namespace picture_tools {

QImage draw_icon();

}  // namespace picture_tools
