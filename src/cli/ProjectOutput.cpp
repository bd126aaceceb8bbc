/*
 * Prints a loaded project as JSON or as an indented tree. Both forms walk from the root through
 * skins and sections to textures, and share the helpers for stored options, package names and
 * palette numbers. Palettes are told apart by address, not by their colors: PalettesInUse collects
 * the distinct pointers and PaletteNumber looks a texture's pointer up in that list. The list must
 * therefore come from the same project, with its textures still holding the same palettes.
 */
#include "cli/ProjectOutput.h"

#include "platform/IniFile.h"
#include "project/ProjectOptionsFile.h"
#include "project/ProjectSave.h"
#include "project/TextureNaming.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace pellisca::cli {

namespace {

// The position of the texture's palette in the list; nothing when there is
// no list, no palette or the palette is not in it.
std::optional<std::size_t> PaletteNumber(const TObjetoTextura& texture,
                                         const PaletteList& palettes) {
    if (!palettes || !texture.Palette) {
        return std::nullopt;
    }
    // Compares pointers, so two palettes with equal colors keep separate numbers. The number
    // counts from zero: in a list of A and B, a texture holding B gets 1.
    auto it = std::find(palettes->begin(), palettes->end(), texture.Palette.get());
    if (it == palettes->end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - palettes->begin());
}

// Needs a texture node, because the skin code and section number are looked up from it through
// Skin() and Section().
std::string PackageName(const Project& project, const ProjectNode& textureNode) {
    return GetTextureName(project.Model(), textureNode.Skin()->SkinCode(),
                          std::to_string(textureNode.Section()->SectionNumber()),
                          textureNode.Texture().Identifier);
}

// The ordered JSON type keeps keys in the order they are assigned, so moving a line here changes
// the printed order.
nlohmann::ordered_json TextureToJson(const Project& project, const ProjectNode& node,
                                     const PaletteList& palettes) {
    const TObjetoTextura& texture = node.Texture();
    nlohmann::ordered_json json;
    json["Caption"] = node.Caption();
    json["Identifier"] = texture.Identifier;
    json["Description"] = texture.Description;
    json["Filename"] = texture.Filename.string();
    json["Missing"] = texture.Missing;
    // This key is left out when there is no such file, so a reader of the JSON has to treat it as
    // optional.
    if (!texture.HighResolutionFile.empty()) {
        json["HighResolution"] = texture.HighResolutionFile.string();
    }
    json["PackageName"] = PackageName(project, node);
    json["Width"] = texture.Bitmap.Width();
    json["Height"] = texture.Bitmap.Height();
    json["BitsPerPixel"] = texture.Bitmap.BitsPerPixel();
    // Tests whether a number is present, not its value, so palette 0 is still written as 0.
    // Without a number the key stays, with null.
    if (auto number = PaletteNumber(texture, palettes)) {
        json["Palette"] = *number;
    } else {
        json["Palette"] = nullptr;
    }
    return json;
}

nlohmann::ordered_json SectionToJson(const Project& project, const ProjectNode& section,
                                     const PaletteList& palettes) {
    nlohmann::ordered_json json;
    json["Number"] = section.SectionNumber();
    json["Name"] = section.PartName();
    // Set before the loop so that a section without textures gives an empty array rather than no
    // key.
    json["Textures"] = nlohmann::ordered_json::array();
    for (const auto& texture : section.Children()) {
        json["Textures"].push_back(TextureToJson(project, *texture, palettes));
    }
    return json;
}

nlohmann::ordered_json SkinToJson(const Project& project, const ProjectNode& skin,
                                  const PaletteList& palettes) {
    nlohmann::ordered_json json;
    json["Caption"] = skin.Caption();
    json["Code"] = skin.SkinCode();
    json["Description"] = skin.SkinDescription();
    json["Sections"] = nlohmann::ordered_json::array();
    for (const auto& section : skin.Children()) {
        json["Sections"].push_back(SectionToJson(project, *section, palettes));
    }
    return json;
}

// The "General" section exactly as a save writes it.
IniSection StoredGeneral(const Project& project) {
    // Builds the text of the project file and parses it back, so there is no second list of option
    // keys here to keep in step with the save.
    const IniFile ini = IniFile::Parse(ProjectFileText(project));
    const IniSection* general = ini.FindSection("General");
    // Returns a copy because general points into ini, which ends with this function. Without a
    // General section the result has no entries.
    return general ? *general : IniSection{};
}

std::string PaletteText(const TObjetoTextura& texture, const PaletteList& palettes) {
    if (auto number = PaletteNumber(texture, palettes)) {
        return std::to_string(*number);
    }
    return "none";
}

} // namespace

