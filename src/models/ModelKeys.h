#pragma once

#include <string>
#include <string_view>

namespace pellisca {

// Values of model files: booleans are "yes", requirements "need", any case.
bool IsYes(std::string_view value);
bool IsNeed(std::string_view value);

// The naming formats a section gets when its file names none.
namespace DefaultFormat {
inline constexpr const char* NoTeamNoFace = "%SKIN%%SECTION%";
inline constexpr const char* NoTeamFace = "%SKIN%%SECTION%%FACE%";
inline constexpr const char* TeamNoFace = "%SKIN%%SECTION%T_%TEAM%";
inline constexpr const char* TeamFace = "%SKIN%%SECTION%T_%TEAM%%FACE%";
inline constexpr const char* Talk = "%SKIN%%SECTION%%FACE%";
} // namespace DefaultFormat

// A value, or def when it is missing or empty.
std::string OrDefault(std::string value, const char* def);

// Texture size from its two texts: both must be positive integers (and no
// larger than a bitmap may be), else 256x256, or 64x64 for a talk texture.
void TextureSizeOf(std::string_view widthText, std::string_view heightText, bool talkTexture,
                   int& width, int& height);

} // namespace pellisca
