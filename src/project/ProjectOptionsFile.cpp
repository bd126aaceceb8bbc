/*
 * Carries ProjectOptions to and from the "General" section of an IniFile. Reading passes numbers
 * through small helpers that replace unreadable or out-of-range values, so callers get usable
 * options; writing puts out the struct as it stands, without checking it again. The text encoding
 * is no key: it goes from the IniFile into the struct and back. Each direction spells the key
 * names itself, so a renamed key has to change in both.
 */
#include "project/ProjectOptionsFile.h"

#include "platform/Strings.h"

#include <algorithm>
#include <string>

namespace pellisca {

namespace {

constexpr const char* General = "General";

int ReadInt(const IniFile& ini, const char* key, int def) {
    // def is returned explicitly on failure, so the result does not depend on what a failed parse
    // leaves in value.
    int value = def;
    return TryParseInt(ini.ReadString(General, key), value) ? value : def;
}

// A track bar holds its value within its range.
int ReadPercent(const IniFile& ini, const char* key) {
    // A number outside the range moves to the nearer end, an unreadable one becomes 50: "130"
    // gives 100, "-5" gives 0, "abc" gives 50.
    return std::clamp(ReadInt(ini, key, 50), 0, 100);
}

// "Fine" or "Classic"; files without the key, or with another word, are Classic.
PaletteQuality ReadQuality(const IniFile& ini) {
    // The comparison is exact, so "fine" in lower case also reads as Classic.
    return ini.ReadString(General, "PaletteQuality") == "Fine" ? PaletteQuality::Fine
                                                               : PaletteQuality::Classic;
}

} // namespace

// The words must stay the ones ReadQuality compares with, or a saved Fine project would load as
// Classic.
const char* PaletteQualityName(PaletteQuality quality) {
    return quality == PaletteQuality::Fine ? "Fine" : "Classic";
}

ProjectOptions ReadProjectOptions(const IniFile& ini) {
    ProjectOptions options;
    options.OnlyFirstMipMap = ini.ReadBool(General, "OnlyFirstMipMap", false);
    options.ReducePalettes = ReadInt(ini, "ReducePalettes", 0);
    // Not clamped like the percentages, since these are separate choices: 3 becomes 0, one palette
    // per texture, and not 2.
    if (options.ReducePalettes < 0 || options.ReducePalettes > 2) {
        options.ReducePalettes = 0;
    }
    options.ClientOptional = ini.ReadBool(General, "ClientOptional", false);
    options.ReducedINT = ini.ReadBool(General, "ReducedINT", false);
    options.Brightness = ReadPercent(ini, "Brightness");
    options.Saturation = ReadPercent(ini, "Saturation");
    options.Quality = ReadQuality(ini);
    options.UMODProductName = ini.ReadString(General, "UMODProductName");
    options.UMODURL = ini.ReadString(General, "UMODURL");
    options.UMODDeveloper = ini.ReadString(General, "UMODDeveloper");
    options.UMODVersion = ini.ReadString(General, "UMODVersion");
    options.UMODBitmap = ini.ReadString(General, "UMODBitmap");
    options.UMODReadMe = ini.ReadString(General, "UMODReadMe");
    options.ServerSupport = ini.ReadBool(General, "ServerSupport", true);
    // Kept so that WriteProjectOptions can set it again. NotAllowDownload is not read and stays at
    // the struct's false.
    options.FileEncoding = ini.Encoding();
    return options;
}

void WriteProjectOptions(IniFile& ini, const std::string& modelPrefix,
                         const ProjectOptions& options) {
    ini.WriteString(General, "Model", modelPrefix);
    ini.WriteBool(General, "OnlyFirstMipMap", options.OnlyFirstMipMap);
    ini.WriteString(General, "ReducePalettes", std::to_string(options.ReducePalettes));
    ini.WriteBool(General, "ClientOptional", options.ClientOptional);
    ini.WriteBool(General, "ReducedINT", options.ReducedINT);
    ini.WriteString(General, "Brightness", std::to_string(options.Brightness));
    ini.WriteString(General, "Saturation", std::to_string(options.Saturation));
    // Classic projects are written as before the key existed.
    if (options.Quality == PaletteQuality::Classic) {
        // An ini that already holds "Fine" would otherwise keep it, and the next read would turn
        // the project back to Fine.
        ini.DeleteKey(General, "PaletteQuality");
    } else {
        ini.WriteString(General, "PaletteQuality", PaletteQualityName(options.Quality));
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
