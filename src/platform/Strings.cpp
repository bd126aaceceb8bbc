/*
 * Text helpers that work on bytes and do not depend on the locale: ASCII case folding, trimming,
 * splitting, and number parsing and formatting. The comparisons fold both sides with LowerChar,
 * and the prefix and suffix tests build on SameText. Both parsers run Trim, then SkipPlus, then
 * std::from_chars, and accept a number only when it uses up the whole remaining text.
 */
#include "platform/Strings.h"

#include "platform/Error.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace pellisca {

namespace {

// Bytes outside A-Z pass unchanged, so multi-byte UTF-8 characters survive but are not folded.
char LowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsBlank(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

// "+1" is a number for the game's tools; from_chars only takes "-".
std::string_view SkipPlus(std::string_view s) {
    // A second sign keeps the plus in place, so "+-1" still fails in from_chars instead of being
    // read as -1. A lone "+" is kept and fails as well.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') {
        s.remove_prefix(1);
    }
    return s;
}

} // namespace

std::string ToLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = LowerChar(c);
    }
    return out;
}

std::string ToUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = UpperChar(c);
    }
    return out;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerChar(a[i]) != LowerChar(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWithText(std::string_view s, std::string_view prefix) {
    // The size test comes first because substr silently shortens a prefix longer than s, and in
    // EndsWithText the subtraction would wrap.
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool EndsWithText(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

std::string Trim(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && IsBlank(s[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(s[end - 1])) {
        --end;
    }
    return std::string(s.substr(begin, end - begin));
}

// Skips index delimiters, then cuts at the next one or at the end. For "a,b,c" and index 1, start
// becomes 2 and end 3, giving "b". An empty field and a missing one both return "".
std::string GetField(std::string_view s, char delimiter, int index) {
    if (index < 0) {
        return {};
    }
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        std::size_t at = s.find(delimiter, start);
        if (at == std::string_view::npos) {
            return {};
        }
        start = at + 1;
    }
    std::size_t end = s.find(delimiter, start);
    return std::string(
        s.substr(start, end == std::string_view::npos ? s.size() - start : end - start));
}

std::string GetFieldRest(std::string_view s, char delimiter, int index) {
    if (index < 0) {
        return {};
    }
    std::size_t start = 0;
    // One delimiter more than in GetField is skipped: "a=b=c" with index 0 gives "b=c", later
    // delimiters included.
    for (int i = 0; i <= index; ++i) {
        std::size_t at = s.find(delimiter, start);
        if (at == std::string_view::npos) {
            return {};
        }
        start = at + 1;
    }
    return std::string(s.substr(start));
}

void SplitString(std::string_view s, std::string_view separator, std::vector<std::string>& list) {
    // An empty separator would match at start without moving it on, so the loop would never end;
    // the whole text becomes one piece instead.
    if (separator.empty()) {
        list.emplace_back(s);
        return;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            // The last piece is added even when empty: "a,,b," gives "a", "", "b" and "", and an
            // empty text gives one empty piece.
            list.emplace_back(s.substr(start));
            return;
        }
        list.emplace_back(s.substr(start, at - start));
        start = at + separator.size();
    }
}

float ParseFloatDef(std::string_view text, float def) {
    if (text.empty()) {
        return def;
    }
    // Text made only of blanks also yields def.
    std::string s = Trim(text);
    if (s.empty()) {
        return def;
    }
    // Every comma becomes a point, so "1,5" reads as 1.5, while "1,234.5" turns into "1.234.5",
    // stops at the second point and throws.
    for (char& c : s) {
        if (c == ',') {
            c = '.';
        }
    }
    std::string_view digits = SkipPlus(s);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which isfinite turns away. The message quotes the
    // text as passed in, before trimming and comma replacement.
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        throw PelliscaError("'" + std::string(text) + "' is not a valid floating point value");
    }
    return value;
}

bool TryParseInt(std::string_view text, int& value) {
    // digits is a view into s, so s has to stay alive until the parse is done.
    std::string s = Trim(text);
    std::string_view digits = SkipPlus(s);
    if (digits.empty()) {
        return false;
    }
    int parsed = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // Trailing characters ("12x", "1.5") and numbers outside the range of int fail here; value is
    // written only on success, so the caller's content stays.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return false;
    }
    value = parsed;
    return true;
}

std::string FormatFloatShortest(float value) {
    char buffer[64];
    // Without a format argument to_chars picks the shorter of fixed and scientific notation, so
    // very large or small values come out with an exponent.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) {
        return "0";
    }
    return std::string(buffer, end);
}

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) {
        decimals = 0;
    }
    // The limit keeps the longest result at 1 + 309 + 1 + 100 = 411 characters, within the buffer.
    if (decimals > 100) {
        decimals = 100;
    }
    // Largest double in fixed notation: 309 digits, sign, point and decimals.
    char buffer[420];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
        return "0";
    }
    return std::string(buffer, end);
}

} // namespace pellisca