// The pointers are borrowed from the textures and do not keep the palettes alive. A project
// without palettes gives an empty list, which the printers show as a count of 0 and not as a
// missing list.
std::vector<const Palette*> PalettesInUse(const Project& project) {
    std::vector<const Palette*> palettes;
    ForEachNode(project.Root(), [&](const ProjectNode& node) {
        // The walk also passes nodes of other levels, and Texture() is asked only of texture
        // nodes.
        if (node.Level() != NodeLevel::Texture) {
            return;
        }
        const Palette* palette = node.Texture().Palette.get();
        // The first use fixes the position: textures holding A, B, none and A again give the list
        // A, B.
        if (palette && std::find(palettes.begin(), palettes.end(), palette) == palettes.end()) {
            palettes.push_back(palette);
        }
    });
    return palettes;
}

namespace {

nlohmann::ordered_json ProjectToJson(const Project& project, const PaletteList& palettes) {
    nlohmann::ordered_json json;
    json["File"] = project.File().string();
    json["Model"] = project.Model().Prefix;
    // Made an object at once, so that it prints as empty braces and not as null when no entry is
    // stored.
    nlohmann::ordered_json general = nlohmann::ordered_json::object();
    for (const IniEntry& entry : StoredGeneral(project).Entries) {
        // Raw entries are skipped. A key stored twice keeps its last value here, while the text
        // form prints both.
        if (!entry.Raw) {
            general[entry.Key] = entry.Value;
        }
    }
    json["General"] = general;
    // Shown whether or not the file stores it (Classic files do not).
    json["PaletteQuality"] = PaletteQualityName(project.Options.Quality);
    json["MaskColor"] = MaskColorText(project.Options.MaskColor); // likewise (magenta)
    json["HighResolution"] = HighResolutionName(project.Options.HighResolution); // (None)
    json["RootCaption"] = project.Root().Caption();
    json["Skins"] = nlohmann::ordered_json::array();
    for (const auto& skin : project.Root().Children()) {
        json["Skins"].push_back(SkinToJson(project, *skin, palettes));
    }
    // Keeps two cases apart: null when there is no list, 0 when the list is empty.
    if (palettes) {
        json["PaletteCount"] = palettes->size();
    } else {
        json["PaletteCount"] = nullptr;
    }
    return json;
}

} // namespace

void PrintProjectJson(std::ostream& out, const Project& project, const PaletteList& palettes) {
    // The whole document is built and turned into a string before out receives any of it, so an
    // exception on the way leaves out untouched.
    out << ProjectToJson(project, palettes).dump(2) << "\n";
}

// Writes straight to out line by line, so unlike the JSON form it can stop part way if a lookup
// throws.
void PrintProject(std::ostream& out, const Project& project, const PaletteList& palettes) {
    out << project.Root().Caption() << "\n"
        << "  File: " << project.File().string() << "\n"
        << "  Model: " << project.Model().Name << " (" << project.Model().Prefix << ")\n";
    out << "  General:";
    for (const IniEntry& entry : StoredGeneral(project).Entries) {
        // Model is left out because the line above already shows it; the JSON form keeps it among
        // the General keys.
        if (!entry.Raw && entry.Key != "Model") {
            out << " " << entry.Key << "=" << entry.Value;
        }
    }
    out << "\n  Palettes: " << (palettes ? std::to_string(palettes->size()) : "not generated")
        << "\n";
    for (const auto& skin : project.Root().Children()) {
        out << "  " << skin->Caption() << "\n";
        for (const auto& section : skin->Children()) {
            out << "    " << section->SectionNumber() << " " << section->PartName() << "\n";
            for (const auto& node : section->Children()) {
                const TObjetoTextura& texture = node->Texture();
                out << "      " << node->Caption() << ": " << PackageName(project, *node) << ", ";
                // A missing image gets this note in place of size and palette. The JSON form
                // writes those fields in either case, beside its Missing flag.
                if (texture.Missing) {
                    out << "image file missing";
                } else {
                    out << texture.Bitmap.Width() << "x" << texture.Bitmap.Height() << "x"
                        << texture.Bitmap.BitsPerPixel() << ", palette "
                        << PaletteText(texture, palettes);
                }
                // The path is printed for missing images too, so the user can see which file was
                // looked for.
                out << "\n"
                    << "        " << texture.Filename.string() << "\n";
            }
        }
    }
}

} // namespace pellisca::cli
