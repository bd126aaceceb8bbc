/*
 * Recognises a model file by its extension and passes it to the reader for that format, in two
 * steps. ReadExternalModelInformation reads the file for its description and the list of
 * selectable frames or meshes; ReadExternalMesh takes the returned info with a chosen number and
 * reads the file again to fill the model. The info carries the kind and paths between the steps,
 * so the files must still be there at the second one. Unreal3D models come as a pair of files,
 * found through a SourcePath without their endings.
 */
#include "modelcompiler/ExternalModel.h"

#include "modelcompiler/MilkShapeReader.h"
#include "modelcompiler/Painter3DReader.h"
#include "modelcompiler/ThreeDSReader.h"
#include "modelcompiler/Unreal3DReader.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <string_view>

namespace pellisca {

namespace {

// Model files larger than this are refused before reading.
constexpr std::uintmax_t MaxModelFileBytes = 256u << 20;

std::vector<std::uint8_t> ReadModelFile(const std::filesystem::path& file) {
    return ReadFileBytes(file, MaxModelFileBytes);
}

std::string Name(const std::filesystem::path& file) {
    return file.string();
}

// The view points into bytes and owns nothing. A temporary vector passed here lives until the end
// of the whole calling expression, which covers the reader's call but nothing after that
// statement.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::string> Numbered(const std::string& caption, int count) {
    std::vector<std::string> list;
    // Numbers start at 0, as meshnum does; a count of 0 or less gives an empty list.
    for (int i = 0; i < count; ++i) {
        list.push_back(caption + " " + std::to_string(i));
    }
    return list;
}

struct Unreal3DFiles {
    std::filesystem::path Data;
    std::filesystem::path Anim;
    std::vector<std::uint8_t> DataBytes;
    std::vector<std::uint8_t> AnimBytes;
};

// Expects info.SourcePath without the _d or _a ending, as ReadExternalModelInformation sets it.
// Both steps come through here and so look for the same pair.
Unreal3DFiles ReadUnreal3DFiles(const ExternalModelInfo& info) {
    Unreal3DFiles f;
    f.Data = Unreal3DFile(info.SourcePath, "_d.3d");
    f.Anim = Unreal3DFile(info.SourcePath, "_a.3d");
    f.DataBytes = ReadModelFile(f.Data);
    f.AnimBytes = ReadModelFile(f.Anim);
    return f;
}

} // namespace

std::optional<ModelSourceKind> ExternalModelKindOf(const std::filesystem::path& file) {
    const std::string ext = ToUpper(file.extension().string());
    if (ext == ".3DS") {
        return ModelSourceKind::ThreeDS;
    }
    if (ext == ".MS3D") {
        return ModelSourceKind::MilkShape;
    }
    if (ext == ".P3D") {
        return ModelSourceKind::Painter3D;
    }
    if (ext == ".3D") {
        return ModelSourceKind::Unreal3D;
    }
    return std::nullopt;
}

std::filesystem::path Unreal3DFile(const std::filesystem::path& sourcePath,
                                   const std::string& suffix) {
    std::filesystem::path file = sourcePath;
    // += lengthens the file name itself; / would make the suffix an entry in a folder of that
    // name.
    file += suffix;
    // Without a match the path comes back as built, so a result does not mean that the file
    // exists.
    if (auto found = FindExistingPath(file)) {
        return *found;
    }
    return file;
}

