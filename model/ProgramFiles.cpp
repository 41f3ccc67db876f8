#include "model/ProgramFiles.h"

#include "model/FileAccess.h"

namespace fs = std::filesystem;

namespace korvex {

ProgramFiles::ProgramFiles(fs::path programFolder) : programFolder_(std::move(programFolder)) {}

fs::path ProgramFiles::DataFolder() const {
    return FindIgnoringCase(programFolder_, "Data");
}

fs::path ProgramFiles::PalettesFolder() const {
    return FindIgnoringCase(programFolder_, "Palettes");
}

fs::path ProgramFiles::OptionsFile() const {
    return FindIgnoringCase(programFolder_, "options.ini");
}

fs::path ProgramFiles::DataCatalogue() const {
    return FindIgnoringCase(DataFolder(), "list.dat");
}

fs::path ProgramFiles::PaletteCatalogue() const {
    return FindIgnoringCase(PalettesFolder(), "pal.dat");
}

fs::path ProgramFiles::DataFile(std::string_view fileName) const {
    return FindIgnoringCase(DataFolder(), fileName);
}

fs::path ProgramFiles::PaletteFile(std::string_view fileName) const {
    return FindIgnoringCase(PalettesFolder(), fileName);
}

FolderCheck ProgramFiles::CheckFolders() const {
    std::error_code ec;
    if (!fs::is_directory(DataFolder(), ec)) {
        return FolderCheck::DataFolderMissing;
    }
    if (!fs::is_directory(PalettesFolder(), ec)) {
        return FolderCheck::PaletteFolderMissing;
    }
    return FolderCheck::Ok;
}

bool ProgramFiles::OptionsFileExists() const {
    std::error_code ec;
    return fs::is_regular_file(OptionsFile(), ec);
}

}  // namespace korvex
