#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// A package's object name as one part of a file path: control characters,
// slashes and the characters Windows refuses (: * ? " < > |) become "_", as
// do trailing dots and blanks; a device name (CON, NUL, COM1...) gets a
// leading "_"; an empty name is "_". Long names are cut to 200 bytes.
std::string SafeFileNamePart(std::string_view name);

// The files of the textures of one package written into one folder: a
// texture in a group goes into the group's subfolder (Skins/cmdo1.bmp), so
// every file keeps the texture's own name. Names are compared without
// letter case, as Windows and macOS do: a folder keeps the first spelling
// met, and a texture whose files would fall on taken ones gets "~2", "~3"...
class ExportFileNames {
public:
    struct Choice {
        std::filesystem::path Folder; // relative; empty for the top folder
        std::string Stem;             // the file names are Stem + each ending
        std::string Reason;           // why the names differ from the texture's; empty if not
    };

    // groups outermost first; endings such as ".bmp" and "_dxt1.png".
    Choice Take(const std::vector<std::string>& groups, const std::string& name,
                const std::vector<std::string>& endings);

private:
    std::map<std::string, std::string> folders_; // lower case -> first spelling
    std::set<std::string> files_;                // lower case relative paths taken
};

} // namespace pellisca
