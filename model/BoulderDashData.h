// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/NesColourTable.h"
#include "model/ByteList.h"
#include "model/ByteTable.h"
#include "model/GameDataDescription.h"
#include "model/ProgramFiles.h"
#include "model/RomBytes.h"
#include "model/Settings.h"

namespace korvex {

// The game data the editor works on: settings, the game data description,
// the ROM image and the working tables copied out of it, and the NES colours.
// The application owns one; windows and dialogs receive it by reference, and
// every test builds its own.
inline constexpr std::string_view kSaveRomAsHint =
    "Use Save ROM As to save the image to another file.";

class BoulderDashData {
public:
    // Everything in the program folder, settings included.
    explicit BoulderDashData(std::filesystem::path programFolder);
    explicit BoulderDashData(ProgramFiles files);

    ProgramFiles Files;
    SettingsRecord Settings;
    GameDataDescription Description;
    // Empty while no ROM image is open (and for an open image of 0 bytes).
    RomBytes RomImage;
    // Working copies, edited in memory and stored back at fixed moments.
    ByteTable<kTsaEntryCount, 4> TsaTable;
    ByteList<kCellCodeCount> BlockPaletteAttributes;
    // Groups 0..27 mirror PalData; 28..47 are derived by LoadPaletteTable.
    ByteTable<kPaletteGroupCount, 4> PaletteTable;
    NesColourTable NesColours;
    // The folder of the file last chosen in a file dialog, for this run only:
    // where the next one starts while no image is open.
    std::filesystem::path LastFolderUsed;

    FolderCheck CheckFolders() const { return Files.CheckFolders(); }
    void ReadSettings();
    void WriteSettings() const;
    // Writes the settings only when they differ from `before`: each write
    // syncs the file and its folder to disk.
    void WriteSettingsIfChanged(const SettingsRecord& before) const;
    void ReadGameDataDescription();
    void LoadNesPalette();

    // Replaces RomImage with the file's bytes; on failure ("Cannot open file")
    // RomImage is unchanged.
    void LoadRomFile(const std::filesystem::path& path);
    // Replaces the file with RomImage in one step; on failure ("Cannot create
    // file" and the system's reason) the file on disk is as it was. When the
    // open image's own file may not be written (permissions, a read-only
    // file system), kSaveRomAsHint follows as a last line.
    void SaveRomFile(const std::filesystem::path& path) const;
    // An image read with the description it is to be shown through, before
    // anything of the open image is replaced.
    struct RomToOpen {
        RomBytes Image;
        GameDataDescription Description;
        std::filesystem::path Path;  // whole
    };
    // Reads the file and the selected description; nothing changes here, so
    // that what was read can be judged (and the user asked) first.
    RomToOpen ReadRom(const std::filesystem::path& path) const;
    // The one way to open a ROM image, all or nothing: the file, the
    // selected description, then the working tables. When reading the file or
    // the description fails, the error propagates and nothing has changed:
    // the image that was open stays open. Returns DescriptionMisfits().
    std::vector<std::string> OpenRom(const std::filesystem::path& path);
    // The same with what ReadRom gave.
    std::vector<std::string> OpenRom(RomToOpen rom);
    // Whether an image is open; an image of 0 bytes is open too.
    bool RomOpen() const { return romPath_.has_value(); }
    // The whole path of the open image, the file Save ROM writes.
    const std::filesystem::path& RomPath() const;
    void CloseRom();
    // After the image has been written to `path` (Save ROM As): from now on
    // it is the file the image belongs to.
    void RomSavedAs(const std::filesystem::path& path);

    void LoadTsaTable();
    void StoreTsaTable() { StoreTsaTableInto(RomImage); }
    // The same bytes into another image (a copy to compare, say).
    void StoreTsaTableInto(RomBytes& image) const;
    void LoadBlockPaletteAttributes();
    void StoreBlockPaletteAttributes();
    void LoadPaletteTable();
    void StorePaletteTable();
    void LoadWorkingTables();

    // What of the description does not fit the open ROM image, one sentence
    // per entry; empty when everything fits.
    std::vector<std::string> DescriptionMisfits() const;

private:
    std::optional<std::filesystem::path> romPath_;
};

}  // namespace korvex
