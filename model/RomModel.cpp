// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RomModel.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "model/RomListener.h"

namespace korvex {

namespace {

constexpr int kRowBytes = LevelCells::kColumns / 2;
// Groups 28..47 are five copies of the sprite groups, each with its own
// colour 0.
constexpr int kFirstSpriteGroup = 24;
constexpr int kSpriteGroups = 4;
constexpr std::uint8_t kCopyBackgrounds[5] = {0x0C, 0x08, 0x02, 0x08, 0x07};
// Changed bytes closer than this are kept as one run: a run costs more than
// the bytes between.
constexpr std::size_t kJoin = 8;

// The part of [offset, offset + length) that lies in [start, start + size).
struct Overlap {
    long long From;
    long long To;  // past the end
};
std::optional<Overlap> Overlapping(long long offset, long long length, long long start,
                                   long long size) {
    const long long from = std::max(offset, start);
    const long long to = std::min(offset + length, start + size);
    if (from >= to) {
        return std::nullopt;
    }
    return Overlap{from, to};
}

}  // namespace

RomModel::Batch::~Batch() {
    if (--model_.batchDepth_ == 0) {
        const Changes changes = std::exchange(model_.batched_, Changes{});
        model_.Announce(changes);
    }
}

void RomModel::AddListener(RomListener& listener) {
    listeners_.push_back(&listener);
}

void RomModel::RemoveListener(RomListener& listener) {
    std::erase(listeners_, &listener);
}

template <typename Call>
void RomModel::Tell(Call&& call) {
    // A listener may add or remove listeners while it is told.
    const std::vector<RomListener*> listeners = listeners_;
    for (RomListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
            call(*listener);
        }
    }
}

void RomModel::Write(long long offset, std::uint8_t value) {
    WriteBlock(offset, std::span<const std::uint8_t>(&value, 1));
}

void RomModel::WriteBlock(long long offset, std::span<const std::uint8_t> bytes) {
    Changes changes;
    WriteInto(offset, bytes, changes);
    Announce(changes);
}

void RomModel::WriteInto(long long offset, std::span<const std::uint8_t> bytes, Changes& changes) {
    const long long size = static_cast<long long>(bytes_.Size());
    const long long length = static_cast<long long>(bytes.size());
    const auto inside = Overlapping(offset, length, 0, size);
    if (!inside) {
        return;
    }
    // Only bytes that differ count as written: a write of what is there
    // changes nothing and tells nobody. Each changed byte keeps which of its
    // bits changed, so that a cell is told apart from its neighbour.
    std::vector<std::pair<long long, std::uint8_t>> changed;
    for (long long at = inside->From; at < inside->To; ++at) {
        const std::uint8_t value = bytes[static_cast<std::size_t>(at - offset)];
        const std::uint8_t was = bytes_.Read(at);
        if (was == value) {
            continue;
        }
        if (stepOpen_) {
            stepBefore_.try_emplace(static_cast<std::size_t>(at), was);
        }
        bytes_.Write(at, value);
        changed.emplace_back(at, static_cast<std::uint8_t>(was ^ value));
    }
    if (changed.empty()) {
        return;
    }
    const long long first = changed.front().first;
    const long long end = changed.back().first + 1;
    changes.From = changes.Empty() ? first : std::min(changes.From, first);
    changes.To = std::max(changes.To, end);
    for (int level = 0; level < kLevelCount; ++level) {
        const LevelTypeStr& where = Level(level);
        if (Overlapping(first, end - first, where.LevelOffset, kLevelBytes)) {
            auto& known = changes.Cells[static_cast<std::size_t>(level)];
            for (const auto& [at, bits] : changed) {
                const long long index = at - where.LevelOffset;
                if (index < 0 || index >= kLevelBytes) {
                    continue;
                }
                const int row = static_cast<int>(index / kRowBytes);
                const int column = static_cast<int>(2 * (index % kRowBytes));
                // The low nibble is the even column, the high one the odd.
                const CellRect cells{row, (bits & 0x0F) != 0 ? column : column + 1, row,
                                     (bits & 0xF0) != 0 ? column + 1 : column};
                known = known ? known->United(cells) : cells;
            }
        }
        for (const long long start : {where.LevelStartXOffset, where.LevelStartYOffset}) {
            if (start >= first && start < end &&
                std::any_of(changed.begin(), changed.end(),
                            [start](const auto& byte) { return byte.first == start; })) {
                changes.Starts[static_cast<std::size_t>(level)] = true;
            }
        }
    }
    const struct {
        long long Offset;
        long long Size;
        unsigned Table;
    } tables[] = {
        {description_.TSAData, kTsaDataBytes, kTsaTable},
        {description_.BlockPalAtt, kBlockPalAttBytes, kBlockPaletteAttributes},
        {description_.PalData, kPalDataBytes, kPaletteTable},
        {description_.AniTileOffsets[0], kPatternTableBytes, kPatternTables},
        {description_.AniTileOffsets[1], kPatternTableBytes, kPatternTables},
        {description_.AniTileOffsets[2], kPatternTableBytes, kPatternTables},
        {description_.AniTileOffsets[3], kPatternTableBytes, kPatternTables},
    };
    for (const auto& table : tables) {
        if (Overlapping(first, end - first, table.Offset, table.Size)) {
            changes.Tables |= table.Table;
        }
    }
}

