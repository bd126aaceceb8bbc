#pragma once

#include "imaging/PaletteQuality.h"
#include "imaging/Rgb.h"
#include "platform/IniFile.h"

#include <string>

namespace pellisca {

// "High-resolution copy": none, or a DXT1 second chain beside each texture
// of the sections that are not masked.
enum class HighResolutionCopy { None, Dxt1 };

// The "Project Options" page: compile options stored in the project file's
// "General" section ("Do not allow download" is not stored), and how the
// file's text was stored, kept for writing it back the same way.
struct ProjectOptions {
    bool OnlyFirstMipMap = false; // "Create just one mipmap"
    int ReducePalettes = 0;       // 0 one per texture, 1 one per skin, 2 one for all
    bool ClientOptional = false;
    bool ReducedINT = false;
    int Brightness = 50;                              // 0-100
    int Saturation = 50;                              // 0-100
    PaletteQuality Quality = PaletteQuality::Classic; // "Palette quality"
    // Masked sections: the colour of a true-colour image that is see-through.
    Rgb MaskColor{255, 0, 255};
    HighResolutionCopy HighResolution = HighResolutionCopy::None;
    std::string UMODProductName;
    std::string UMODURL;
    std::string UMODDeveloper;
    std::string UMODVersion;
    std::string UMODBitmap;
    std::string UMODReadMe;
    bool NotAllowDownload = false; // "Do not allow download from server"
    bool ServerSupport = true;     // "Add Server support"
    TextEncoding FileEncoding = TextEncoding::Utf8;
};

} // namespace pellisca
