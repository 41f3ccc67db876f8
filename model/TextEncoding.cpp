// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TextEncoding.h"

#include <cstdint>

namespace korvex {

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string HexByteText(std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {'$', kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::size_t Utf8SequenceLength(std::string_view bytes) {
    if (bytes.empty()) {
        return 0;
    }
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;   // the range of the second byte, narrowed where
    std::uint8_t high = 0xBF;  // overlong forms, surrogates or too high values lie
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = Utf8SequenceLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::string PrintableText(std::string_view text, const std::size_t maxLength,
                          const bool keepLineBreaks) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    std::size_t characters = 0;
    // Each piece is one character of the text, or a byte shown as \xNN.
    const auto add = [&](std::string_view piece, std::size_t width) {
        if (characters + width > maxLength) {
            return false;
        }
        out += piece;
        characters += width;
        return true;
    };
    const auto escape = [&](std::string_view bytes) {
        std::string shown;
        for (const char c : bytes) {
            const auto byte = static_cast<std::uint8_t>(c);
            shown += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
        }
        return add(shown, shown.size());
    };
    while (!text.empty()) {
        std::size_t length = Utf8SequenceLength(text);
        const auto lead = static_cast<std::uint8_t>(text[0]);
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(text[1]) < 0xA0;
        const bool control = (length == 1 && (lead < 0x20 || lead == 0x7F)) || c1;
        bool added = true;
        if (length == 0) {
            length = 1;
            added = escape(text.substr(0, 1));
        } else if (control && !(keepLineBreaks && lead == '\n')) {
            added = escape(text.substr(0, length));
        } else {
            added = add(text.substr(0, length), 1);
        }
        if (!added) {
            return out + "...";
        }
        text.remove_prefix(length);
    }
    return out;
}

std::string DecodeText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte);
    }
    return out;
}

}  // namespace korvex
