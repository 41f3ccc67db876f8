// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DescriptionFromRom.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <vector>

#include "model/KorvexError.h"
#include "model/RomBytes.h"
#include "model/RomIdentity.h"

namespace korvex {

namespace {

constexpr int kPrgStart = 0x10;
constexpr int kPrgEnd = 0x8010;
constexpr int kChrStart = 0x8010;
constexpr int kCpuToFile = 0x7FF0;
constexpr int kCaves = kLevelCount;
constexpr int kHeaderBytes = 12;

// Where the USA release keeps its tables.
constexpr RomTablePlaces kUsaPlaces = {0x3876, 0x7230, 0x3CA2, 0x7380, 0x3C26, 0x2931};

int Word(const RomBytes& rom, long long offset) {
    return rom.Read(offset) | rom.Read(offset + 1) << 8;
}

// The file offset of a CPU address in the unbanked 32 KiB of PRG, or -1.
long long FileOfCpu(int address, int length = 1) {
    if (address < 0x8000 || address + length > 0x10000) {
        return -1;
    }
    return address - kCpuToFile;
}

long long CaveOffset(const RomBytes& rom, long long record) {
    const int bank = rom.Read(record);
    const int address = Word(rom, record + 1);
    if (bank >= 8 || address < 0x1000 || address + kLevelBytes > 0x2000) {
        return -1;
    }
    return kChrStart + 0x1000LL * bank + address - 0x1000;
}

// Every cave keeps a steel border: its top and bottom rows are all steel.
bool CaveRecordsAt(const RomBytes& rom, long long at) {
    for (int i = 0; i < kCaves; ++i) {
        const long long cave = CaveOffset(rom, at + 3LL * i);
        if (cave < 0 || !rom.Contains(cave, kLevelBytes)) {
            return false;
        }
        for (int k = 0; k < 20; ++k) {
            if (rom.Read(cave + k) != 0x33 || rom.Read(cave + 21 * 20 + k) != 0x33) {
                return false;
            }
        }
    }
    return true;
}

// True when the kCaves records of `size` bytes from `at` are all the same,
// as in a run of filler that every range test would pass.
bool RecordsAllEqual(const RomBytes& rom, long long at, int size) {
    const long long length = static_cast<long long>(size) * kCaves;
    const std::span<const std::uint8_t> bytes = rom.View(at, length);
    if (!bytes.empty()) {
        return std::equal(bytes.begin() + size, bytes.end(), bytes.begin());
    }
    for (long long k = size; k < length; ++k) {
        if (rom.Read(at + k) != rom.Read(at + k - size)) {
            return false;
        }
    }
    return true;
}

// Headers start with the start row and column, which lie inside the border.
bool HeaderPointersAt(const RomBytes& rom, long long at) {
    std::array<int, kCaves> seen{};
    for (int i = 0; i < kCaves; ++i) {
        const int address = Word(rom, at + 2LL * i);
        const long long header = FileOfCpu(address, kHeaderBytes);
        if (header < 0 || std::find(seen.begin(), seen.begin() + i, address) != seen.begin() + i) {
            return false;
        }
        seen[static_cast<std::size_t>(i)] = address;
        const int row = rom.Read(header);
        const int column = rom.Read(header + 1);
        if (row < 1 || row > 20 || column < 1 || column > 38) {
            return false;
        }
    }
    return true;
}

// A screen of 256 x 240 over a cave of 640 x 352 pixels: positions and
// targets stay within 384 and 112, directions are 0..3.
bool ScrollDataAt(const RomBytes& rom, long long at) {
    for (int i = 0; i < kCaves; ++i) {
        const long long record = at + 9LL * i;
        const int directions = rom.Read(record + 4);
        if (Word(rom, record) > 112 || Word(rom, record + 2) > 384 || (directions >> 4) > 3 ||
            (directions & 0x0F) > 3 || Word(rom, record + 5) > 384 || Word(rom, record + 7) > 384) {
            return false;
        }
    }
    return !RecordsAllEqual(rom, at, 9);
}

// The 44 entries follow the 16 pointers; each code's entry (plus its world
// for the codes drawn per world) stays inside them.
bool TsaPointersAt(const RomBytes& rom, long long at) {
    const long long data = at + 32;
    if (!rom.Contains(data, kTsaDataBytes + kBlockPalAttBytes) || data + kTsaDataBytes > kPrgEnd) {
        return false;
    }
    for (int code = 0; code < kCellCodeCount; ++code) {
        const long long target = FileOfCpu(Word(rom, at + 2LL * code));
        if (target < data || (target - data) % 4 != 0) {
            return false;
        }
        const long long entry = (target - data) / 4;
        if (entry + (TsaEntryPerTileSet(code) ? kTileSetCount - 1 : 0) >= kTsaEntryCount) {
            return false;
        }
    }
    for (int code = 0; code < kCellCodeCount; ++code) {
        if (rom.Read(data + kTsaDataBytes + code) >= kPaletteSlotCount) {
            return false;  // block palette attributes follow the entries
        }
    }
    return true;
}

// Six pointers, 16 bytes apart, to the palette groups right behind them.
bool PalettePointersAt(const RomBytes& rom, long long at) {
    const int first = Word(rom, at);
    if (FileOfCpu(first) != at + 12 || at + 12 + kPalDataBytes > kPrgEnd) {
        return false;
    }
    for (int t = 1; t < kTileSetCount; ++t) {
        if (Word(rom, at + 2LL * t) != first + 16 * t) {
            return false;
        }
    }
    return true;
}

// Six digits 0..9 per world of every loop, then the loop and world to set.
bool PasswordsAt(const RomBytes& rom, long long at) {
    for (int i = 0; i < kCaves; ++i) {
        const long long entry = at + 8LL * i;
        for (int k = 0; k < 6; ++k) {
            if (rom.Read(entry + k) > 9) {
                return false;
            }
        }
        if (rom.Read(entry + 6) > 3 || rom.Read(entry + 7) > 23) {
            return false;
        }
    }
    return !RecordsAllEqual(rom, at, 8);
}

// The one place in PRG where `test` holds; refuses when there is none or
// more than one. `maybe` is a cheap necessary condition of `test` on the
// bytes at a place, so that most of the 32 K places cost a compare or two.
template <typename Maybe, typename Test>
int FindOnce(const RomBytes& rom, const char* what, long long length, Maybe maybe, Test test) {
    const std::span<const std::uint8_t> prg = rom.View(0, kPrgEnd);
    std::vector<long long> found;
    for (long long at = kPrgStart; at + length <= kPrgEnd; ++at) {
        if ((prg.empty() || maybe(prg, at)) && test(rom, at)) {
            found.push_back(at);
        }
    }
    if (found.empty()) {
        throw KorvexError(std::string("Cannot describe this ROM: its ") + what + " were not found");
    }
    if (found.size() > 1) {
        std::string where;
        for (std::size_t i = 0; i < found.size() && i < 4; ++i) {
            where += (i == 0 ? "" : ", ") + OffsetText(found[i]);
        }
        throw KorvexError(std::string("Cannot describe this ROM: its ") + what + " fit " +
                          std::to_string(found.size()) + " places (" + where +
                          (found.size() > 4 ? ", ..." : "") + "), so none is certain");
    }
    return static_cast<int>(found.front());
}

// What the first record of each table must hold for its test to pass, read
// straight from PRG (`at` + the table's length lies within it).
using Prg = std::span<const std::uint8_t>;
int PrgWord(Prg prg, long long at) {
    return prg[static_cast<std::size_t>(at)] | prg[static_cast<std::size_t>(at) + 1] << 8;
}
constexpr auto kMaybeCaveRecords = [](Prg prg, long long at) {
    const int address = PrgWord(prg, at + 1);  // after the bank, in $1000-$1FFF
    return prg[static_cast<std::size_t>(at)] < 8 && address >= 0x1000 && address < 0x2000;
};
constexpr auto kMaybeHeaderPointers = [](Prg prg, long long at) {
    const long long header = FileOfCpu(PrgWord(prg, at), kHeaderBytes);
    if (header < 0) {
        return false;
    }
    const int row = prg[static_cast<std::size_t>(header)];
    const int column = prg[static_cast<std::size_t>(header) + 1];
    return row >= 1 && row <= 20 && column >= 1 && column <= 38;
};
constexpr auto kMaybeScrollData = [](Prg prg, long long at) { return PrgWord(prg, at) <= 112; };
constexpr auto kMaybeTsaPointers = [](Prg prg, long long at) {
    const long long entry = FileOfCpu(PrgWord(prg, at)) - (at + 32);
    return entry >= 0 && entry < 4LL * kTsaEntryCount && entry % 4 == 0;
};
constexpr auto kMaybePalettePointers = [](Prg prg, long long at) {
    return FileOfCpu(PrgWord(prg, at)) == at + 12;
};
constexpr auto kMaybePasswords = [](Prg prg, long long at) {
    return prg[static_cast<std::size_t>(at)] <= 9 && prg[static_cast<std::size_t>(at) + 1] <= 9;
};

void Expect(bool holds, const char* what) {
    if (!holds) {
        throw KorvexError(std::string("Cannot describe this ROM: its ") + what +
                          " are not where the USA release keeps them");
    }
}

}  // namespace

GameDataDescription DescribeRomFromTables(const RomBytes& rom, RomTablePlaces* placesOut) {
    const RomIdentity identity = IdentifyRom(rom);
    if (!rom.Contains(0, 0x10010) || !identity.HasINesHeader) {
        throw KorvexError(
            "Cannot describe this ROM: it is not an iNES image of 32 KiB PRG and 32 KiB CHR");
    }
    RomTablePlaces places;
    if (identity.Release == RomRelease::USA) {
        places = kUsaPlaces;
        Expect(CaveRecordsAt(rom, places.CaveLayoutRecords), "cave layout records");
        Expect(HeaderPointersAt(rom, places.CaveHeaderPointers), "cave header pointers");
        Expect(TsaPointersAt(rom, places.TsaPointers), "TSA pointers");
        Expect(PalettePointersAt(rom, places.PalettePointers), "palette pointers");
    } else {
        places.CaveLayoutRecords =
            FindOnce(rom, "cave layout records", 72, kMaybeCaveRecords, CaveRecordsAt);
        places.CaveHeaderPointers =
            FindOnce(rom, "cave header pointers", 48, kMaybeHeaderPointers, HeaderPointersAt);
        places.ScrollData = FindOnce(rom, "scroll data", 216, kMaybeScrollData, ScrollDataAt);
        places.TsaPointers = FindOnce(rom, "TSA pointers", 32, kMaybeTsaPointers, TsaPointersAt);
        places.PalettePointers =
            FindOnce(rom, "world palette pointers", 12, kMaybePalettePointers, PalettePointersAt);
        places.Passwords = FindOnce(rom, "passwords", 192, kMaybePasswords, PasswordsAt);
    }

    GameDataDescription d;  // the USA release's places for what no table names
    d.TSAData = places.TsaPointers + 32;
    d.BlockPalAtt = d.TSAData + kTsaDataBytes;
    d.PalData = places.PalettePointers + 12;
    for (int w = 0; w < kPasswordCount; ++w) {
        d.PasswordOffsets[w] = places.Passwords + 8 * (w + 1);
    }
    for (int i = 0; i < kCaves; ++i) {
        LevelTypeStr& level = d.LevelTable[i];
        const long long header = FileOfCpu(Word(rom, places.CaveHeaderPointers + 2LL * i));
        level.LevelName = DefaultLevelName(i);
        level.LevelTileSet = i / 4;
        level.LevelOffset =
            static_cast<std::int32_t>(CaveOffset(rom, places.CaveLayoutRecords + 3LL * i));
        level.LevelStartYOffset = static_cast<std::int32_t>(header);
        level.LevelStartXOffset = static_cast<std::int32_t>(header + 1);
        level.LevelCrystalOffset = static_cast<std::int32_t>(header + 4);
        level.LevelTimeOffset = static_cast<std::int32_t>(header + 5);
        level.LevelScrollDataOffset = places.ScrollData + 9 * i;
    }
    const int tsaCpu = d.TSAData + kCpuToFile;
    const int paletteCpu = d.PalData + kCpuToFile;
    for (int t = 0; t < kTileSetCount; ++t) {
        for (int code = 0; code < kCellCodeCount; ++code) {
            const int entry = (Word(rom, places.TsaPointers + 2LL * code) - tsaCpu) / 4;
            d.WorldBlocksTable.Set(
                t, code, static_cast<std::uint8_t>(entry + (TsaEntryPerTileSet(code) ? t : 0)));
        }
        // Slots 0..3: the world's background groups; 4..7: its sprite groups.
        const int background = (Word(rom, places.PalettePointers + 2LL * t) - paletteCpu) / 4;
        const int sprites = SpriteGroupsOfTileSet(t);
        for (int s = 0; s < 4; ++s) {
            d.WorldPaletteTable.Set(t, s, static_cast<std::uint8_t>(background + s));
            d.WorldPaletteTable.Set(t, s + 4, static_cast<std::uint8_t>(sprites + s));
        }
    }
    if (placesOut != nullptr) {
        *placesOut = places;
    }
    return d;
}

std::string DescribeRomAsText(const RomBytes& rom) {
    RomTablePlaces places;
    const GameDataDescription description = DescribeRomFromTables(rom, &places);
    const RomIdentity identity = IdentifyRom(rom);
    char crcs[64];
    std::snprintf(crcs, sizeof crcs, "PRG CRC32 %08X, CHR CRC32 %08X", identity.PrgCrc32,
                  identity.ChrCrc32);
    return DescriptionText(
        description,
        "Made by Korvex from the ROM's own tables (release: " +
            std::string(ReleaseName(identity.Release)) + ", " + crcs + ").\n" +
            "Cave layout records at " + OffsetText(places.CaveLayoutRecords) +
            ", cave header pointers at " + OffsetText(places.CaveHeaderPointers) +
            ", scroll data at " + OffsetText(places.ScrollData) + ",\nTSA pointers at " +
            OffsetText(places.TsaPointers) + ", palette pointers at " +
            OffsetText(places.PalettePointers) + ", passwords at " + OffsetText(places.Passwords) +
            ".\n" +
            "The title logo, world map, pattern tables, Rockford's colours and lives keep the "
            "USA release's places.");
}

}  // namespace korvex
