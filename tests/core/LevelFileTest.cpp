// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/LevelFile.h"

#include <gtest/gtest.h>

#include "model/BoulderDashData.h"
#include "model/KorvexError.h"

namespace korvex {
namespace {

// Text bytes padded with 'A' (0x41) up to size; a size below the text length leaves the text
// whole, and the default 0 means no padding.
std::vector<std::uint8_t> Bytes(std::string_view text, std::size_t size = 0) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.resize(std::max(size, bytes.size()), 0x41);
    return bytes;
}

TEST(LevelFileTest, ClassifiesByLengthFirstThenByTheMagic) {
    // Length decides first: 454 bytes is revision 2 and 445 revision 1 whatever they hold; at 5,
    // 458 or 2000 bytes "KDFR3" is revision 3, while "KDF", "KDFR4" and "KXFR3" are bad headers
    // and an empty file, "XDFR3" or a lone lower-case 'k' is not recognised.
    const std::pair<std::vector<std::uint8_t>, LevelFileKind> cases[] = {
        {Bytes("KDFR3", 454), LevelFileKind::Revision2},
        {Bytes("", 454), LevelFileKind::Revision2},
        {Bytes("KDFR3", 445), LevelFileKind::Revision1},
        {Bytes(""), LevelFileKind::NotRecognised},
        {Bytes("XDFR3", 458), LevelFileKind::NotRecognised},
        {Bytes("k"), LevelFileKind::NotRecognised},
        {Bytes("KDF"), LevelFileKind::BadHeader},
        {Bytes("KDFR4", 458), LevelFileKind::BadHeader},
        {Bytes("KXFR3", 458), LevelFileKind::BadHeader},
        {Bytes("KDFR3"), LevelFileKind::Revision3},
        {Bytes("KDFR3", 458), LevelFileKind::Revision3},
        {Bytes("KDFR3", 2000), LevelFileKind::Revision3},
    };
    for (const auto& [file, kind] : cases) {
        EXPECT_EQ(ClassifyLevelFile(file), kind) << file.size() << " bytes";
    }
}

TEST(LevelFileTest, RevisionOfEachKindIsZeroForNoLevelFile) {
    const std::pair<LevelFileKind, int> cases[] = {
        {LevelFileKind::Revision1, 1},     {LevelFileKind::Revision2, 2},
        {LevelFileKind::Revision3, 3},     {LevelFileKind::BadHeader, 0},
        {LevelFileKind::NotRecognised, 0},
    };
    for (const auto& [kind, revision] : cases) {
        // BadHeader and NotRecognised both map to 0, the same value as no level file.
        EXPECT_EQ(LevelFileRevision(kind), revision) << static_cast<int>(kind);
    }
}

// An image where every level's 453 bytes lie apart and hold distinct values.
class LevelFileRomTest : public ::testing::Test {
protected:
    LevelFileRomTest() : data("/nonexistent") {
        // 24 levels of 600 bytes each: 14400 bytes, the image size named in the refusal messages
        // below.
        std::vector<std::uint8_t> bytes(24 * 600);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // i * 7 with a step added every 251 bytes gives varied values across the image, so a
            // byte copied from the wrong place is likely to show.
            bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        }
        data.RomImage.Replace(RomBytes(bytes));
        for (int n = 0; n < 24; ++n) {
            const int base = 600 * n;
            data.Description.LevelTable[n] = {"L",      0,        base + 100, base + 1,
                                              base + 3, base + 2, base + 0,   base + 10};
        }
    }
    // The 453 bytes of level n in table order.
    std::vector<std::uint8_t> Level(int n) const {
        // Four single bytes, then 9 scroll bytes and 440 grid bytes: 4 + 9 + 440 = 453, the order
        // the file stores them in.
        const LevelTypeStr& l = data.Description.LevelTable[n];
        std::vector<std::uint8_t> bytes = {
            data.RomImage.Read(l.LevelCrystalOffset), data.RomImage.Read(l.LevelTimeOffset),
            data.RomImage.Read(l.LevelStartXOffset), data.RomImage.Read(l.LevelStartYOffset)};
        for (int i = 0; i < 9; ++i) {
            bytes.push_back(data.RomImage.Read(l.LevelScrollDataOffset + i));
        }
        for (int i = 0; i < 440; ++i) {
            bytes.push_back(data.RomImage.Read(l.LevelOffset + i));
        }
        return bytes;
    }
    BoulderDashData data;
};

