#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "graphics/Bitmap32.h"

namespace korvex {

// The picture as the bytes of a PNG file, pixel for pixel; throws "The
// picture cannot be encoded as PNG".
std::vector<std::uint8_t> PngBytes(const Bitmap32& picture);
std::vector<std::uint8_t> PngBytes(const QImage& picture);

// Writes the PNG through ReplaceFileContents, so a failed write leaves no
// partial file; throws "Cannot create file <path>".
void WritePngFile(const std::filesystem::path& path, const Bitmap32& picture);

}  // namespace korvex
