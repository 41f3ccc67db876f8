// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>

#include "model/BoulderDashData.h"
#include "model/KorvexError.h"
#include "support/Errors.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

namespace korvex {
namespace {

using testing::ErrorOf;
using testing::FolderContents;

namespace fs = std::filesystem;

std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed = 1) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
    }
    return bytes;
}

TEST(RomImageTest, OpenAndSaveWithoutEditIsByteForByteIdentical) {
    testing::TempFolder folder;
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{65552},
          std::size_t{65552 + 512}, std::size_t{300000}}) {
        const fs::path file = folder.Write("rom.nes", Pattern(size, static_cast<unsigned>(size)));
        BoulderDashData data(folder.path());
        data.LoadRomFile(file);
        ASSERT_EQ(data.RomImage.Size(), size);
        data.SaveRomFile(file);
        EXPECT_EQ(testing::ReadBytes(file), Pattern(size, static_cast<unsigned>(size))) << size;
        EXPECT_EQ(FolderContents(folder.path()), std::vector<std::string>{"rom.nes"});
    }
}

TEST(RomImageTest, AFileThatCannotBeReadLeavesTheImageAsItWas) {
    testing::TempFolder folder;
    BoulderDashData data(folder.path());
    data.LoadRomFile(folder.Write("a.nes", Pattern(40)));
    const fs::path missing = folder / "missing.nes";
    const fs::path directory = folder.MakeFolder("a folder.nes");
    const std::pair<fs::path, std::string> cases[] = {
        {missing, testing::WithReason("Cannot open file " + missing.string(), ENOENT)},
        {directory, "Cannot open file " + directory.string() + ": not a regular file"},
    };
    for (const auto& [bad, message] : cases) {
        EXPECT_EQ(ErrorOf([&] { data.LoadRomFile(bad); }), message);
        EXPECT_EQ(data.RomImage.Bytes(), Pattern(40));
    }
}

