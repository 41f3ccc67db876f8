// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "model/ByteChanges.h"
#include "model/CellRect.h"
#include "model/GameDataDescription.h"
#include "model/LevelCells.h"
#include "model/RomBytes.h"

namespace korvex {

class RomListener;

// The open ROM image, the one copy of its data: the bytes, read and written
// in place through small typed accessors at the places the description
// gives (a level's cells and start cell, its crystals and time, the TSA
// table, the block palette attributes, the palettes; the other modules of
// the model write theirs through Write and WriteBlock), and the level being
// edited. Every access is checked against the image: a read outside it
// gives 0 and a write outside it is skipped. Every change is announced to
// the listeners, sorted by what changed, and recorded while a step is open,
// so that a step is the bytes it changed.
class RomModel {
public:
    // Offsets come from `description`, which must outlive the model; it may
    // change while an image is open (ShowAnew tells the listeners).
    explicit RomModel(const GameDataDescription& description) : description_(description) {}
    // Another model of the same bytes and level, read through `description`;
    // its listeners and its open step stay behind.
    RomModel(const GameDataDescription& description, const RomModel& other)
        : description_(description), bytes_(other.bytes_), currentLevel_(other.currentLevel_) {}
    RomModel(const RomModel&) = delete;
    RomModel& operator=(const RomModel&) = delete;

    // Reading: the image as it stands, also wherever bytes are only read.
    const RomBytes& Image() const { return bytes_; }
    operator const RomBytes&() const { return bytes_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_.Bytes(); }
    std::size_t Size() const { return bytes_.Size(); }
    bool Empty() const { return bytes_.Empty(); }
    bool Contains(long long offset, long long length = 1) const {
        return bytes_.Contains(offset, length);
    }
    std::uint8_t Read(long long offset) const { return bytes_.Read(offset); }
    void ReadBlock(long long offset, std::span<std::uint8_t> out) const {
        bytes_.ReadBlock(offset, out);
    }
    std::span<const std::uint8_t> View(long long offset, long long length) const {
        return bytes_.View(offset, length);
    }

    // Writing: every change of the bytes comes through here. The part of a
    // block inside the image is written, the rest skipped.
    void Write(long long offset, std::uint8_t value);
    void WriteBlock(long long offset, std::span<const std::uint8_t> bytes);

    // While one lives, changes are gathered and announced together when the
    // last one ends: a screen of tiles written byte by byte is one change.
    class Batch {
    public:
        explicit Batch(RomModel& model) : model_(model) { ++model_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        RomModel& model_;
    };

    // A new image (Opened), or none (Closed); either ends an open step
    // without recording it and makes level 0 current.
    void Replace(RomBytes bytes);
    void Clear();
    // The description changed under the same bytes (another one was read):
    // everything drawn from it is drawn anew.
    void ShowAnew();

    // The level being edited, 0..23.
    int CurrentLevel() const { return currentLevel_; }
    // Makes `level` (kept to 0..23) current; LevelSwitched when it changed.
    void SetCurrentLevel(int level);
    // The description's entry of `level` (kept to 0..23), or of the current
    // level.
    const LevelTypeStr& Level(int level) const;
    const LevelTypeStr& Level() const { return Level(currentLevel_); }
    // Its tile set, which selects the rows of the world tables.
    int TileSet(int level) const { return Level(level).LevelTileSet; }
    int TileSet() const { return TileSet(currentLevel_); }

    // A level's cells: a copy unpacked from the bytes, one cell, and the
    // cells written back (only the bytes that differ change).
    LevelCells Cells(int level) const { return LoadLevel(level); }
    std::uint8_t Cell(int level, int row, int column) const;
    void SetCell(int level, int row, int column, std::uint8_t code);
    void SetCells(int level, const LevelCells& cells) { StoreLevel(level, cells); }

    struct StartCell {
        std::uint8_t X = 0;  // column
        std::uint8_t Y = 0;  // row
        bool operator==(const StartCell&) const = default;
    };
    StartCell Start(int level) const;
    void SetStart(int level, StartCell start);

