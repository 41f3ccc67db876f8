// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RomSession.h"

#include "model/FileAccess.h"
#include "model/Settings.h"

namespace fs = std::filesystem;

namespace korvex::cli {

RomSession::RomSession(ProgramFiles files, std::optional<fs::path> dataFile,
                       std::optional<fs::path> paletteFile)
    : data_(std::move(files)),
      dataFile_(std::move(dataFile)),
      paletteFile_(std::move(paletteFile)) {}

void RomSession::ChooseFiles(const bool drawsPictures) {
    // The stored choices, and only the catalogues a command needs: none for
    // a file the command line names, and no palette catalogue for a command
    // that draws nothing (a damaged one need not stop it). The palette comes
    // first, as the editor reads them.
    SettingsRecord& settings = data_.Settings;
    settings = ReadStoredSettings(data_.Files);
    if (drawsPictures) {
        settings.PaletteFilePath =
            paletteFile_ ? *paletteFile_ : PaletteFilePathFor(data_.Files, settings.PaletteFile);
    }
    settings.DataFilePath =
        dataFile_ ? *dataFile_ : DataFilePathFor(data_.Files, settings.DataFile);
}

std::vector<std::string> RomSession::Open(const fs::path& rom, const bool drawsPictures) {
    ChooseFiles(drawsPictures);
    // The editor reads a missing description as empty; a name typed on the
    // command line that names no file is a mistake, not an empty description.
    if (dataFile_) {
        RequireRegularFile(*dataFile_);
    }
    std::vector<std::string> misfits = data_.OpenRom(rom);
    if (drawsPictures) {
        data_.LoadNesPalette();
    }
    return misfits;
}

}  // namespace korvex::cli
