// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TextEncoding.h"

#include <gtest/gtest.h>

#include "model/Catalogue.h"
#include "model/GameDataDescription.h"
#include "model/IniFile.h"

namespace korvex {
namespace {

TEST(TextEncodingTest, ValidUtf8StaysAndAnythingElseIsWindows1252) {
    const struct {
        std::string_view bytes;
        std::string_view text;
    } cases[] = {
        {"World 1-1", "World 1-1"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},                    // UTF-8 already
        {"Caf\xE9", "Caf\xC3\xA9"},                        // Windows-1252
        {"\x80 5", "\xE2\x82\xAC 5"},                      // the euro sign
        {"\x81", "\xC2\x81"},                              // undefined: the control character
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                  // an overlong form is not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // nor is a surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},          // four bytes
        {"\xF0\x9F\x98", "\xC3\xB0\xC5\xB8\xCB\x9C"},      // cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeText(c.bytes), c.text) << c.bytes;
        EXPECT_TRUE(IsValidUtf8(DecodeText(c.bytes)));
    }
}

// Windows editors start a file with EF BB BF; it is not part of the text.
TEST(TextEncodingTest, AByteOrderMarkIsSkippedAndNamesAreDecoded) {
    const IniFile ini = IniFile::Parse("\xEF\xBB\xBF[GameData]\r\nTSAData=5\r\n");
    EXPECT_EQ(ini.ReadInteger("GameData", "TSAData", 0), 5);

    const Catalogue catalogue = Catalogue::Parse("\xEF\xBB\xBFusa.ini:Am\xE9rique\r\nb.ini:b\r\n");
    EXPECT_EQ(catalogue.Entry(0).FileName, "usa.ini");
    EXPECT_EQ(catalogue.Entry(0).Description, "Am\xC3\xA9rique");

    GameDataDescription d;
    ReadGameDataDescription(IniFile::Parse("\xEF\xBB\xBF[LevelData0]\r\nLevelName=Caf\xE9\r\n"
                                           "[LevelData1]\r\nLevelName=Caf\xC3\xA9\r\n"),
                            d);
    EXPECT_EQ(d.LevelTable[0].LevelName, "Caf\xC3\xA9");
    EXPECT_EQ(d.LevelTable[1].LevelName, "Caf\xC3\xA9");
}

// Text from a file reaches a terminal without a control character, as valid
// UTF-8, and cut at a character when long.
TEST(TextEncodingTest, PrintableTextEscapesControlsAndCutsLongText) {
    const struct {
        std::string_view text;
        std::size_t maxLength;
        bool keepLineBreaks;
        std::string_view shown;
    } cases[] = {
        {"World 1-1", 100, false, "World 1-1"},
        {"\x1b[2Jgone", 100, false, "\\x1b[2Jgone"},
        {std::string_view("a\0b\x7f\t", 5), 100, false, "a\\x00b\\x7f\\x09"},
        {"two\nlines\r\n", 100, false, "two\\x0alines\\x0d\\x0a"},
        {"two\nlines\r\n", 100, true, "two\nlines\\x0d\n"},
        {"Caf\xC3\xA9 \xF0\x9F\x98\x80", 100, false, "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"\xC2\x9B"
         "31m \xC2\xA0",
         100, false,
         "\\xc2\\x9b"
         "31m \xC2\xA0"},                                         // C1's CSI
        {"Caf\xE9 \xF0\x9F", 100, false, "Caf\\xe9 \\xf0\\x9f"},  // not UTF-8
        {"abcd", 4, false, "abcd"},
        {"abcde", 4, false, "abcd..."},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, false, "\xC3\xA9\xC3\xA9..."},  // characters, not bytes
        {"ab\x1b", 5, false, "ab..."},                                  // an escape is never split
        {"", 0, false, ""},
    };
    for (const auto& c : cases) {
        const std::string shown = PrintableText(c.text, c.maxLength, c.keepLineBreaks);
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_TRUE(IsValidUtf8(shown)) << c.text;
    }
    // A megabyte of digits, as a damaged file gives, is cut as short.
    EXPECT_EQ(PrintableText(std::string(1 << 20, '7'), kShownNameLength).size(),
              kShownNameLength + 3);
}

TEST(TextEncodingTest, AByteIsADollarAndTwoUpperCaseDigitsHighFirst) {
    const std::pair<std::uint8_t, std::string_view> cases[] = {
        {0x00, "$00"}, {0x0F, "$0F"}, {0xA5, "$A5"}, {0xFF, "$FF"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(HexByteText(value), text) << int{value};
    }
}

}  // namespace
}  // namespace korvex
