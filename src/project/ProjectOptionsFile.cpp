/*
 * Carries the compile options between a ProjectOptions and the "General" section of an IniFile
 * held in memory; loading and saving the file itself happen elsewhere. Reading starts from a
 * default ProjectOptions and replaces bad values one by one, so a damaged key never makes the
 * whole read fail. Writing puts the same keys back, and removes three optional ones when they hold
 * their default. The small name and colour functions give the words that the reading side must
 * recognise, so the two have to change together.
 */
#include "project/ProjectOptionsFile.h"

#include "platform/Strings.h"

#include <algorithm>
#include <string>

namespace pellisca {

namespace {

constexpr const char* General = "General";

int ReadInt(const IniFile& ini, const char* key, int def) {
    int value = def;
    // The default is returned explicitly on failure, so it does not matter what a failed parse
    // leaves in value.
    return TryParseInt(ini.ReadString(General, key), value) ? value : def;
}

// A track bar holds its value within its range.
int ReadPercent(const IniFile& ini, const char* key) {
    // A number outside the range goes to the nearest end, 130 to 100 and -5 to 0, while text that
    // is no number gives 50.
    return std::clamp(ReadInt(ini, key, 50), 0, 100);
}

// "Fine" or "Classic"; files without the key, or with another word, are Classic.
PaletteQuality ReadQuality(const IniFile& ini) {
    // The comparison is exact: "fine" in small letters reads as Classic.
    return ini.ReadString(General, "PaletteQuality") == "Fine" ? PaletteQuality::Fine
                                                               : PaletteQuality::Classic;
}

} // namespace

const char* HighResolutionName(HighResolutionCopy copy) {
    return copy == HighResolutionCopy::Dxt1 ? "DXT1" : "None";
}

std::string MaskColorText(Rgb colour) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t channel : {colour.R, colour.G, colour.B}) {
        // High half first, so a channel of 200 (12 * 16 + 8) becomes "C8". Each channel gives two
        // digits, zero included ("00"), which keeps the text at the six digits ParseMaskColor
        // demands.
        text += digits[channel >> 4];
        text += digits[channel & 15];
    }
    return text;
}

// Blanks are trimmed before the "#" is looked for, so " #ff00ff " is accepted, but "# ff00ff" is
// not: the inner blank leaves seven characters.
bool ParseMaskColor(const std::string& text, Rgb& colour) {
    std::string digits = Trim(text);
    if (!digits.empty() && digits[0] == '#') {
        digits.erase(0, 1);
    }
    // The exact length keeps the index c * 2 + k below, at most 5, inside the string.
    if (digits.size() != 6) {
        return false;
    }
    std::uint8_t channels[3];
    for (int c = 0; c < 3; ++c) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char d = digits[static_cast<std::size_t>(c * 2 + k)];
            int v;
            if (d >= '0' && d <= '9') {
                v = d - '0';
            } else if (d >= 'a' && d <= 'f') {
                v = d - 'a' + 10;
            } else if (d >= 'A' && d <= 'F') {
                v = d - 'A' + 10;
            } else {
                return false;
            }
            // For "C8" the value goes from 0 to 12 and then to 12 * 16 + 8 = 200; two digits reach
            // 255 at most, so the cast to a byte loses nothing.
            value = value * 16 + v;
        }
        channels[c] = static_cast<std::uint8_t>(value);
    }
    // Assigned only once all six digits have passed, so a bad digit near the end cannot leave a
    // half-changed colour.
    colour = {channels[0], channels[1], channels[2]};
    return true;
}

const char* PaletteQualityName(PaletteQuality quality) {
    return quality == PaletteQuality::Fine ? "Fine" : "Classic";
}