TEST(RomImageTest, SavingKeepsPermissionsAndFollowsSymbolicLinks) {
    testing::TempFolder folder;
    const fs::path file = folder.Write("real.nes", Pattern(100));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.nes", folder / "link.nes");

    BoulderDashData data(folder.path());
    data.LoadRomFile(folder / "link.nes");
    data.RomImage.Write(5, 0xEE);
    data.SaveRomFile(folder / "link.nes");

    EXPECT_TRUE(fs::is_symlink(folder / "link.nes"));
    EXPECT_EQ(testing::ReadBytes(file)[5], 0xEE);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A write that fails halfway, even for root: the file size limit of the
// process stops the temporary file short.
TEST(RomImageTest, AWriteThatFailsHalfwayLeavesTheOriginalUntouched) {
    testing::TempFolder folder;
    const fs::path file = folder.Write("rom.nes", Pattern(65552, 1));
    BoulderDashData data(folder.path());
    data.LoadRomFile(file);
    data.RomImage.Write(40000, 0x00);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{30000, 30000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error = ErrorOf([&] { data.SaveRomFile(file); });
        _exit(error == testing::WithReason("Cannot create file " + file.string(), EFBIG) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must report \"Cannot create file\"";
    EXPECT_EQ(testing::ReadBytes(file), Pattern(65552, 1));
    EXPECT_EQ(FolderContents(folder.path()), std::vector<std::string>{"rom.nes"});
}

TEST(RomImageTest, ASaveIntoAMissingFolderOrOverAFolderFails) {
    testing::TempFolder folder;
    BoulderDashData data(folder.path());
    data.LoadRomFile(folder.Write("rom.nes", Pattern(10)));
    const std::pair<fs::path, int> cases[] = {{folder / "nowhere" / "rom.nes", ENOENT},
                                              {folder.MakeFolder("dir.nes"), EISDIR}};
    for (const auto& [bad, reason] : cases) {
        EXPECT_EQ(ErrorOf([&] { data.SaveRomFile(bad); }),
                  testing::WithReason("Cannot create file " + bad.string(), reason));
    }
    EXPECT_TRUE(fs::is_directory(folder / "dir.nes"));
}

// Saving over the open image's own file when it may not be written points
// to Save ROM As; a refused Save ROM As target is only named. Root writes
// anything, so the saves run as another user.
TEST(RomImageTest, ARefusedSaveOfTheImagesOwnFileSuggestsSaveRomAs) {
    testing::TempFolder folder;
    testing::LetOthersIn(folder.path());
    const fs::path own = folder.Write("rom.nes", Pattern(100));
    const fs::path other = folder.Write("other.nes", Pattern(50));
    BoulderDashData data(folder.path());
    data.OpenRom(own);
    for (const fs::path& file : {own, other}) {
        fs::permissions(file, fs::perms(0444));
    }
    const struct {
        fs::path target;
        std::string message;
    } cases[] = {
        {own, testing::WithReason("Cannot create file " + own.string(), EACCES) + "\n" +
                  std::string(kSaveRomAsHint)},
        {other, testing::WithReason("Cannot create file " + other.string(), EACCES)},
    };
    for (const auto& c : cases) {
        const std::optional<int> outcome = testing::RunAsOtherUser(
            [&] { return ErrorOf([&] { data.SaveRomFile(c.target); }) == c.message ? 0 : 1; });
        if (!outcome) {
            GTEST_SKIP() << "cannot run as a user other than root here";
        }
        EXPECT_EQ(*outcome, 0) << c.target;
    }
    EXPECT_EQ(testing::ReadBytes(own), Pattern(100));
}

TEST(RomImageTest, ChecksEveryAccessAgainstBothEnds) {
    RomBytes rom(Pattern(16));
    EXPECT_EQ(rom.Read(15), Pattern(16)[15]);
    for (const long long outside : {-1LL, 16LL, 1LL << 40, -(1LL << 40)}) {
        EXPECT_EQ(rom.Read(outside), 0) << outside;
        rom.Write(outside, 0x99);
    }
    EXPECT_EQ(rom.Bytes(), Pattern(16)) << "writes outside the image are skipped";

    std::array<std::uint8_t, 4> out{};
    rom.ReadBlock(14, out);
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{Pattern(16)[14], Pattern(16)[15], 0, 0}));
    rom.WriteBlock(-2, std::array<std::uint8_t, 4>{1, 2, 3, 4});
    EXPECT_EQ(rom.Read(0), 3);
    EXPECT_EQ(rom.Read(1), 4);
    EXPECT_EQ(rom.Size(), 16u);

    EXPECT_EQ(rom.View(0, 16).size(), 16u);
    EXPECT_TRUE(rom.View(1, 16).empty());
    EXPECT_TRUE(rom.View(-1, 2).empty());
    EXPECT_TRUE(rom.View(8, -1).empty());
}

// A small image with the three tables where a description puts them.
class ImageTablesTest : public ::testing::Test {
protected:
    ImageTablesTest() : data(folder.path()) {
        data.Description.TSAData = 0x100;
        data.Description.PalData = 0x200;
        data.Description.BlockPalAtt = 0x300;
        data.RomImage.Replace(RomBytes(Pattern(0x400, 3)));
    }
    testing::TempFolder folder;
    BoulderDashData data;
};

TEST_F(ImageTablesTest, TheTablesAreReadFromTheImageInPlace) {
    const RomModel& rom = data.RomImage;
    for (int e = 0; e < 44; ++e) {
        for (int q = 0; q < 4; ++q) {
            ASSERT_EQ(rom.TsaTile(e, q), rom.Read(0x100 + 4 * e + q));
        }
    }
    for (int g = 0; g < 28; ++g) {
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(rom.PaletteGroup(g)[static_cast<std::size_t>(k)],
                      rom.Read(0x200 + 4 * g + k));
        }
    }
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(rom.BlockPaletteAttribute(i), rom.Read(0x300 + i));
    }
}

TEST_F(ImageTablesTest, GroupsAbove27AreCopiesOfTheSpriteGroupsWithTheirOwnColourZero) {
    const std::uint8_t group26[4] = {0x0F, 0x16, 0x27, 0x30};
    data.RomImage.WriteBlock(0x200 + 4 * 26, group26);
    const RomModel& rom = data.RomImage;

    const std::pair<int, std::uint8_t> copies[] = {
        {30, 0x0C}, {34, 0x08}, {38, 0x02}, {42, 0x08}, {46, 0x07}};
    for (const auto& [group, background] : copies) {
        EXPECT_EQ(rom.PaletteGroup(group),
                  (std::array<std::uint8_t, 4>{background, 0x16, 0x27, 0x30}))
            << "group " << group;
    }
    for (int group = 28; group < 48; ++group) {
        const int source = 24 + (group - 28) % 4;
        for (std::size_t k = 1; k < 4; ++k) {
            EXPECT_EQ(rom.PaletteGroup(group)[k], rom.PaletteGroup(source)[k]);
        }
    }
}

