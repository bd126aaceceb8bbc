/*
 * Turns a loaded package model and the compile options into the mesh and settings the extension
 * writer takes, and looks up existing model files by base name. The mesh is built as a copy, so
 * the loaded model stays unchanged and can be compiled again with other options. Mesh and settings
 * must come from the same options, since the mirror choice both shapes the vertices and is passed
 * on as a setting.
 */
#include "modelcompiler/PackageModelCompile.h"

#include "modelcompiler/ModelClassRules.h"
#include "platform/Paths.h"

#include <algorithm>
#include <utility>

namespace pellisca {

namespace {

int ChosenFrame(const TPackageModel& model, const PackageCompileOptions& options) {
    const int frames = static_cast<int>(model.Objeto.Frames.size());
    int first = 0;
    // A negative option means the model's selected sequence; an index outside the list leaves the
    // start at frame 0.
    const int sequence = options.Sequence >= 0 ? options.Sequence : model.SelectedSequence;
    if (sequence >= 0 && static_cast<std::size_t>(sequence) < model.Sequences.size()) {
        first = model.Sequences[static_cast<std::size_t>(sequence)].FirstFrame;
    }
    // Added in 64 bits so that the sum cannot overflow int. The limit is the whole mesh, not the
    // sequence: first frame 30 plus 5 in a mesh of 32 frames gives 31. The inner max keeps the
    // bounds in order, as clamp requires, when there are no frames.
    const std::int64_t chosen = std::int64_t{first} + options.Frame;
    return static_cast<int>(std::clamp<std::int64_t>(chosen, 0, std::max(frames - 1, 0)));
}

} // namespace

TObjeto3D PackageCompileObjeto(const TPackageModel& model, const PackageCompileOptions& options) {
    TObjeto3D objeto;
    const TObjeto3D& source = model.Objeto;
    if (model.Kind == PackageMeshKind::SkeletalMesh) {
        // Only the chosen pose is kept, so the sequences and default frame, which refer to the
        // full frame list, are not copied.
        if (!source.Frames.empty()) {
            objeto.Frames.push_back(
                source.Frames[static_cast<std::size_t>(ChosenFrame(model, options))]);
        }
    } else {
        objeto.Frames = source.Frames;
        objeto.Sequences = source.Sequences;
        objeto.DefaultFrame = source.DefaultFrame;
    }
    objeto.TexCoords = source.TexCoords;
    objeto.Triangles = source.Triangles;
    objeto.MaterialNames = source.MaterialNames;
    if (options.MirrorX) {
        // The mirror image of the game's view: the mesh as stored.
        for (TObjeto3DFrame& frame : objeto.Frames) {
            for (TObjeto3DVertex& vertex : frame) {
                vertex = MirrorVertex(vertex, TMeshMirror::GameView, model.GameFrame.Right);
            }
        }
        for (TObjeto3DTriangle& tri : objeto.Triangles) {
            // A reflection reverses the winding; swapping corners 0 and 2 turns it back, (a, b, c)
            // becoming (c, b, a). The texture corners move along so that each vertex keeps its own
            // coordinate.
            std::swap(tri.Vertex[0], tri.Vertex[2]);
            std::swap(tri.TexCoord[0], tri.TexCoord[2]);
        }
    }
    return objeto;
}

ModelExtensionInput PackageCompileInput(const TPackageModel& model,
                                        const PackageCompileOptions& options) {
    ModelExtensionInput input;
    input.DisplayName = options.DisplayName.empty() ? model.Entry.Caption : options.DisplayName;
    input.Source = ModelSourceKind::PackageMesh;
    input.BaseName = model.MeshName;
    input.PackageName = model.PackageName;
    input.MeshName = model.MeshName;
    input.MirrorX = options.MirrorX;
    input.GameFrame = model.GameFrame;
    input.FaceSlot = model.Entry.FaceSlot;
    input.TeamSlot1 = model.Entry.TeamSlot1;
    input.TeamSlot2 = model.Entry.TeamSlot2;
    input.TeamFormat = model.Entry.TeamFormat;
    // Without a class name, ClassRules and PlayerClass keep their defaults.
    if (!model.Entry.ClassName.empty()) {
        const TPlayerClassRules rules = RulesOfPlayerClass(model.Entry, model.MeshName);
        input.ClassRules = rules;
        input.PlayerClass = RecordOfRules(rules, model.Entry.TeamFormat);
    }
    input.Ams = model.Ams.Values;
    // Must follow the copy of Values, which would otherwise overwrite On.
    input.Ams.On = model.Ams.Status == AdvancedModelStatus::Yes;
    input.UseCompression = options.UseCompression;
    input.Home = options.Home;
    return input;
}

ModelExtensionResult CompilePackageModel(const TPackageModel& model,
                                         const PackageCompileOptions& options, Prompt& prompt) {
    prompt.SetWaitText("Compiling");
    const TObjeto3D objeto = PackageCompileObjeto(model, options);
    return WriteModelExtension(objeto, PackageCompileInput(model, options), prompt);
}

std::optional<std::filesystem::path> ExistingModelFile(const std::filesystem::path& home,
                                                       const std::string& base) {
    const std::filesystem::path folder = (home.empty() ? HomeFolder::Get() : home) / "CustomModels";
    // The order decides when both files exist: ".plkez" wins. The extension is appended, not
    // replaced, so base "a.b" looks for "a.b.plkez".
    for (const char* extension : {".plkez", ".plke"}) {
        if (auto found = FindExistingPath(folder / (base + extension));
            found && std::filesystem::is_regular_file(*found)) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace pellisca
