// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/StartMarker.h"

#include "graphics/Bitmap32.h"

namespace korvex {

namespace {
constexpr int kCell = 16;
constexpr int kLetter = 8;
constexpr int kLetterAt = 2;  // inside the two rings
}  // namespace

const Bitmap32& StartLetter() {
    static const Bitmap32 letter = [] {
        constexpr const char* kRows[kLetter] = {"........", "..#####.", "..#.....", "..#####.",
                                                "......#.", "......#.", "..#####.", "........"};
        Bitmap32 picture(kLetter, kLetter);
        for (int y = 0; y < kLetter; ++y) {
            for (int x = 0; x < kLetter; ++x) {
                picture.SetPixel(x, y, kRows[y][x] == '#' ? 0xFF08FF00 : 0xFFFF1800);
            }
        }
        return picture;
    }();
    return letter;
}

std::uint32_t ContrastingColour(std::uint32_t colour) {
    const std::uint32_t red = colour >> 16 & 0xFF;
    const std::uint32_t green = colour >> 8 & 0xFF;
    const std::uint32_t blue = colour & 0xFF;
    // Perceived brightness, as television weighs the three.
    return 299 * red + 587 * green + 114 * blue >= 128 * 1000 ? 0xFF000000 : 0xFFFFFFFF;
}

void DrawStartMarker(Bitmap32& frame, int x, int y, std::uint32_t gridlineColour) {
    const std::uint32_t contrast = ContrastingColour(gridlineColour);
    frame.FrameRect(x, y, kCell, kCell, gridlineColour);
    frame.FrameRect(x + 1, y + 1, kCell - 2, kCell - 2, contrast);
    frame.Draw(x + kLetterAt, y + kLetterAt, StartLetter());
    const int edge = kLetterAt + kLetter;
    frame.VertLine(x + edge, y + kLetterAt, y + edge, contrast);
    frame.HorzLine(x + kLetterAt, x + edge, y + edge, contrast);
}

}  // namespace korvex
