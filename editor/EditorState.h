// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace korvex {

inline constexpr std::uint8_t kNoTsaTile = 255;

// What the user edits with, beside the image: the cell code the tools paint,
// the tile the TSA window offers for a block's quarter, the start cell mode
// and the block animation. None of it is saved with the image. The main
// window owns one; tests build their own.
struct EditorState {
    std::uint8_t CurrentTile = 0;
    std::uint8_t SelectedTsaTile = kNoTsaTile;
    // F11: the left button moves the start cell instead of painting.
    bool StartEditing = false;
    int AnimationFrame = 0;
    bool AnimateEnabled = false;
};

}  // namespace korvex
