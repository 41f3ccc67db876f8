// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/GameDataDescription.h"
#include "model/NesColourTable.h"
#include "model/ProgramFiles.h"
#include "model/RomBytes.h"
#include "model/RomModel.h"
#include "model/Settings.h"

namespace korvex {

// The game data the editor works on: settings, the game data description,
// the open ROM image (the one copy of its data, read and written in place),
// and the NES colours. The application owns one; windows and dialogs receive
// it by reference, and every test builds its own.
inline constexpr std::string_view kSaveRomAsHint =
    "Use Save ROM As to save the image to another file.";

class BoulderDashData {
public:
    // Everything in the program folder, settings included.
    explicit BoulderDashData(std::filesystem::path programFolder);
    explicit BoulderDashData(ProgramFiles files);
    // A copy holds the same data and an image of its own, which nothing
    // listens to.
    BoulderDashData(const BoulderDashData& other);
    BoulderDashData& operator=(const BoulderDashData&) = delete;

    ProgramFiles Files;
    SettingsRecord Settings;
    GameDataDescription Description;
    // The open image, read through Description; empty while no ROM image is
    // open (and for an open image of 0 bytes).
    RomModel RomImage{Description};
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
    // The one way to open a ROM image, all or nothing: the file, then the
    // selected description. When reading the file or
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

    // The settings in memory applied to the open image: the description and
    // the NES colours read again, and everything drawn from them drawn anew.
    void ApplySettings();

    // What of the description does not fit the open ROM image, one sentence
    // per entry; empty when everything fits.
    std::vector<std::string> DescriptionMisfits() const;

private:
    std::optional<std::filesystem::path> romPath_;
};

}  // namespace korvex
