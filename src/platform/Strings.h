#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// ASCII letter case, as the game's names and the INI keys use it.
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
bool StartsWithText(std::string_view s, std::string_view prefix); // case-insensitive
bool EndsWithText(std::string_view s, std::string_view suffix);   // case-insensitive
std::string Trim(std::string_view s);                             // blanks and control chars

// Field number index (0-based) of s split at delimiter; "" beyond the last.
std::string GetField(std::string_view s, char delimiter, int index);
// Everything after the (index+1)-th delimiter; "" when there is none.
std::string GetFieldRest(std::string_view s, char delimiter, int index);
// Appends the pieces between separators, empty pieces included.
void SplitString(std::string_view s, std::string_view separator, std::vector<std::string>& list);

// Accepts "." and "," as decimal point; "" gives def. Anything else that is
// not a number throws PelliscaError "'<text>' is not a valid floating point value".
float ParseFloatDef(std::string_view text, float def);
// Strict integer parse of the whole text (blanks trimmed); false when not an integer.
bool TryParseInt(std::string_view text, int& value);
// Shortest decimal text that reads back as the same float ("1", "1.5", "0.125").
std::string FormatFloatShortest(float value);
// printf-style "%.2f" / "%1.5f" with "." as decimal point, whatever the locale.
std::string FormatFixed(double value, int decimals);

} // namespace pellisca
