#include "model/Settings.h"

#include "model/Catalogue.h"
#include "model/IniFile.h"
#include "model/ProgramFiles.h"

namespace korvex {

namespace {
constexpr const char* kOptions = "Options";
constexpr const char* kGeneral = "General";
}  // namespace

std::filesystem::path PaletteFilePathFor(const ProgramFiles& files, long long index) {
    return files.PaletteFile(Catalogue::Load(files.PaletteCatalogue()).Entry(index).FileName);
}

std::filesystem::path DataFilePathFor(const ProgramFiles& files, long long index) {
    return files.DataFile(Catalogue::Load(files.DataCatalogue()).Entry(index).FileName);
}

void ReadSettings(const ProgramFiles& files, SettingsRecord& settings) {
    const IniFile ini = IniFile::Load(files.OptionsFile());

    settings.PaletteFile = ini.ReadInteger(kOptions, "PaletteFile", 0);
    settings.PaletteFilePath = PaletteFilePathFor(files, settings.PaletteFile);

    settings.TimeFrameAnimation = ini.ReadInteger(kOptions, "TimeFrameAnimation", 100);

    settings.DataFile = ini.ReadInteger(kOptions, "DataFile", 0);
    settings.DataFilePath = DataFilePathFor(files, settings.DataFile);

    settings.EnableAni = ini.ReadBool(kOptions, "EnableAni", false);
    settings.GridlineColour = ini.ReadInteger(kOptions, "GridlineColour", 4);
    settings.EnableGridlines = ini.ReadBool(kOptions, "EnableGridlines", true);
    settings.LastROMLoaded = ini.ReadString(kGeneral, "LastROMLoaded", "");
}

void WriteSettings(const ProgramFiles& files, const SettingsRecord& settings) {
    const std::filesystem::path path = files.OptionsFile();
    IniFile ini = IniFile::Load(path);
    ini.WriteInteger(kOptions, "PaletteFile", settings.PaletteFile);
    ini.WriteInteger(kOptions, "DataFile", settings.DataFile);
    ini.WriteInteger(kOptions, "GridlineColour", settings.GridlineColour);
    ini.WriteInteger(kOptions, "TimeFrameAnimation", settings.TimeFrameAnimation);
    ini.WriteBool(kOptions, "EnableGridlines", settings.EnableGridlines);
    ini.WriteBool(kOptions, "EnableAni", settings.EnableAni);
    ini.WriteString(kGeneral, "LastROMLoaded", settings.LastROMLoaded);
    ini.Save(path);
}

}  // namespace korvex