void RomModel::Announce(const Changes& changes) {
    if (changes.Empty()) {
        return;
    }
    if (batchDepth_ > 0) {
        for (std::size_t level = 0; level < changes.Cells.size(); ++level) {
            if (const auto& cells = changes.Cells[level]) {
                auto& known = batched_.Cells[level];
                known = known ? known->United(*cells) : *cells;
            }
            batched_.Starts[level] = batched_.Starts[level] || changes.Starts[level];
        }
        batched_.Tables |= changes.Tables;
        batched_.From = batched_.Empty() ? changes.From : std::min(batched_.From, changes.From);
        batched_.To = std::max(batched_.To, changes.To);
        return;
    }
    for (int level = 0; level < kLevelCount; ++level) {
        if (const auto& cells = changes.Cells[static_cast<std::size_t>(level)]) {
            Tell([&](RomListener& listener) { listener.CellsChanged(level, *cells); });
        }
        if (changes.Starts[static_cast<std::size_t>(level)]) {
            Tell([&](RomListener& listener) { listener.StartChanged(level); });
        }
    }
    if (changes.Tables != 0) {
        Tell([&](RomListener& listener) { listener.TablesChanged(changes.Tables); });
    }
    Tell([&](RomListener& listener) {
        listener.BytesChanged(changes.From, changes.To - changes.From);
    });
}

void RomModel::Replace(RomBytes bytes) {
    bytes_ = std::move(bytes);
    currentLevel_ = 0;
    stepOpen_ = false;
    stepBefore_.clear();
    Tell([](RomListener& listener) { listener.Opened(); });
}

void RomModel::Clear() {
    bytes_.Clear();
    currentLevel_ = 0;
    stepOpen_ = false;
    stepBefore_.clear();
    Tell([](RomListener& listener) { listener.Closed(); });
}

void RomModel::ShowAnew() {
    Tell([](RomListener& listener) { listener.TablesChanged(kAllTables); });
    Tell([this](RomListener& listener) { listener.LevelSwitched(currentLevel_); });
}

void RomModel::SetCurrentLevel(int level) {
    level = std::clamp(level, 0, kLevelCount - 1);
    if (level == currentLevel_) {
        return;
    }
    currentLevel_ = level;
    Tell([level](RomListener& listener) { listener.LevelSwitched(level); });
}