ProjectOptions ReadProjectOptions(const IniFile& ini) {
    ProjectOptions options;
    options.OnlyFirstMipMap = ini.ReadBool(General, "OnlyFirstMipMap", false);
    options.ReducePalettes = ReadInt(ini, "ReducePalettes", 0);
    // Unlike the percentages, a number out of range is not moved to the nearest choice: 7 becomes
    // 0, not 2, because the values are separate modes and not a scale.
    if (options.ReducePalettes < 0 || options.ReducePalettes > 2) {
        options.ReducePalettes = 0;
    }
    options.ClientOptional = ini.ReadBool(General, "ClientOptional", false);
    options.ReducedINT = ini.ReadBool(General, "ReducedINT", false);
    options.Brightness = ReadPercent(ini, "Brightness");
    options.Saturation = ReadPercent(ini, "Saturation");
    options.Quality = ReadQuality(ini);
    // Absent or unreadable: magenta.
    ParseMaskColor(ini.ReadString(General, "MaskColor"), options.MaskColor);
    // Case and surrounding blanks are ignored here, so " dxt1 " also counts; any other word means
    // no copy.
    options.HighResolution = ToUpper(Trim(ini.ReadString(General, "HighResolution"))) == "DXT1"
                                 ? HighResolutionCopy::Dxt1
                                 : HighResolutionCopy::None;
    options.UMODProductName = ini.ReadString(General, "UMODProductName");
    options.UMODURL = ini.ReadString(General, "UMODURL");
    options.UMODDeveloper = ini.ReadString(General, "UMODDeveloper");
    options.UMODVersion = ini.ReadString(General, "UMODVersion");
    options.UMODBitmap = ini.ReadString(General, "UMODBitmap");
    options.UMODReadMe = ini.ReadString(General, "UMODReadMe");
    options.ServerSupport = ini.ReadBool(General, "ServerSupport", true);
    // Taken from the IniFile itself and not from a key; WriteProjectOptions hands it back so the
    // text keeps its encoding.
    options.FileEncoding = ini.Encoding();
    return options;
}

void WriteProjectOptions(IniFile& ini, const std::string& modelPrefix,
                         const ProjectOptions& options) {
    // The model's prefix is no part of ProjectOptions, so the caller passes it in;
    // ReadProjectOptions does not return it either.
    ini.WriteString(General, "Model", modelPrefix);
    ini.WriteBool(General, "OnlyFirstMipMap", options.OnlyFirstMipMap);
    ini.WriteString(General, "ReducePalettes", std::to_string(options.ReducePalettes));
    ini.WriteBool(General, "ClientOptional", options.ClientOptional);
    ini.WriteBool(General, "ReducedINT", options.ReducedINT);
    ini.WriteString(General, "Brightness", std::to_string(options.Brightness));
    ini.WriteString(General, "Saturation", std::to_string(options.Saturation));
    // Classic projects are written as before the key existed.
    if (options.Quality == PaletteQuality::Classic) {
        // Deleting, and not just leaving the key unwritten, matters when ini already holds an
        // earlier "Fine": it would otherwise survive and be read back. The same goes for the two
        // optional keys below.
        ini.DeleteKey(General, "PaletteQuality");
    } else {
        ini.WriteString(General, "PaletteQuality", PaletteQualityName(options.Quality));
    }
    // Magenta projects are written as before the key existed.
    if (options.MaskColor == Rgb{255, 0, 255}) {
        ini.DeleteKey(General, "MaskColor");
    } else {
        ini.WriteString(General, "MaskColor", MaskColorText(options.MaskColor));
    }
    // Projects without a copy are written as before the key existed.
    if (options.HighResolution == HighResolutionCopy::None) {
        ini.DeleteKey(General, "HighResolution");
    } else {
        ini.WriteString(General, "HighResolution", HighResolutionName(options.HighResolution));
    }
    ini.WriteString(General, "UMODProductName", options.UMODProductName);
    ini.WriteString(General, "UMODURL", options.UMODURL);
    ini.WriteString(General, "UMODDeveloper", options.UMODDeveloper);
    ini.WriteString(General, "UMODVersion", options.UMODVersion);
    ini.WriteString(General, "UMODBitmap", options.UMODBitmap);
    ini.WriteString(General, "UMODReadMe", options.UMODReadMe);
    ini.WriteBool(General, "ServerSupport", options.ServerSupport);
    ini.SetEncoding(options.FileEncoding);
}

} // namespace pellisca
