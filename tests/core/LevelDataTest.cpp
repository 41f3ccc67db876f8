// SPDX-License-Identifier: GPL-3.0-or-later
// The rules behind the level data dialogs: scroll data texts and bytes, the
// scroll preview, passwords.
#include <gtest/gtest.h>

#include "demo/DemoRom.h"
#include "editor/ScrollPreview.h"
#include "model/BoulderDashData.h"
#include "model/IniFile.h"
#include "model/KorvexError.h"
#include "model/Passwords.h"
#include "model/ScrollData.h"
#include "support/Errors.h"

namespace korvex {
namespace {

using testing::ErrorOf;
using testing::FolderContents;

// The demo image opened through the demo description, without files.
class LevelDataTest : public ::testing::Test {
protected:
    // The description comes from the parsed demo text and the image from the demo bytes, so each
    // test starts from the same fresh image.
    LevelDataTest() : data(".") {
        ReadGameDataDescription(IniFile::Parse(demo::MakeDemoDescription()), data.Description);
        data.RomImage.Replace(RomBytes(demo::MakeDemoRom()));
    }
    BoulderDashData data;
};

TEST_F(LevelDataTest, ScrollDataShowsAsHexWordsAndDirectionNibbles) {
    // Each word is two bytes, low first, shown as four hex digits, so 0x40 then 0x02 reads "0240";
    // the 0x12 byte holds the two direction nibbles.
    const ScrollData scroll{{0x00, 0x01, 0x20, 0x00, 0x12, 0x80, 0x00, 0x40, 0x02}};
    EXPECT_EQ(ScrollWordText(scroll, kScrollStartX), "0020");
    EXPECT_EQ(ScrollWordText(scroll, kScrollStartY), "0100");
    EXPECT_EQ(ScrollWordText(scroll, kScrollTo1), "0080");
    EXPECT_EQ(ScrollWordText(scroll, kScrollTo2), "0240");
    EXPECT_EQ(scroll.Direction1(), kScrollUp);
    EXPECT_EQ(scroll.Direction2(), kScrollRight);

    // Stored and loaded at the level's place, nothing else touched.
    const std::vector<std::uint8_t> before = data.RomImage.Bytes();
    scroll.Store(data, 7);
    EXPECT_EQ(ScrollData::Load(data, 7).Bytes, scroll.Bytes);
    const long long at = data.Description.LevelTable[7].LevelScrollDataOffset;
    // Only the nine scroll bytes from LevelScrollDataOffset may differ; every other byte of the
    // image is compared with the copy taken before Store.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (static_cast<long long>(i) < at || static_cast<long long>(i) >= at + 9) {
            ASSERT_EQ(data.RomImage.Bytes()[i], before[i]) << i;
        }
    }
}

TEST(ScrollFieldTest, PaddingReadingAndWritingFollowTheFieldRules) {
    const struct {
        const char* text;
        const char* padded;
        std::optional<long long> value;
        std::uint8_t low, high;
    } cases[] = {
        {"7", "0007", 7, 0x07, 0x00},
        {"", "0000", std::nullopt, 0x00, 0x00},
        {"180", "0180", 0x180, 0x80, 0x01},
        {"00ff", "00ff", 255, 0xFF, 0x00},  // lower case is hexadecimal too
        {"FFFF", "FFFF", 0xFFFF, 0xFF, 0xFF},
    };
    // Text is padded in front to four digits and read as hexadecimal; empty text pads to "0000"
    // and has no value yet stores zeros, and the byte before the field, preset to 0xEE, shows that
    // StoreScrollField writes only its own two bytes.
    for (const auto& c : cases) {
        EXPECT_EQ(PadScrollField(c.text), c.padded) << c.text;
        EXPECT_EQ(ScrollFieldValue(c.text), c.value) << c.text;
        ScrollData scroll;
        scroll.Bytes.fill(0xEE);
        StoreScrollField(c.text, scroll, kScrollTo1);
        EXPECT_EQ(scroll.Bytes[kScrollTo1], c.low) << c.text;
        EXPECT_EQ(scroll.Bytes[kScrollTo1 + 1], c.high) << c.text;
        EXPECT_EQ(scroll.Bytes[kScrollTo1 - 1], 0xEE);
    }

    // The preview names the whole field, OK the two characters of one byte;
    // a failed field writes nothing.
    EXPECT_EQ(ErrorOf([] { ScrollFieldValue("12G4"); }), "'$12G4' is not a valid integer value");
    ScrollData untouched;
    EXPECT_EQ(ErrorOf([&] { StoreScrollField("12G4", untouched, kScrollStartX); }),
              "'$G4' is not a valid integer value");
    EXPECT_EQ(ErrorOf([&] { StoreScrollField("x", untouched, kScrollStartX); }),
              "'$0x' is not a valid integer value");
    // Both failures leave every byte as a default ScrollData has it, even where one byte's two
    // characters were valid.
    EXPECT_EQ(untouched.Bytes, ScrollData{}.Bytes);
}

