#pragma once

#include "gamecheck/PlayerClassRules.h"
#include "mesh/MeshGameFrame.h"
#include "mesh/TObjeto3D.h"
#include "models/TModelo.h"
#include "platform/Prompt.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellisca {

// Where the model being written came from; decides the 3DFile/Mesh lines,
// the scale and the pitch.
enum class ModelSourceKind {
    PackageMesh, // a mesh in a game package
    Unreal3D,    // _d.3d / _a.3d
    ThreeDS,     // 3D Studio
    MilkShape,   // MilkShape 3D
    Painter3D,
};

// The advanced model support values of a package (its "<package>SkinInfo"
// class). On is false when the package has none.
struct AdvancedModelValues {
    bool On = false;
    std::string TalkTextureID = "C";
    int OldTextureNames = 0;
    std::array<bool, 4> ChangesWithTeam{true, true, true, true}; // slots 0-3
    std::array<bool, 4> ChangesWithFace{false, false, false, false};
};

struct ModelExtensionInput {
    std::string DisplayName; // the model's Name
    ModelSourceKind Source = ModelSourceKind::PackageMesh;
    // Prefix and file names: external file name without folder and extension
    // (and without "_d" for Unreal 3D); for a package mesh its object name.
    std::string BaseName;
    // Package meshes only.
    std::string PackageName; // package file name without folder and extension
    std::string MeshName;
    bool MirrorX = false;
    TMeshGameFrame GameFrame; // how the game stands the mesh
    int FaceSlot = -1;        // below 0: the player class gives no face or team slots
    int TeamSlot1 = -1;
    int TeamSlot2 = -1;
    std::string TeamFormat; // the class's TeamSkin text
    // The player class, written as the model section's class keys; nothing
    // when its Name is empty.
    TModeloClass PlayerClass;
    // The class's rules the sections follow (without advanced model support);
    // nothing: a section per named material.
    std::optional<TPlayerClassRules> ClassRules;
    AdvancedModelValues Ams;
    bool UseCompression = true; // pack into "<base>.plkez"
    // The folder that holds CustomModels; empty means HomeFolder::Get().
    std::filesystem::path Home;
    // Model files: the mesh package the 3DFile key names ("<base>.plkm"),
    // written with the model (packed into the archive, or beside the .plke).
    std::vector<std::uint8_t> MeshFile;
    // The window's status text ("Creating wire bitmap files", ...); may be empty.
    std::function<void(const std::string&)> Status;
};

struct ModelExtensionResult {
    std::vector<std::filesystem::path> FilesWritten; // in writing order
    std::filesystem::path ModelFile;                 // the .plkez, or the .plke when plain
    bool ModelFileWritten = false; // false when the overwrite question was declined
    // Lines for the information list: materials that got no section and why.
    std::vector<std::string> Notes;
};

// Writes the wire bitmaps, the model extension file for objeto and the mesh
// file input.MeshFile (when given) into <home>/CustomModels, packed into
// "<base>.plkez" when UseCompression.
// Status texts go to input.Status; an existing model file (the .plke, or
// for a packed compile the .plkez or a plain .plke it replaces) is only
// replaced after prompt.Ask("Warning", ...) says Yes; declined, nothing is
// written (ModelFile names the file kept). Every file is
// written atomically and the archive is packed from memory: on a PelliscaError
// the folder is as it was.
ModelExtensionResult WriteModelExtension(const TObjeto3D& objeto, const ModelExtensionInput& input,
                                         Prompt& prompt);

// The sections that get a wire bitmap, with the materials each one shows.
struct SectionWire {
    int Number = 0;
    std::vector<int> Materials;
};
std::vector<SectionWire> SectionWires(const TObjeto3D& objeto, const ModelExtensionInput& input);
// The information list's lines on the sections: materials that get none,
// sections the mesh does not draw.
std::vector<std::string> SectionNotes(const TObjeto3D& objeto, const ModelExtensionInput& input);

// The model file's lines in order (no line ends), as the writer saves them.
std::vector<std::string> ModelExtensionLines(const TObjeto3D& objeto,
                                             const ModelExtensionInput& input);

} // namespace pellisca
