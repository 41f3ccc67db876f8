#pragma once

#include <filesystem>
#include <string_view>

namespace korvex {

inline constexpr std::string_view kMissingDataFolderMessage =
    "The data directory does not exist. Korvex cannot run without it.";
inline constexpr std::string_view kMissingPaletteFolderMessage =
    "The palette directory does not exist. Korvex cannot run without it.";

enum class FolderCheck { Ok, DataFolderMissing, PaletteFolderMissing };

// The files the program keeps beside its executable: the folders Data and
// Palettes with their catalogues, and options.ini. Every name is matched
// without regard to letter case, so "data/LIST.DAT" serves as "Data/list.dat".
class ProgramFiles {
public:
    explicit ProgramFiles(std::filesystem::path programFolder);

    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    std::filesystem::path DataFolder() const;
    std::filesystem::path PalettesFolder() const;
    std::filesystem::path OptionsFile() const;
    std::filesystem::path DataCatalogue() const;
    std::filesystem::path PaletteCatalogue() const;

    // The path of a file named by a catalogue entry.
    std::filesystem::path DataFile(std::string_view fileName) const;
    std::filesystem::path PaletteFile(std::string_view fileName) const;

    // Data first, then Palettes: the first missing folder is the one reported.
    FolderCheck CheckFolders() const;
    bool OptionsFileExists() const;

private:
    std::filesystem::path programFolder_;
};

}  // namespace korvex