// The end picture starts at (0, 0); a direction sets its axis to the target, so right to 0x100 and
// down to 0x80 give (256, 128), a second direction on the same axis overrides the first, and a
// missing target or a nibble that is no direction changes nothing.
TEST(ScrollPreviewTest, TheEndPictureFollowsTheDirectionsSecondWinning) {
    const struct {
        int d1;
        std::optional<long long> to1;
        int d2;
        std::optional<long long> to2;
        PicturePosition end;
    } cases[] = {
        {kScrollRight, 0x100, kScrollDown, 0x80, {256, 128}},
        {kScrollDown, 0x80, kScrollUp, 0x40, {0, 64}},  // one axis: the second wins
        {kScrollLeft, 0x30, kScrollRight, std::nullopt, {0x30, 0}},
        {9, 0x30, kScrollUp, 0x10, {0, 0x10}},  // a nibble that is no direction sets nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EndPicturePosition(c.d1, c.to1, c.d2, c.to2), c.end);
    }
}

TEST_F(LevelDataTest, ThePreviewIsTheLevelInADirtBorderWithBothPictures) {
    data.RomImage.SetCell(4, 0, 0, 8);  // painted: the preview shows it
    const LevelCells cells = data.RomImage.Cells(4);
    // The block strip holds one 16 × 16 block per cell code, 256 pixels wide; sameBlock compares a
    // square of the preview with the block for a code.
    const Bitmap32 blocks = MakePreviewBlocks(data, 4);
    ASSERT_EQ(blocks.Width(), 256);
    Bitmap32 start(kScrollPictureWidth, kScrollPictureHeight);
    start.FillRect(0, 0, kScrollPictureWidth, kScrollPictureHeight, 0xFF111111);
    Bitmap32 end(kScrollPictureWidth, kScrollPictureHeight);
    end.FillRect(0, 0, kScrollPictureWidth, kScrollPictureHeight, 0xFF222222);

    // At (2000, 2000) both pictures lie off the canvas, so this draws the cells and border alone.
    const Bitmap32 bare = DrawScrollPreview(cells, blocks, start, {2000, 2000}, end, {2000, 2000});
    ASSERT_EQ(bare.Width(), kScrollPreviewWidth);
    ASSERT_EQ(bare.Height(), kScrollPreviewHeight);
    const auto sameBlock = [&](int x, int y, int code) {
        for (int dy = 0; dy < 16; ++dy) {
            for (int dx = 0; dx < 16; ++dx) {
                if (bare.Pixel(x + dx, y + dy) != blocks.Pixel(16 * code + dx, dy)) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(sameBlock(0, 0, 2));
    // The level sits 4 cells right and 2 down, its cell (0, 0) at pixel (64, 32), with dirt (code
    // 2) around it out to column 47.
    EXPECT_TRUE(sameBlock(16 * 47, 16, 2));
    EXPECT_TRUE(sameBlock(16 * 3, 16 * 23, 2));
    EXPECT_TRUE(sameBlock(64, 32, 8));  // the level's top-left cell
    EXPECT_TRUE(sameBlock(64 + 16 * 39, 32 + 16 * 21, cells.Get(21, 39)));

    // At (0, 0) the start picture covers the border and the level's top-left
    // 12 x 13 cells; the end picture lies over it.
    const Bitmap32 both = DrawScrollPreview(cells, blocks, start, {0, 0}, end, {16, 32});
    EXPECT_EQ(both.Pixel(0, 0), 0xFF111111u);
    EXPECT_EQ(both.Pixel(15, 239), 0xFF111111u);
    EXPECT_EQ(both.Pixel(16, 32), 0xFF222222u);
    EXPECT_EQ(both.Pixel(271, 271), 0xFF222222u);
    EXPECT_EQ(both.Pixel(272, 100), bare.Pixel(272, 100));

    // The preview as shown is every second pixel of the full one, pictures
    // at odd and negative places and clipped at the edges included; the
    // pictures' every pixel differs, so that a pixel taken from the wrong
    // place shows.
    Bitmap32 startPattern(kScrollPictureWidth, kScrollPictureHeight);
    Bitmap32 endPattern(kScrollPictureWidth, kScrollPictureHeight);
    for (int y = 0; y < kScrollPictureHeight; ++y) {
        for (int x = 0; x < kScrollPictureWidth; ++x) {
            // Start pixels carry x in the second byte and y in the low one, end pixels the reverse
            // with 0x80 in the red byte, so each pixel of both pictures differs from every other.
            startPattern.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y));
            endPattern.SetPixel(x, y, 0xFF800000u | static_cast<std::uint32_t>(y << 8 | x));
        }
    }
    const PicturePosition places[][2] = {{{0, 0}, {16, 32}},
                                         {{33, 17}, {-51, -3}},
                                         {{700, 301}, {2000, 2000}},
                                         {{-255, 383}, {767, -239}}};
    for (const auto& [first, second] : places) {
        const Bitmap32 whole =
            DrawScrollPreview(cells, blocks, startPattern, first, endPattern, second);
        const Bitmap32 shown =
            DrawShownScrollPreview(cells, blocks, startPattern, first, endPattern, second);
        ASSERT_EQ(shown.Width(), kScrollPreviewWidth / 2);
        ASSERT_EQ(shown.Height(), kScrollPreviewHeight / 2);
        int differing = 0;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                // Shown pixel (x, y) must equal full pixel (2x, 2y), which is why the shown
                // preview is half as wide and half as high.
                differing += shown.Pixel(x, y) != whole.Pixel(2 * x, 2 * y);
            }
        }
        EXPECT_EQ(differing, 0) << first.X << "," << first.Y << " " << second.X << "," << second.Y;
    }
}

