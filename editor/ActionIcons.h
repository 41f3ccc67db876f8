#pragma once

#include <QIcon>

namespace korvex {

// The pictures of the main window's image list, index 0..16, then Undo (17)
// and Redo (18); an index outside them gives an empty QIcon.
QIcon ActionIcon(int index);
inline constexpr int kActionIconCount = 19;
inline constexpr int kUndoIcon = 17;
inline constexpr int kRedoIcon = 18;

}  // namespace korvex
