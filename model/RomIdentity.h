#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace korvex {

class RomBytes;

// The three releases of the game, and the demo image Korvex ships, which its
// users meet first.
enum class RomRelease { Unknown, Japan, USA, Europe, KorvexDemo };

// What an image is, by the CRC32 of its program and character ROM: dumps of
// one release differ in their headers, never in these.
struct RomIdentity {
    bool HasINesHeader = false;
    std::size_t PrgSize = 0;
    std::size_t ChrSize = 0;
    std::uint32_t PrgCrc32 = 0;
    std::uint32_t ChrCrc32 = 0;
    RomRelease Release = RomRelease::Unknown;
};

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// PRG and CHR lie where the iNES header's bank counts put them (after a
// 512-byte trainer when there is one), cut at the end of the file. Without
// an iNES header the release is unknown.
RomIdentity IdentifyRom(const RomBytes& rom);

// "Japan", "USA", "Europe", "Korvex demo ROM" or "unknown".
std::string_view ReleaseName(RomRelease release);
// The name of the description file made for a release: "usa.ini", ...;
// empty for an unknown image.
std::string_view ReleaseDescriptionFile(RomRelease release);

}  // namespace korvex
