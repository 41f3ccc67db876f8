// The text readers: INI files (settings, descriptions) and catalogues, and
// the decoding of names.
#include "fuzz/FuzzInput.h"
#include "model/Catalogue.h"
#include "model/GameDataDescription.h"
#include "model/IniFile.h"
#include "model/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using korvex::fuzz::FuzzInput;
    const std::string_view text = FuzzInput::Text({data, size});
    korvex::IniFile ini = korvex::IniFile::Parse(text);
    korvex::GameDataDescription description;
    korvex::ReadGameDataDescription(ini, description);
    (void)ini.ReadBool("Options", "EnableAni", false);
    ini.WriteString("General", "LastROMLoaded", text.substr(0, 16));
    ini.RemoveKey("Options", "PaletteFile");
    const korvex::IniFile again = korvex::IniFile::Parse(ini.Text());
    (void)again.Text();

    const korvex::Catalogue catalogue = korvex::Catalogue::Parse(text);
    for (const korvex::CatalogueEntry& entry : catalogue.Entries()) {
        (void)korvex::IsValidUtf8(entry.Description);
    }
    (void)korvex::DecodeText(text);
    return 0;
}
