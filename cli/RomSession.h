// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/BoulderDashData.h"

namespace korvex::cli {

// The game data a command works on, chosen as the editor chooses it: the
// description and palette that options.ini selects from the catalogues (the
// first entries without options.ini), unless --data or --palette names a
// file, in which case that catalogue is not consulted; nor is the palette
// catalogue for a command that draws nothing.
class RomSession {
public:
    RomSession(ProgramFiles files, std::optional<std::filesystem::path> dataFile,
               std::optional<std::filesystem::path> paletteFile);

    // Opens `rom` as the editor does: the image, the description, the working
    // tables and, when the command draws, the NES palette. Throws KorvexError
    // "Cannot open file <path>" for any of these files that cannot be read. A
    // description named by --data must exist (a mistyped name must not pass
    // for an empty description); one the settings select is read as the
    // editor reads it, a missing file or a folder as empty. Gives the
    // entries of the description that do not fit the image.
    std::vector<std::string> Open(const std::filesystem::path& rom, bool drawsPictures);

    BoulderDashData& Data() { return data_; }
    const BoulderDashData& Data() const { return data_; }

private:
    void ChooseFiles(bool drawsPictures);

    BoulderDashData data_;
    std::optional<std::filesystem::path> dataFile_;
    std::optional<std::filesystem::path> paletteFile_;
};

}  // namespace korvex::cli