TEST_F(ImageTablesTest, WritesChangeExactlyTheTablesBytes) {
    const std::vector<std::uint8_t> before = data.RomImage.Bytes();
    RomModel& rom = data.RomImage;
    rom.SetTsaTile(43, 3, 0xA1);
    rom.SetBlockPaletteAttribute(15, 0x07);
    rom.SetPaletteColour(27, 3, 0x2A);
    // Colour 0 of a copy of the sprite groups is the game's own: not stored.
    EXPECT_FALSE(rom.PaletteColourStored(47, 0));
    rom.SetPaletteColour(47, 0, 0x3F);

    std::vector<std::uint8_t> expected = before;
    expected[0x100 + 4 * 43 + 3] = 0xA1;
    expected[0x300 + 15] = 0x07;
    expected[0x200 + 4 * 27 + 3] = 0x2A;
    EXPECT_EQ(rom.Bytes(), expected);

    // The other colours of a copy are its sprite group's: all five copies
    // and the group itself show the change, which the image keeps.
    rom.SetPaletteColour(45, 2, 0x11);
    expected[0x200 + 4 * 25 + 2] = 0x11;
    EXPECT_EQ(rom.Bytes(), expected);
    for (const int group : {25, 29, 33, 37, 41, 45}) {
        EXPECT_EQ(rom.PaletteGroup(group)[2], 0x11) << group;
    }
}

TEST_F(ImageTablesTest, TablesOutsideTheImageReadAsZeroAndAreNeverWritten) {
    data.RomImage.Replace(RomBytes(Pattern(0x140, 4)));  // TSA table cut short, the others beyond
    RomModel& rom = data.RomImage;
    EXPECT_EQ(rom.TsaTile(15, 3), rom.Read(0x13F));
    EXPECT_EQ(rom.TsaTile(16, 0), 0);
    EXPECT_EQ(rom.TsaTile(44, 0), 0) << "an entry beyond the table is not read";
    EXPECT_EQ(rom.BlockPaletteAttribute(0), 0);
    EXPECT_EQ(rom.PaletteGroup(24), (std::array<std::uint8_t, 4>{}));
    EXPECT_EQ(rom.PaletteGroup(28), (std::array<std::uint8_t, 4>{0x0C, 0, 0, 0}));
    EXPECT_EQ(rom.PaletteGroup(48), (std::array<std::uint8_t, 4>{}));

    for (int e = 0; e < 48; ++e) {
        for (int q = 0; q < 5; ++q) {
            rom.SetTsaTile(e, q, 0x55);
        }
    }
    rom.SetPaletteColour(0, 0, 0x55);
    rom.SetBlockPaletteAttribute(0, 0x55);
    EXPECT_EQ(rom.Size(), 0x140u);
    EXPECT_EQ(rom.Read(0x13F), 0x55);
    EXPECT_EQ(rom.Read(0xFF), Pattern(0x140, 4)[0xFF]) << "nothing before the table";
}

TEST(ByteTableTest, IndicesOutsideTheTableAreNeverUsed) {
    ByteTable<6, 8> table;
    table.Fill(7);
    table.Set(6, 0, 1);
    table.Set(0, 8, 1);
    table.Set(-1, 0, 1);
    EXPECT_EQ(table.Get(5, 7), 7);
    EXPECT_EQ(table.Get(6, 0), 0);
    EXPECT_EQ(table.Get(0, 8), 0);
    EXPECT_EQ(table.Get(200, -3), 0);
    EXPECT_EQ(table.GetRow(9), (ByteTable<6, 8>::Row{}));
    ByteTable<6, 8> filled;
    filled.Fill(7);
    EXPECT_EQ(table, filled);
}

}  // namespace
}  // namespace korvex
