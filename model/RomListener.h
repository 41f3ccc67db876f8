// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace korvex {

struct CellRect;

// The tables whose bytes draw the blocks: a change to any of them changes
// how cells look, not which cells there are.
enum RomTable : unsigned {
    kTsaTable = 1u << 0,
    kBlockPaletteAttributes = 1u << 1,
    kPaletteTable = 1u << 2,
    // The four pattern tables the blocks' tiles are read from.
    kPatternTables = 1u << 3,
    kAllTables = (1u << 4) - 1,
};

// What wants to hear of changes to the open image: the views, the tool
// windows, the history. Every change of the image's bytes reaches every
// listener after it has been made, sorted by what the bytes are; a change
// that writes the bytes already there reaches nobody. A listener overrides
// what it cares about.
class RomListener {
public:
    virtual ~RomListener() = default;

    // Cells of `level` (0..23) inside `cells` changed.
    virtual void CellsChanged(int level, const CellRect& cells) {
        (void)level;
        (void)cells;
    }
    // The start cell of `level` moved.
    virtual void StartChanged(int level) { (void)level; }
    // Bytes of the tables in `tables` (RomTable bits) changed, or the
    // description or colours they are read through.
    virtual void TablesChanged(unsigned tables) { (void)tables; }
    // Any change of bytes, whatever else it also is: every byte changed lies
    // from `offset` to `offset + length` (bytes between may be unchanged).
    virtual void BytesChanged(long long offset, long long length) {
        (void)offset;
        (void)length;
    }
    // `level` is now the level being edited (another one, or the same one
    // read anew through another description).
    virtual void LevelSwitched(int level) { (void)level; }
    // An image was opened, replacing whatever was there.
    virtual void Opened() {}
    // The image was closed: there are no bytes.
    virtual void Closed() {}
};

}  // namespace korvex