TEST_F(LevelFileRomTest, WritesTheMagicAndTheScrambledLevelInTableOrder) {
    const std::vector<std::uint8_t> file = WriteLevelFile(data, 7);
    // 5 bytes of magic plus 453 level bytes make 458.
    ASSERT_EQ(file.size(), 458u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 5), "KDFR3");
    std::vector<std::uint8_t> unscrambled(file.begin() + 5, file.end());
    for (std::uint8_t& byte : unscrambled) {
        // The magic is plain and each level byte is XORed with kLevelFileScramble, so XORing again
        // restores it.
        byte ^= kLevelFileScramble;
    }
    EXPECT_EQ(unscrambled, Level(7));
}

TEST_F(LevelFileRomTest, WritingThenReadingMovesExactlyTheLevelsBytes) {
    const std::vector<std::uint8_t> before = data.RomImage.Bytes();
    // Importing a level onto itself writes back the same bytes, leaving the image unchanged.
    ReadLevelFile(data, WriteLevelFile(data, 3), 3, 3);
    EXPECT_EQ(data.RomImage.Bytes(), before);

    ReadLevelFile(data, WriteLevelFile(data, 3), 3, 20);
    EXPECT_EQ(Level(20), Level(3));
    std::vector<std::uint8_t> after = data.RomImage.Bytes();
    // Level 20's 600-byte stretch is copied back from before, so any remaining difference would be
    // a byte written outside it.
    for (int i = 600 * 20; i < 600 * 21; ++i) {
        after[i] = before[i];
    }
    EXPECT_EQ(after, before) << "nothing outside level 20 changed";
}

TEST_F(LevelFileRomTest, ShortAndLongRevision3Files) {
    ReadLevelFile(data, Bytes("KDFR3"), 3, 4);
    EXPECT_EQ(Level(4), std::vector<std::uint8_t>(453, 0));

    std::vector<std::uint8_t> file = WriteLevelFile(data, 9);
    // 20 bytes keep 15 level bytes past the magic: the 4 single bytes, the 9 scroll bytes and the
    // first 2 grid bytes; from level byte 15 on the import writes zeros.
    file.resize(20);  // the grid is missing: zeros
    ReadLevelFile(data, file, 3, 5);
    std::vector<std::uint8_t> expected = Level(9);
    std::fill(expected.begin() + 15, expected.end(), 0);
    EXPECT_EQ(Level(5), expected);

    std::vector<std::uint8_t> longer = WriteLevelFile(data, 9);
    // The 100 bytes past the 458 are ignored.
    longer.insert(longer.end(), 100, 0xEE);
    ReadLevelFile(data, longer, 3, 6);
    EXPECT_EQ(Level(6), Level(9));
}

