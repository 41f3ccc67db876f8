// SPDX-License-Identifier: GPL-3.0-or-later
// Level exchange files of any content, classified and read into a level of
// the demo image, then written out again.
#include "demo/DemoRom.h"
#include "exchange/LevelFile.h"
#include "fuzz/FuzzInput.h"
#include "model/BoulderDashData.h"
#include "model/IniFile.h"

namespace {

const korvex::BoulderDashData& DemoGame() {
    static const korvex::BoulderDashData game = [] {
        korvex::BoulderDashData made(".");
        korvex::ReadGameDataDescription(korvex::IniFile::Parse(korvex::demo::MakeDemoDescription()),
                                        made.Description);
        made.RomImage.Replace(korvex::RomBytes(korvex::demo::MakeDemoRom()));
        return made;
    }();
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvex::fuzz::FuzzInput input(data, size);
    const int level = input.Byte() % korvex::kLevelCount;
    const std::span<const std::uint8_t> file = input.Rest();
    korvex::BoulderDashData game = DemoGame();
    // A file that classifies as no revision (0) is never read or written; only the revisions the
    // classifier recognises go on.
    const int revision = korvex::LevelFileRevision(korvex::ClassifyLevelFile(file));
    if (revision == 0) {
        return 0;
    }
    korvex::ReadLevelFile(game, file, revision, level);
    const std::vector<std::uint8_t> written = korvex::WriteLevelFile(game, level);
    // Whatever revision was read, the file written back has the revision 3 size, and reading never
    // changes the ROM image's size.
    if (written.size() != korvex::kLevelFileRevision3Size ||
        game.RomImage.Size() != DemoGame().RomImage.Size()) {
        __builtin_trap();
    }
    return 0;
}