ExternalModelInfo ReadExternalModelInformation(const std::filesystem::path& file, Prompt& prompt) {
    const auto kind = ExternalModelKindOf(file);
    if (!kind) {
        throw PelliscaError("Unknown file format.");
    }
    prompt.SetWaitText("Loading model information");
    ExternalModelInfo info;
    info.Kind = *kind;
    info.File = file;
    info.SourcePath = file;
    int count = 0;
    switch (*kind) {
    case ModelSourceKind::Unreal3D: {
        std::string stem = file.stem().string();
        // The ending is cut from the stem: tank_d.3d gives tank, so the pair tank_d.3d and
        // tank_a.3d is read whichever of the two was picked. A stem shorter than two characters
        // becomes empty, as size() - 2 would wrap round to a huge length.
        stem = stem.size() >= 2 ? stem.substr(0, stem.size() - 2) : std::string();
        info.SourcePath = file.parent_path() / stem;
        prompt.SetWaitText("Reading Unreal3D model information");
        const Unreal3DFiles f = ReadUnreal3DFiles(info);
        const Unreal3DHeader header =
            ReadUnreal3DHeader(f.DataBytes, Name(f.Data), f.AnimBytes, Name(f.Anim));
        // A non-empty text is only a warning; the information is still filled from the header.
        if (const std::string cut = Unreal3DShortFileText(header, f.Anim.filename().string());
            !cut.empty()) {
            prompt.Message("WARNING", cut, MessageKind::Warning);
        }
        info.Information = Unreal3DInformation(header);
        count = header.FrameCount;
        info.Objects = Numbered("Frame", count);
        break;
    }
    case ModelSourceKind::ThreeDS: {
        prompt.SetWaitText("Reading 3DStudio model information");
        const ThreeDSFile model = ReadThreeDS(ReadModelFile(file), Name(file));
        info.Information = ThreeDSInformation(model);
        count = static_cast<int>(model.Meshes.size());
        for (const ThreeDSMesh& mesh : model.Meshes) {
            info.Objects.push_back(mesh.Name);
        }
        break;
    }
    case ModelSourceKind::MilkShape: {
        prompt.SetWaitText("Reading MilkShape3D model information");
        const MilkShapeFile model = ReadMilkShape(ReadModelFile(file), Name(file));
        info.Information = MilkShapeInformation(model);
        // One entry makes MaxFrame 0, the only number ReadExternalMesh accepts for MilkShape.
        count = 1;
        info.Objects = {"Model"};
        break;
    }
    case ModelSourceKind::Painter3D: {
        prompt.SetWaitText("Reading Painter3D model information");
        const Painter3DInfo model =
            ReadPainter3DInformation(AsText(ReadModelFile(file)), Name(file));
        info.Information = Painter3DInformation(model);
        count = model.MeshCount;
        info.Objects = Numbered("Mesh", count);
        break;
    }
    case ModelSourceKind::PackageMesh:
        break;
    }
    // A file with nothing to select still offers number 0; the mesh step
    // then says what is missing.
    info.MaxFrame = count > 0 ? count - 1 : 0;
    return info;
}

void ReadExternalMesh(const ExternalModelInfo& info, int meshnum, TObjeto3D& objeto,
                      Prompt& prompt) {
    prompt.SetWaitText("Reading mesh");
    switch (info.Kind) {
    case ModelSourceKind::Unreal3D: {
        prompt.SetWaitText("Reading Unreal3D mesh");
        const Unreal3DFiles f = ReadUnreal3DFiles(info);
        ReadUnreal3DAnimation(f.DataBytes, Name(f.Data), f.AnimBytes, Name(f.Anim), meshnum,
                              objeto);
        break;
    }
    case ModelSourceKind::ThreeDS: {
        prompt.SetWaitText("Reading 3DStudio mesh");
        const ThreeDSFile model = ReadThreeDS(ReadModelFile(info.File), Name(info.File));
        ThreeDSMeshToObjeto(model, meshnum, Name(info.File), objeto);
        break;
    }
    case ModelSourceKind::MilkShape: {
        prompt.SetWaitText("Reading MilkShape3D mesh");
        if (meshnum != 0) {
            throw PelliscaError(Name(info.File) + ": a MilkShape 3D model has one mesh only");
        }
        const MilkShapeFile model = ReadMilkShape(ReadModelFile(info.File), Name(info.File));
        MilkShapeToObjeto(model, Name(info.File), objeto);
        break;
    }
    case ModelSourceKind::Painter3D: {
        prompt.SetWaitText("Reading Painter3D mesh");
        // Filled as a local first, so an exception while reading or recreating materials leaves
        // the caller's objeto as it was.
        TObjeto3D result;
        ReadPainter3DMesh(AsText(ReadModelFile(info.File)), Name(info.File), meshnum, result);
        prompt.SetWaitText("Recreating materials for Painter3D model");
        RecreatePainter3DMaterials(result);
        objeto = std::move(result);
        break;
    }
    // ExternalModelKindOf never yields this kind; an info that carries it is refused.
    case ModelSourceKind::PackageMesh:
        throw PelliscaError("Unknown file format.");
    }
}

std::string ExternalModelBaseName(const ExternalModelInfo& info) {
    // SourcePath has no extension left, so its whole file name is taken: for my.tank_d.3d that is
    // my.tank, which stem() would cut to my.
    if (info.Kind == ModelSourceKind::Unreal3D) {
        return info.SourcePath.filename().string();
    }
    return info.File.stem().string();
}

} // namespace pellisca
