// SPDX-License-Identifier: GPL-3.0-or-later
// A description and a ROM image, both the user's: opened as the editor
// opens them, then every picture the core draws of them, and the editing
// that reads and writes the image.
#include <algorithm>

#include "editor/LevelPictures.h"
#include "editor/ScrollPreview.h"
#include "fuzz/FuzzInput.h"
#include "graphics/ColourChooserPicture.h"
#include "graphics/TileScreen.h"
#include "model/BoulderDashData.h"
#include "model/DescriptionCheck.h"
#include "model/IniFile.h"
#include "model/Passwords.h"
#include "model/ScrollData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using korvex::fuzz::FuzzInput;
    FuzzInput input(data, size);
    const int level = input.Byte() % korvex::kLevelCount;
    const std::uint8_t picked = input.Byte();
    const std::string_view description = FuzzInput::Text(input.Part());
    const std::span<const std::uint8_t> image = input.Rest();

    korvex::BoulderDashData game(".");
    korvex::ReadGameDataDescription(korvex::IniFile::Parse(description), game.Description);
    game.RomImage.Replace(korvex::RomBytes(std::vector<std::uint8_t>(image.begin(), image.end())));
    (void)game.DescriptionMisfits();
    korvex::RomModel& rom = game.RomImage;
    rom.SetCurrentLevel(level);

    korvex::LevelPictures pictures(game);
    pictures.BuildBlockGraphics();
    pictures.RenderLevel(picked % 25, picked % 8, (picked & 1) != 0);
    pictures.RenderTilePicker(picked & 0x0F);
    (void)pictures.RenderCells(picked % 25, picked % 8, (picked & 1) != 0,
                               korvex::CellRect::Spanning(picked % 22, picked % 40, 21, 39));
    // One of the larger pictures an input: each is drawn often enough, and
    // every input runs quickly.
    korvex::TitleLogo logo = korvex::TitleLogo::Load(game);
    korvex::WorldMap map = korvex::WorldMap::Load(game);
    switch (picked % 4) {
        case 0:
            (void)pictures.RenderWholeLevel(picked & 3, true);
            break;
        case 1:
            (void)korvex::DrawScrollPreview(rom.Cells(level),
                                            korvex::MakePreviewBlocks(game, level),
                                            korvex::Bitmap32(256, 240), {picked, picked},
                                            korvex::Bitmap32(256, 240), {-picked, 1000});
            break;
        case 2:
            logo.StepPalette(picked % 12, picked % 24);
            (void)korvex::DrawTitleLogo(game, logo, true);
            map.SetTile(picked % 33, picked % 34, picked);
            (void)korvex::DrawWorldMap(game, map, true);
            break;
        default:
            (void)korvex::DrawPatternTable(game, game.Description.TitleLogoPat,
                                           game.Description.TitleLogoPal, 8 * (picked % 17), 8);
            (void)korvex::ComposeTsaTiles(korvex::DrawTsaTileStrip(game), picked % 16, picked % 8);
            break;
    }
    for (int slot = 0; slot < korvex::kPaletteSlotCount; ++slot) {
        const int group = game.Description.WorldPaletteTable.Get(rom.TileSet(), slot);
        (void)korvex::DrawSwatch(game.NesColours, rom.PaletteGroup(group)[picked & 3]);
    }
    (void)korvex::ScrollData::Load(game, level);
    (void)korvex::LoadPassword(game, picked % korvex::kPasswordCount);

    // Editing writes only where the description points, inside the image,
    // and a step undone puts back every byte.
    rom.BeginStep();
    rom.SetCell(level, picked % 22, picked % 40, picked);
    rom.SetStart(level,
                 {static_cast<std::uint8_t>(picked % 41), static_cast<std::uint8_t>(picked)});
    rom.SetTsaTile(picked % 45, picked % 5, picked);
    rom.SetPaletteColour(picked % 49, picked % 5, picked);
    rom.SetBlockPaletteAttribute(picked % 17, picked);
    logo.Store(game);
    map.Store(game);
    const korvex::ByteChanges step = rom.EndStep();
    rom.Apply(step, korvex::ByteChanges::Direction::Undo);
    if (rom.Size() != image.size() ||
        !std::equal(image.begin(), image.end(), rom.Bytes().begin())) {
        __builtin_trap();  // nothing may grow or shrink the image, or stay changed
    }
    return 0;
}
