/*
 * Converts text between Windows-1252 bytes and UTF-8 and tests whether bytes are UTF-8. One strict
 * decoder serves both the test and the conversion to Windows-1252, and one table serves both
 * directions, so the two conversions mirror each other.
 */
#include "platform/Windows1252.h"

#include "platform/Utf8.h"

#include <array>
#include <cstdint>

namespace pellisca {

namespace {

// The characters of bytes 0x80 to 0x9F; the rest are their own code points.
constexpr std::array<char32_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The code point starting at text[at] and its length in bytes; length 0
// when the bytes there are not well-formed UTF-8.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t at) {
    // char may be signed; without the cast, bytes from 0x80 up could compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    // Lead bytes C0 and C1 could only begin overlong forms of ASCII, so the range starts at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (at + length > text.size()) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        // Each further byte adds six bits: E2 82 AC goes 0x02, 0x82, 0x20AC, the euro sign.
        c = (c << 6) | (byte(at + i) & 0x3Fu);
    }
    // least catches overlong forms: E0 80 80 decodes to 0, below the 0x800 that three bytes must
    // reach.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return {0, 0};
    }
    return {c, length};
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = DecodeUtf8(text, at).second;
        // Length 0 must end the loop, as at would no longer move. Empty text is valid.
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        const auto byte = static_cast<std::uint8_t>(ch);
        // 0x80 becomes U+20AC through the table, while 0xE9 is U+00E9 directly.
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80u] : char32_t{byte});
    }
    return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = DecodeUtf8(text, at);
        if (length == 0) {
            return std::nullopt;
        }
        at += length;
        // U+0080 to U+009F are left to the table: U+0081 is found there at index 1, but U+0080 is
        // absent and makes the conversion fail.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        std::size_t index = 0;
        while (index < High.size() && High[index] != c) {
            ++index;
        }
        if (index == High.size()) {
            return std::nullopt;
        }
        out += static_cast<char>(0x80 + index);
    }
    return out;
}

} // namespace pellisca
