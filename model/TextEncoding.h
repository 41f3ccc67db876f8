// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// Names read from description files and catalogues come from Windows
// editors: UTF-8 by some, Windows-1252 by most. The editor holds every such
// name as UTF-8.

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The bytes as they are when they are valid UTF-8, otherwise read as
// Windows-1252 and given in UTF-8 (the five bytes that code page leaves
// undefined stand for the control characters of the same number).
std::string DecodeText(std::string_view bytes);

// The value of a hexadecimal digit (either case), -1 for any other
// character.
int HexDigitValue(char c);

// "$" and the byte in two upper-case hexadecimal digits ("$0F"), as the
// programs show a byte.
std::string HexByteText(std::uint8_t value);

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0
// when there is none there.
std::size_t Utf8SequenceLength(std::string_view bytes);

// How much of a text from a file is shown: a name in a list, and a whole
// message (which may quote a name or a path).
inline constexpr std::size_t kShownNameLength = 100;
inline constexpr std::size_t kShownMessageLength = 1000;

// Text from a file made fit to show on a terminal or in a window: every
// control character (below U+0020, U+007F, U+0080..U+009F) and every byte
// that is not part of well-formed UTF-8 becomes \xNN, one per byte, so that
// no escape sequence reaches the terminal and the result is valid UTF-8; line
// breaks stay when `keepLineBreaks`. Beyond `maxLength` characters the text
// is cut, at a character, and "..." stands for the rest.
std::string PrintableText(std::string_view text, std::size_t maxLength,
                          bool keepLineBreaks = false);

}  // namespace korvex
