/*
 * Converts between texture nodes and the sections that stand for them in a project file. An
 * entry's name joins skin code, section number and caption with '#', and its skin code can be
 * exchanged later without touching the rest.
 */
#include "project/ProjectEntries.h"

#include "platform/Paths.h"

namespace pellisca {

IniSection TextureEntry(const std::string& skinCode, const ProjectNode& textureNode) {
    IniSection entry;
    entry.Name = skinCode + "#" + std::to_string(textureNode.Section()->SectionNumber()) + "#" +
                 textureNode.Caption();
    const TObjetoTextura& texture = textureNode.Texture();
    // Empty optional values get no key at all, while Filename is added in every case and comes
    // last.
    if (!texture.Identifier.empty()) {
        entry.Entries.push_back({"Identifier", texture.Identifier, false});
    }
    if (!texture.Description.empty()) {
        entry.Entries.push_back({"Description", texture.Description, false});
    }
    if (!texture.HighResolutionFile.empty()) {
        entry.Entries.push_back(
            {"HighResolution", ToStoredPath(texture.HighResolutionFile), false});
    }
    // A missing file's path goes back as the file had it: resolving and
    // storing again could change a path written on another system.
    entry.Entries.push_back(
        {"Filename", texture.Missing ? texture.StoredFilename : ToStoredPath(texture.Filename),
         false});
    return entry;
}

std::string KeptEntryName(const std::string& skinCode, const std::string& storedName) {
    std::size_t first = storedName.find('#');
    // Everything from the first '#' on is kept: "a#2#x" under the code "b" becomes "b#2#x". A name
    // without '#' becomes the code alone.
    return skinCode + storedName.substr(first == std::string::npos ? storedName.size() : first);
}

void WriteEntry(IniFile& ini, const std::string& name, const IniSection& entry) {
    for (const IniEntry& line : entry.Entries) {
        // Lines marked Raw are passed over.
        if (!line.Raw) {
            ini.WriteString(name, line.Key, line.Value);
        }
    }
}

} // namespace pellisca
