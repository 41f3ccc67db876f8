// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/LevelFile.h"

#include <array>
#include <iterator>
#include <string>

#include "model/BoulderDashData.h"
#include "model/DescriptionCheck.h"
#include "model/FileAccess.h"
#include "model/KorvexError.h"

namespace korvex {

namespace {

constexpr std::uint8_t kMagic[5] = {'K', 'D', 'F', 'R', '3'};
constexpr int kGridBytes = kLevelBytes;

// The level's places, once they are known to lie in the image.
const LevelTypeStr& LevelAt(const BoulderDashData& data, int level) {
    CheckLevelInsideImage(data, level);
    return data.Description.LevelTable[static_cast<std::size_t>(level)];
}

// The file byte at `index`, 0 beyond the end.
std::uint8_t At(std::span<const std::uint8_t> file, std::size_t index) {
    return index < file.size() ? file[index] : 0;
}

// The places of the four single bytes, in file order.
std::array<long long, 4> SingleBytePlaces(const LevelTypeStr& level) {
    return {level.LevelCrystalOffset, level.LevelTimeOffset, level.LevelStartXOffset,
            level.LevelStartYOffset};
}

}  // namespace

bool IsLevelFileName(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return EqualsIgnoringCase(extension, ".kdf") || EqualsIgnoringCase(extension, ".bdd");
}

void CheckLevelInsideImage(const BoulderDashData& data, int level) {
    if (level < 0 || level >= kLevelCount) {
        throw KorvexError::ListIndexOutOfBounds(level);
    }
    const std::vector<std::string> misfits =
        LevelMisfits(data.Description, level, data.RomImage.Size());
    if (!misfits.empty()) {
        throw KorvexError("Level " + std::to_string(level) +
                          " does not lie wholly inside the ROM image: " + misfits.front());
    }
}

std::vector<std::uint8_t> WriteLevelFile(const BoulderDashData& data, int level) {
    const LevelTypeStr& where = LevelAt(data, level);
    const RomBytes& rom = data.RomImage.Image();
    std::vector<std::uint8_t> file(std::begin(kMagic), std::end(kMagic));
    file.reserve(kLevelFileRevision3Size);
    for (const long long place : SingleBytePlaces(where)) {
        file.push_back(rom.Read(place));
    }
    for (int i = 0; i < kScrollDataBytes; ++i) {
        file.push_back(rom.Read(where.LevelScrollDataOffset + 1LL * i));
    }
    for (int i = 0; i < kGridBytes; ++i) {
        file.push_back(rom.Read(where.LevelOffset + 1LL * i));
    }
    for (std::size_t i = std::size(kMagic); i < file.size(); ++i) {
        file[i] ^= kLevelFileScramble;
    }
    return file;
}

LevelFileKind ClassifyLevelFile(std::span<const std::uint8_t> file) {
    if (file.size() == kLevelFileRevision2Size) {
        return LevelFileKind::Revision2;
    }
    if (file.size() == kLevelFileRevision1Size) {
        return LevelFileKind::Revision1;
    }
    if (file.empty() || file[0] != kMagic[0]) {
        return LevelFileKind::NotRecognised;
    }
    for (std::size_t i = 1; i < std::size(kMagic); ++i) {
        if (i >= file.size() || file[i] != kMagic[i]) {
            return LevelFileKind::BadHeader;
        }
    }
    return LevelFileKind::Revision3;
}

int LevelFileRevision(LevelFileKind kind) {
    switch (kind) {
        case LevelFileKind::Revision1:
            return 1;
        case LevelFileKind::Revision2:
            return 2;
        case LevelFileKind::Revision3:
            return 3;
        case LevelFileKind::BadHeader:
        case LevelFileKind::NotRecognised:
            break;
    }
    return 0;
}

void ReadLevelFile(BoulderDashData& data, std::span<const std::uint8_t> file, int revision,
                   int level) {
    const LevelTypeStr& where = LevelAt(data, level);
    RomModel& rom = data.RomImage;
    const RomModel::Batch oneChange(rom);
    if (revision == 1 || revision == 2) {
        const std::array<long long, 4> places = SingleBytePlaces(where);
        for (std::size_t i = 0; i < places.size(); ++i) {
            rom.Write(places[i], At(file, i));
        }
        // Byte 4 is reserved and skipped.
        for (int i = 0; i < kGridBytes; ++i) {
            rom.Write(where.LevelOffset + 1LL * i, At(file, 5 + static_cast<std::size_t>(i)));
        }
        if (revision == 2) {
            for (int i = 0; i < kScrollDataBytes; ++i) {
                rom.Write(where.LevelScrollDataOffset + 1LL * i,
                          At(file, kLevelFileRevision1Size + static_cast<std::size_t>(i)));
            }
        }
        return;
    }
    if (revision != 3) {
        return;
    }
    // Unscrambled byte by byte; a byte beyond the end of a short file is 0.
    std::size_t next = std::size(kMagic);
    auto take = [&] {
        const std::size_t index = next++;
        return index < file.size() ? static_cast<std::uint8_t>(file[index] ^ kLevelFileScramble)
                                   : std::uint8_t{0};
    };
    for (const long long place : SingleBytePlaces(where)) {
        rom.Write(place, take());
    }
    for (int i = 0; i < kScrollDataBytes; ++i) {
        rom.Write(where.LevelScrollDataOffset + 1LL * i, take());
    }
    for (int i = 0; i < kGridBytes; ++i) {
        rom.Write(where.LevelOffset + 1LL * i, take());
    }
}

}  // namespace korvex
