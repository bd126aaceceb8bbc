#pragma once

#include "platform/IniFile.h"
#include "project/ProjectOptions.h"

namespace pellisca {

// The options of the project file's "General" section; numbers out of range
// or unreadable give their defaults.
ProjectOptions ReadProjectOptions(const IniFile& ini);
// Writes "Model" and the options into "General", in the file's key order,
// and sets the file's text encoding.
void WriteProjectOptions(IniFile& ini, const std::string& modelPrefix,
                         const ProjectOptions& options);

// The "PaletteQuality" key's word: "Classic" or "Fine". The key is written
// for Fine only; a file without it is Classic.
const char* PaletteQualityName(PaletteQuality quality);

// The "HighResolution" key's word: "None" or "DXT1". The key is written for
// DXT1 only; a file without it, or with another word, has no copy.
const char* HighResolutionName(HighResolutionCopy copy);

// The "MaskColor" key's text: six hexadecimal digits, red first ("FF00FF").
// The key is written for a colour other than magenta only.
std::string MaskColorText(Rgb colour);
// Reads such a text (a leading "#" and blanks allowed); false, and the
// colour unchanged, for anything else.
bool ParseMaskColor(const std::string& text, Rgb& colour);

} // namespace pellisca