TEST_F(LevelDataTest, PasswordsAreDigitsPaddedInFrontAndCutAtSix) {
    const struct {
        const char* text;
        PasswordBytes bytes;
    } cases[] = {
        {"123456", {1, 2, 3, 4, 5, 6}},
        {"123", {0, 0, 0, 1, 2, 3}},
        {"", {0, 0, 0, 0, 0, 0}},
        {"1212345", {1, 2, 1, 2, 3, 4}},  // over-long: the first six characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PasswordFromText(c.text), c.bytes) << c.text;
    }
    // PasswordText writes each byte in decimal, so 12 gives two digits and the text is seven long;
    // read back it gives the last case above, {1, 2, 1, 2, 3, 4}.
    EXPECT_EQ(PasswordText({1, 2, 12, 3, 4, 5}), "1212345");
    // The error names only the character that is not a digit.
    EXPECT_EQ(ErrorOf([] { PasswordFromText("12a4"); }), "'a' is not a valid integer value");

    StorePassword(data, 4, {9, 8, 7, 6, 5, 4});
    EXPECT_EQ(LoadPassword(data, 4), (PasswordBytes{9, 8, 7, 6, 5, 4}));
    // The sixth byte lands at PasswordOffsets[4] + 5, so the bytes are stored in order from that
    // offset.
    EXPECT_EQ(data.RomImage.Read(data.Description.PasswordOffsets[4] + 5), 4);
}

}  // namespace
}  // namespace korvex
