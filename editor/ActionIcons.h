#pragma once

#include <QIcon>

namespace korvex {

// The pictures of the main window's image list, index 0..16.
QIcon ActionIcon(int index);  // an index outside 0..16 gives an empty QIcon
inline constexpr int kActionIconCount = 17;

}  // namespace korvex