    std::uint8_t Crystals(int level) const { return Read(Level(level).LevelCrystalOffset); }
    void SetCrystals(int level, std::uint8_t crystals) {
        Write(Level(level).LevelCrystalOffset, crystals);
    }
    std::uint8_t Time(int level) const { return Read(Level(level).LevelTimeOffset); }
    void SetTime(int level, std::uint8_t time) { Write(Level(level).LevelTimeOffset, time); }

    // Quarter `quarter` (0..3) of TSA entry `entry` (0..43); an entry or
    // quarter outside the table reads as 0 and is not written.
    std::uint8_t TsaTile(int entry, int quarter) const;
    void SetTsaTile(int entry, int quarter, std::uint8_t tile);

    // The palette slot of cell code `code` (0..15).
    std::uint8_t BlockPaletteAttribute(int code) const;
    void SetBlockPaletteAttribute(int code, std::uint8_t slot);

    // Palette group `group` (0..47): groups 0..27 are stored; 28..47 are
    // five copies of the sprite groups 24..27, each with its own colour 0,
    // made from the stored bytes whenever they are read. A group outside
    // the table reads as all 0.
    std::array<std::uint8_t, 4> PaletteGroup(int group) const;
    // Whether colour `colour` of `group` is stored somewhere: colour 0 of
    // the copies is fixed, their other colours are their sprite group's.
    bool PaletteColourStored(int group, int colour) const;
    // Stores the colour where it is kept (a copy's colours 1..3 in its
    // sprite group, so that all five copies and the group follow); does
    // nothing for a colour that is not stored.
    void SetPaletteColour(int group, int colour, std::uint8_t nesColour);

    // The history's side: a step records every byte written from its begin
    // to its end. EndStep gives what changed (nothing when every byte is
    // back as it was), with the level its undo shows: the one it changed,
    // the level shown first among those; CancelStep puts every byte back as
    // it was at the begin. A step begun while one is open goes on as the
    // same step.
    void BeginStep();
    ByteChanges EndStep();
    void CancelStep();
    bool StepOpen() const { return stepOpen_; }
    // Puts the bytes before (Undo) or after (Redo) a step back, after
    // showing the step's level. Not recorded.
    void Apply(const ByteChanges& changes, ByteChanges::Direction direction);

    // Listeners are told in the order they were added; a listener removes
    // itself before it is destroyed.
    void AddListener(RomListener& listener);
    void RemoveListener(RomListener& listener);

private:
    // What writes changed, sorted, for the listeners.
    struct Changes {
        // Per level, the cells whose bytes changed.
        std::array<std::optional<CellRect>, kLevelCount> Cells;
        std::array<bool, kLevelCount> Starts{};
        unsigned Tables = 0;
        // From the first to past the last byte changed.
        long long From = -1;
        long long To = -1;

        bool Empty() const { return From < 0; }
    };

    // Unpacks the level's cells from the bytes, and packs them back.
    LevelCells LoadLevel(int level) const;
    void StoreLevel(int level, const LevelCells& cells);
    // Writes the part of `bytes` inside the image, recording the bytes
    // before when a step is open; adds what changed to `changes`.
    void WriteInto(long long offset, std::span<const std::uint8_t> bytes, Changes& changes);
    // Tells the listeners, or keeps it for the end of the batch.
    void Announce(const Changes& changes);
    // The level a step's undo and redo show: one whose cells or start cell
    // it changed, the current one first.
    int LevelShownFor(const ByteChanges& changes) const;
    template <typename Call>
    void Tell(Call&& call);

    const GameDataDescription& description_;
    RomBytes bytes_;
    int currentLevel_ = 0;
    bool stepOpen_ = false;
    int stepLevel_ = 0;
    // The first byte before the step at each offset it wrote.
    std::map<std::size_t, std::uint8_t> stepBefore_;
    std::vector<RomListener*> listeners_;
    int batchDepth_ = 0;
    Changes batched_;
};

}  // namespace korvex
