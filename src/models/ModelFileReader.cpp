/*
 * Turns a model file, plain or packed, into a TModelo in two steps: the bytes are parsed to INI
 * text in memory, then the model section of that text is turned into a model. The caller holds the
 * parsed text between the steps and hands it on together with the path, which the model needs for
 * its Location and mesh file. The format version decides which layout reader fills the parts. A
 * file that cannot be read or holds no model gives an empty result, while errors met inside a
 * model reach the caller as exceptions.
 */
#include "models/ModelFileReader.h"

#include "models/ModelClassKeys.h"
#include "models/ModelFiles.h"
#include "models/ModelKeys.h"
#include "models/ModelLayouts.h"
#include "models/ModelPresets.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/ZipArchive.h"

#include <string_view>

namespace pellisca {

namespace {

// Model files are a few kilobytes; a larger file is not one.
constexpr std::uintmax_t MaxModelFileBytes = 16u << 20;

IniFile ParseBytes(const std::vector<std::uint8_t>& bytes) {
    return IniFile::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// "3DFile": the folder of the model file joined with the value.
std::string File3DOf(const std::filesystem::path& modelFile, const std::string& value) {
    // Joined with the folder, an empty value would name the folder itself, and ReadModel would
    // then take the model to have a mesh file.
    if (value.empty()) {
        return {};
    }
    if (IsAbsoluteStoredPath(value)) {
        return NormaliseSeparators(value);
    }
    return ToStoredPath(modelFile.parent_path() / NormaliseSeparators(value));
}

// Each field's present value is passed as the fallback, so the defaults of TModelo must be in
// place before this runs.
void ReadPlacement(const IniSection& section, TModelo& model) {
    auto number = [&](std::string_view key, float& field) {
        field = ParseFloatDef(Trim(section.Value(key)), field);
    };
    number("ScaleX", model.ScaleX);
    number("ScaleY", model.ScaleY);
    number("ScaleZ", model.ScaleZ);
    number("OffsetX", model.OffsetX);
    number("OffsetY", model.OffsetY);
    number("OffsetZ", model.OffsetZ);
    number("Pitch", model.Pitch);
    number("Roll", model.Roll);
    number("Turn", model.Turn);
}

} // namespace

std::optional<std::size_t> FindModelSection(const IniFile& ini) {
    const auto& sections = ini.Sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // This is a prefix test, so "Model" and "ModelOld" both match.
        if (StartsWithText(sections[i].Name, "model")) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<IniFile> ReadModelFileIni(const std::filesystem::path& modelFile) {
    try {
        if (!IsPackedModelFileName(modelFile)) {
            return ParseBytes(ReadFileBytes(modelFile, MaxModelFileBytes));
        }
        // The entry name follows the archive's own name: "Foo.plkez" is searched for "Foo.plke",
        // so renaming only the archive changes the entry that is asked for.
        auto entry = modelFile.stem().string() + ".plke";
        auto bytes = ZipArchive::ReadEntry(modelFile, entry, MaxModelFileBytes);
        if (!bytes) {
            return std::nullopt;
        }
        return ParseBytes(*bytes);
    } catch (const std::exception&) {
        // An unreadable file or broken archive holds no model.
        return std::nullopt;
    }
}

std::unique_ptr<TModelo> ReadModel(const IniFile& ini, const std::filesystem::path& modelFile) {
    auto index = FindModelSection(ini);
    if (!index) {
        return nullptr;
    }
    const IniSection& section = ini.Sections()[*index];
    int version = 1;
    // A missing or unreadable version means the first layout; a number other than 1, so 3 as well
    // as 2, means the second.
    bool secondLayout = TryParseInt(section.Value("FormatVersion"), version) && version != 1;
    if (section.Value("Prefix").empty()) {
        return nullptr;
    }

    auto model = std::make_unique<TModelo>();
    // File and section are joined by '|', as in "CustomModels/Foo.plke|Model"; the code that
    // writes back to the file splits the text there.
    model->Location = ToStoredPath(modelFile) + "|" + section.Name;
    model->Name = section.Value("Name");
    model->Prefix = section.Value("Prefix");
    model->File3D = File3DOf(modelFile, section.Value("3DFile"));
    model->GameIsUT = GameFromString(section.Value("Game"));
    model->Mesh = section.Value("Mesh");
    if (model->Mesh.empty()) {
        model->Mesh = section.Value("LodMesh");
    }
    model->AMS = IsYes(section.Value("AMS"));
    model->RecommendedFirstFace = section.Value("RecommendedFirstFace");
    model->JustOneSkin = IsYes(section.Value("JustOneSkin"));
    model->FirstFourCheck = IsYes(section.Value("FirstFourCheck"));
    model->URL = section.Value("URL");
    model->SDK = section.Value("SDK");
    model->Author = section.Value("Author");
    model->PlayerClass = ReadModelClass(section);
    // -1 means that no index was read; the key is looked at in the first layout only.
    model->TalkTextureIndex = -1;
    if (!secondLayout) {
        int talk = -1;
        if (TryParseInt(section.Value("TalkTextureIndex"), talk)) {
            model->TalkTextureIndex = talk;
        }
    }
    // Without a mesh the placement keys mean nothing and keep their defaults.
    if (!model->File3D.empty() || !model->Mesh.empty()) {
        ReadPlacement(section, *model);
    }
    model->MirrorX = IsYes(section.Value("MirrorX"));
    model->GameHanded = IsYes(section.Value("GameHanded"));

    ReadPresets(section, *model);
    model->HasMasked = false;
    // The second layout keeps its parts in sections of their own, so its reader needs the whole
    // INI and the model section's position.
    if (secondLayout) {
        ReadSecondLayoutParts(ini, *index, *model);
    } else {
        ReadFirstLayoutParts(section, *model);
    }
    return model;
}

} // namespace pellisca