const LevelTypeStr& RomModel::Level(int level) const {
    return description_.LevelTable[static_cast<std::size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

LevelCells RomModel::LoadLevel(int level) const {
    LevelCells cells;
    cells.Unpack(bytes_, Level(level).LevelOffset);
    return cells;
}

void RomModel::StoreLevel(int level, const LevelCells& cells) {
    Changes changes;
    WriteInto(Level(level).LevelOffset, cells.Packed(), changes);
    Announce(changes);
}

std::uint8_t RomModel::Cell(int level, int row, int column) const {
    if (!LevelCells::Contains(row, column)) {
        return 0;
    }
    const std::uint8_t pair = Read(Level(level).LevelOffset + 1LL * kRowBytes * row + column / 2);
    return column % 2 == 0 ? pair & 0x0F : pair >> 4;
}

void RomModel::SetCell(int level, int row, int column, std::uint8_t code) {
    if (!LevelCells::Contains(row, column)) {
        return;
    }
    const long long at = Level(level).LevelOffset + 1LL * kRowBytes * row + column / 2;
    const std::uint8_t pair = Read(at);
    code &= 0x0F;
    Write(at, column % 2 == 0 ? static_cast<std::uint8_t>((pair & 0xF0) | code)
                              : static_cast<std::uint8_t>((pair & 0x0F) | code << 4));
}

RomModel::StartCell RomModel::Start(int level) const {
    const LevelTypeStr& where = Level(level);
    return {Read(where.LevelStartXOffset), Read(where.LevelStartYOffset)};
}

void RomModel::SetStart(int level, StartCell start) {
    const LevelTypeStr& where = Level(level);
    Changes changes;
    WriteInto(where.LevelStartXOffset, std::span<const std::uint8_t>(&start.X, 1), changes);
    WriteInto(where.LevelStartYOffset, std::span<const std::uint8_t>(&start.Y, 1), changes);
    Announce(changes);
}

std::uint8_t RomModel::TsaTile(int entry, int quarter) const {
    if (entry < 0 || entry >= kTsaEntryCount || quarter < 0 || quarter >= 4) {
        return 0;
    }
    return Read(description_.TSAData + 4LL * entry + quarter);
}

void RomModel::SetTsaTile(int entry, int quarter, std::uint8_t tile) {
    if (entry >= 0 && entry < kTsaEntryCount && quarter >= 0 && quarter < 4) {
        Write(description_.TSAData + 4LL * entry + quarter, tile);
    }
}

std::uint8_t RomModel::BlockPaletteAttribute(int code) const {
    return code >= 0 && code < kCellCodeCount ? Read(description_.BlockPalAtt + 1LL * code) : 0;
}

void RomModel::SetBlockPaletteAttribute(int code, std::uint8_t slot) {
    if (code >= 0 && code < kCellCodeCount) {
        Write(description_.BlockPalAtt + 1LL * code, slot);
    }
}

std::array<std::uint8_t, 4> RomModel::PaletteGroup(int group) const {
    std::array<std::uint8_t, 4> colours{};
    if (group < 0 || group >= kPaletteGroupCount) {
        return colours;
    }
    if (group < kStoredPaletteGroupCount) {
        ReadBlock(description_.PalData + 4LL * group, colours);
        return colours;
    }
    const int copy = (group - kStoredPaletteGroupCount) / kSpriteGroups;
    colours = PaletteGroup(kFirstSpriteGroup + (group - kStoredPaletteGroupCount) % kSpriteGroups);
    colours[0] = kCopyBackgrounds[copy];
    return colours;
}

bool RomModel::PaletteColourStored(int group, int colour) const {
    if (group < 0 || group >= kPaletteGroupCount || colour < 0 || colour >= 4) {
        return false;
    }
    return group < kStoredPaletteGroupCount || colour > 0;
}

void RomModel::SetPaletteColour(int group, int colour, std::uint8_t nesColour) {
    if (!PaletteColourStored(group, colour)) {
        return;
    }
    if (group >= kStoredPaletteGroupCount) {
        group = kFirstSpriteGroup + (group - kStoredPaletteGroupCount) % kSpriteGroups;
    }
    Write(description_.PalData + 4LL * group + colour, nesColour);
}

void RomModel::BeginStep() {
    if (stepOpen_) {
        return;
    }
    stepOpen_ = true;
    stepLevel_ = currentLevel_;
    stepBefore_.clear();
}

ByteChanges RomModel::EndStep() {
    ByteChanges changes;
    changes.Level = stepLevel_;
    if (!stepOpen_) {
        return changes;
    }
    stepOpen_ = false;
    const std::map<std::size_t, std::uint8_t> before = std::move(stepBefore_);
    stepBefore_.clear();
    const std::vector<std::uint8_t>& now = bytes_.Bytes();
    ByteChanges::Run* run = nullptr;
    std::size_t runEnd = 0;
    for (const auto& [offset, was] : before) {
        if (offset >= now.size() || now[offset] == was) {
            continue;
        }
        if (run == nullptr || offset > runEnd + kJoin) {
            run = &changes.Runs.emplace_back();
            run->Offset = offset;
            runEnd = offset;
        } else {
            // The bytes between were not changed by the step.
            for (std::size_t between = runEnd; between < offset; ++between) {
                const auto written = before.find(between);
                run->Before.push_back(written != before.end() ? written->second : now[between]);
                run->After.push_back(now[between]);
            }
        }
        run->Before.push_back(was);
        run->After.push_back(now[offset]);
        runEnd = offset + 1;
    }
    changes.Level = LevelShownFor(changes);
    return changes;
}

int RomModel::LevelShownFor(const ByteChanges& changes) const {
    std::array<bool, kLevelCount> changed{};
    for (const ByteChanges::Run& run : changes.Runs) {
        for (std::size_t i = 0; i < run.Before.size(); ++i) {
            if (run.Before[i] == run.After[i]) {
                continue;
            }
            const auto at = static_cast<long long>(run.Offset + i);
            for (int level = 0; level < kLevelCount; ++level) {
                const LevelTypeStr& where = Level(level);
                if ((at >= where.LevelOffset && at < where.LevelOffset + kLevelBytes) ||
                    at == where.LevelStartXOffset || at == where.LevelStartYOffset) {
                    changed[static_cast<std::size_t>(level)] = true;
                }
            }
        }
    }
    // The level shown at the end of the step, then the one at its begin,
    // when the step changed it; else the first level it changed.
    for (const int level : {currentLevel_, stepLevel_}) {
        if (changed[static_cast<std::size_t>(level)]) {
            return level;
        }
    }
    const auto first = std::find(changed.begin(), changed.end(), true);
    return first != changed.end() ? static_cast<int>(first - changed.begin()) : stepLevel_;
}

void RomModel::CancelStep() {
    if (!stepOpen_) {
        return;
    }
    stepOpen_ = false;
    const std::map<std::size_t, std::uint8_t> before = std::move(stepBefore_);
    stepBefore_.clear();
    Changes changes;
    for (const auto& [offset, was] : before) {
        WriteInto(static_cast<long long>(offset), std::span<const std::uint8_t>(&was, 1), changes);
    }
    Announce(changes);
}

void RomModel::Apply(const ByteChanges& changes, ByteChanges::Direction direction) {
    if (bytes_.Empty()) {
        return;
    }
    SetCurrentLevel(changes.Level);
    const bool undo = direction == ByteChanges::Direction::Undo;
    Changes made;
    for (const ByteChanges::Run& run : changes.Runs) {
        WriteInto(static_cast<long long>(run.Offset), undo ? run.Before : run.After, made);
    }
    Announce(made);
}

}  // namespace korvex