TEST_F(LevelFileRomTest, Revisions1And2) {
    std::vector<std::uint8_t> revision2(454);
    for (std::size_t i = 0; i < revision2.size(); ++i) {
        // Values run 200 down to 1, never 0, so a byte left zero would show.
        revision2[i] = static_cast<std::uint8_t>(200 - i % 200);
    }
    const std::vector<std::uint8_t> revision1(revision2.begin(), revision2.begin() + 445);
    const std::vector<std::uint8_t> levelBefore = Level(2);
    const std::vector<std::uint8_t> scrollBefore(levelBefore.begin() + 4, levelBefore.begin() + 13);

    // Revision 1 bytes are read unscrambled: bytes 0–3 go to the four single bytes, byte 4 is
    // passed over, bytes 5–444 fill the 440 grid bytes, and the scroll data keeps what it held.
    ReadLevelFile(data, revision1, 1, 2);
    std::vector<std::uint8_t> level = Level(2);
    EXPECT_EQ(std::vector<std::uint8_t>(level.begin(), level.begin() + 4),
              std::vector<std::uint8_t>(revision1.begin(), revision1.begin() + 4));
    EXPECT_EQ(std::vector<std::uint8_t>(level.begin() + 4, level.begin() + 13), scrollBefore);
    EXPECT_EQ(std::vector<std::uint8_t>(level.begin() + 13, level.end()),
              std::vector<std::uint8_t>(revision1.begin() + 5, revision1.end()))
        << "byte 4 is skipped";

    ReadLevelFile(data, revision2, 2, 2);
    level = Level(2);
    // Revision 2 is revision 1 plus the 9 scroll bytes at 445–453, which this import writes.
    EXPECT_EQ(std::vector<std::uint8_t>(level.begin() + 4, level.begin() + 13),
              std::vector<std::uint8_t>(revision2.begin() + 445, revision2.end()));
}

TEST_F(LevelFileRomTest, LevelsOutsideTheTableAndPlacesOutsideTheImage) {
    // The table holds levels 0 to 23, so 24 is out of range for export, as is -1 as an import
    // target.
    EXPECT_THROW(WriteLevelFile(data, 24), KorvexError);
    EXPECT_THROW(ReadLevelFile(data, Bytes("KDFR3"), 3, -1), KorvexError);
}

// A level that does not lie wholly inside the image is neither exported nor
// imported: the error names the level and the place, and nothing changes.
TEST_F(LevelFileRomTest, ALevelReachingOutsideTheImageIsRefusedWhole) {
    // 14400 bytes; a grid at size - 10 = 14390 = 0x3836 runs 430 bytes past the end, and a time
    // byte at 14400 = 0x3840 is one past the last byte.
    const long long size = static_cast<long long>(data.RomImage.Size());
    const struct {
        const char* name;
        void (*move)(LevelTypeStr&, long long size);
        std::string reason;
    } cases[] = {
        {"a grid that runs past the end",
         [](LevelTypeStr& l, long long size) { l.LevelOffset = std::int32_t(size - 10); },
         "LevelOffset of level 0 (0x3836 + 440 bytes) lies beyond the end of the ROM image "
         "(14400 bytes)"},
        {"scroll data before the start",
         [](LevelTypeStr& l, long long) { l.LevelScrollDataOffset = -4; },
         "LevelScrollDataOffset of level 0 (-0x4 + 9 bytes) lies before the start of the ROM "
         "image"},
        {"a time byte one past the end",
         [](LevelTypeStr& l, long long size) { l.LevelTimeOffset = std::int32_t(size); },
         "LevelTimeOffset of level 0 (0x3840 + 1 byte) lies beyond the end of the ROM image "
         "(14400 bytes)"},
    };
    // The file comes from level 3 before any offset moves, so the import has a well-formed file
    // and only the moved field can cause the refusal.
    const std::vector<std::uint8_t> file = WriteLevelFile(data, 3);
    const LevelTypeStr original = data.Description.LevelTable[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the original entry, so exactly one field lies outside the image.
        data.Description.LevelTable[0] = original;
        c.move(data.Description.LevelTable[0], size);
        const std::vector<std::uint8_t> before = data.RomImage.Bytes();
        // The message names the level, the field, its offset in signed hexadecimal with the
        // field's length ("1 byte" in the singular) and, for the end, the image size.
        const std::string message = "Level 0 does not lie wholly inside the ROM image: " + c.reason;
        for (const bool import : {false, true}) {
            try {
                import ? ReadLevelFile(data, file, 3, 0) : (void)WriteLevelFile(data, 0);
                ADD_FAILURE() << (import ? "imported" : "exported");
            } catch (const KorvexError& error) {
                EXPECT_EQ(std::string(error.what()), message);
            }
        }
        EXPECT_EQ(data.RomImage.Bytes(), before);
    }
}

}  // namespace
}  // namespace korvex
