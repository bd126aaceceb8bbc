#pragma once

// The "External model file" page's steps: the model information of a chosen
// file, then the mesh step that reads the selected object or frame.

#include "mesh/TObjeto3D.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "platform/Prompt.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pellisca {

struct ExternalModelInfo {
    ModelSourceKind Kind = ModelSourceKind::ThreeDS;
    std::filesystem::path File; // as chosen
    // Unreal 3D: the chosen path without its extension and its last two
    // characters ("Commando_d.3d" -> "Commando"); else the chosen path.
    std::filesystem::path SourcePath;
    std::vector<std::string> Information; // the information list's lines
    std::vector<std::string> Objects;     // one caption per selectable number
    int MaxFrame = 0;                     // highest meshnum; "(max. %d)"
};

// The kind by the file's extension in any letter case (".3ds", ".ms3d",
// ".p3d", ".3d"); nothing for any other.
std::optional<ModelSourceKind> ExternalModelKindOf(const std::filesystem::path& file);

// The partner file of an Unreal 3D source path: source + suffix ("_d.3d",
// "_a.3d"), found without regard to letter case.
std::filesystem::path Unreal3DFile(const std::filesystem::path& sourcePath,
                                   const std::string& suffix);

// Model-information step. Status texts through prompt.SetWaitText. Fails with
// "Unknown file format." for other extensions, with the reader's message
// (naming the file) for bad files. An Unreal 3D animation file whose last
// frames are cut short gives a "WARNING" naming both frame counts; only its
// complete frames are offered.
ExternalModelInfo ReadExternalModelInformation(const std::filesystem::path& file, Prompt& prompt);

// Mesh step: replaces objeto with object or frame meshnum of the file
// (Painter3D with its quadrant materials). An Unreal 3D pair gives every
// complete frame, meshnum as DefaultFrame and the sequence "All". On an
// error objeto is unchanged.
void ReadExternalMesh(const ExternalModelInfo& info, int meshnum, TObjeto3D& objeto,
                      Prompt& prompt);

// The source file's name without folder and extension (for Unreal 3D without
// the "_d" too): the menu name proposed and the model's base name.
std::string ExternalModelBaseName(const ExternalModelInfo& info);

} // namespace pellisca
