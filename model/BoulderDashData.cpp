// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/BoulderDashData.h"

#include <cerrno>

#include "model/DescriptionCheck.h"
#include "model/FileAccess.h"
#include "model/KorvexError.h"

namespace korvex {

namespace {

// The path made absolute, so that it means the same file whatever the
// current folder becomes; as given when that cannot be done.
std::filesystem::path WholePath(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(path, ec);
    return ec ? path : whole;
}

}  // namespace

BoulderDashData::BoulderDashData(std::filesystem::path programFolder)
    : Files(std::move(programFolder)) {}

BoulderDashData::BoulderDashData(ProgramFiles files) : Files(std::move(files)) {}

BoulderDashData::BoulderDashData(const BoulderDashData& other)
    : Files(other.Files),
      Settings(other.Settings),
      Description(other.Description),
      RomImage(Description, other.RomImage),
      NesColours(other.NesColours),
      LastFolderUsed(other.LastFolderUsed),
      romPath_(other.romPath_) {}

void BoulderDashData::ReadSettings() {
    korvex::ReadSettings(Files, Settings);
}

void BoulderDashData::WriteSettings() const {
    korvex::WriteSettings(Files, Settings);
}

void BoulderDashData::WriteSettingsIfChanged(const SettingsRecord& before) const {
    if (Settings != before) {
        WriteSettings();
    }
}

void BoulderDashData::ReadGameDataDescription() {
    korvex::ReadGameDataDescription(Settings.DataFilePath, Description);
}

void BoulderDashData::LoadNesPalette() {
    korvex::LoadNesPalette(Settings.PaletteFilePath, NesColours);
}

void BoulderDashData::LoadRomFile(const std::filesystem::path& path) {
    RomImage.Replace(RomBytes(ReadWholeFile(path, kRomImageLimit)));
}

void BoulderDashData::SaveRomFile(const std::filesystem::path& path) const {
    try {
        ReplaceFileContents(path, RomImage.Bytes());
    } catch (const KorvexError& error) {
        // The image's own file refused: the way out is another file.
        const int why = error.SystemError();
        if (RomOpen() && path == *romPath_ && (why == EACCES || why == EPERM || why == EROFS)) {
            throw KorvexError(std::string(error.what()) + "\n" + std::string(kSaveRomAsHint), why);
        }
        throw;
    }
}

void BoulderDashData::ApplySettings() {
    ReadGameDataDescription();
    LoadNesPalette();
    RomImage.ShowAnew();
}

std::vector<std::string> BoulderDashData::DescriptionMisfits() const {
    return korvex::DescriptionMisfits(Description, RomImage.Size());
}

BoulderDashData::RomToOpen BoulderDashData::ReadRom(const std::filesystem::path& path) const {
    RomToOpen rom{RomBytes(ReadWholeFile(path, kRomImageLimit)), Description, WholePath(path)};
    korvex::ReadGameDataDescription(Settings.DataFilePath, rom.Description);
    return rom;
}

std::vector<std::string> BoulderDashData::OpenRom(const std::filesystem::path& path) {
    // Everything that can fail comes before anything changes.
    return OpenRom(ReadRom(path));
}

std::vector<std::string> BoulderDashData::OpenRom(RomToOpen rom) {
    Description = std::move(rom.Description);
    romPath_ = std::move(rom.Path);
    RomImage.Replace(std::move(rom.Image));
    return DescriptionMisfits();
}

const std::filesystem::path& BoulderDashData::RomPath() const {
    static const std::filesystem::path none;
    return romPath_ ? *romPath_ : none;
}

void BoulderDashData::RomSavedAs(const std::filesystem::path& path) {
    romPath_ = WholePath(path);
}

void BoulderDashData::CloseRom() {
    romPath_.reset();
    RomImage.Clear();
}

}  // namespace korvex
