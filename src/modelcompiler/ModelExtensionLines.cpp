/*
 * Builds the text lines of a model file and lists the sections that get wire bitmaps.
 * ModelExtensionLines puts the [Model] header first, then placement, class keys and the sections.
 * Those come from one of two plans: the class's, when FollowsClass holds, or else one section for
 * each material PlanSections picks. SectionWires and SectionNotes choose with the same test, so
 * bitmaps, notes and text agree on the numbering.
 */
#include "modelcompiler/AdjustMaterials.h"
#include "modelcompiler/ClassSections.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "modelcompiler/ModelPlacement.h"
#include "modelcompiler/ModelSections.h"
#include "models/ModelClassKeys.h"
#include "platform/Strings.h"

#include <algorithm>

namespace pellisca {

namespace {

// A value stays on its own line: line breaks in names from files and
// packages would otherwise open keys of their own.
std::string OneLine(std::string text) {
    // Each character is swapped for one space, so a CR LF pair leaves two.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return text;
}

bool IsPackage(const ModelExtensionInput& input) {
    return input.Source == ModelSourceKind::PackageMesh;
}

// One texture name pattern for each mix of team and face. With middle "C" the last line is
// FormatTeamFace=%SKIN%CT_%TEAM%%FACE%; the percent words are written literally, not filled in
// here.
void AddAmsFormats(std::vector<std::string>& lines, const std::string& middle) {
    lines.push_back("FormatNoTeamNoFace=%SKIN%" + middle);
    lines.push_back("FormatNoTeamFace=%SKIN%" + middle + "%FACE%");
    lines.push_back("FormatTeamNoFace=%SKIN%" + middle + "T_%TEAM%");
    lines.push_back("FormatTeamFace=%SKIN%" + middle + "T_%TEAM%%FACE%");
}

// The pattern is the class's text with %TEAM% straight behind it: Skin.T_ gives
// FormatTeamNoFace=Skin.T_%TEAM%. An empty text leaves Team=Yes alone.
void AddTeamLine(std::vector<std::string>& lines, const std::string& teamFormat) {
    lines.push_back("Team=Yes");
    if (!teamFormat.empty()) {
        lines.push_back("FormatTeamNoFace=" + teamFormat + "%TEAM%");
    }
}

// i must be a valid index into MaterialNames; it is not checked here. Material 0 becomes
// [Section1], the same number SectionWires gives it.
void AddSection(std::vector<std::string>& lines, const TObjeto3D& objeto, int i,
                const ModelExtensionInput& input) {
    const auto& material = objeto.MaterialNames[static_cast<std::size_t>(i)];
    const auto teamFormat = OneLine(input.TeamFormat);
    lines.push_back("");
    lines.push_back("[Section" + std::to_string(i + 1) + "]");
    lines.push_back("Name=" + OneLine(ToUpper(material.Name)));
    if (!input.Ams.On) {
        // With a face slot known, only that slot gets Face and only the two team slots get Team;
        // one slot can have both. A team slot of -1 matches no material. With FaceSlot below 0 the
        // section gets both.
        if (input.FaceSlot >= 0) {
            if (i == input.FaceSlot) {
                lines.push_back("Face=Yes");
            }
            if (i == input.TeamSlot1 || i == input.TeamSlot2) {
                AddTeamLine(lines, teamFormat);
            }
        } else {
            lines.push_back("Face=Yes");
            AddTeamLine(lines, teamFormat);
        }
    } else {
        // The support describes slots 0 to 3; a higher slot changes with
        // neither face nor team.
        if (i < 4) {
            if (input.Ams.ChangesWithFace[static_cast<std::size_t>(i)]) {
                lines.push_back("Face=Yes");
            }
            if (input.Ams.ChangesWithTeam[static_cast<std::size_t>(i)]) {
                lines.push_back("Team=Yes");
            }
        }
        if (input.Ams.OldTextureNames == 0) {
            AddAmsFormats(lines, "%SECTION0%");
        }
    }
    // The mask drops the tag's other bits. A null key means this kind adds no line.
    if (const char* key = SectionKindKey(material.Tag & MaterialKind::Mask)) {
        lines.emplace_back(key);
    }
}

// This section stands for no material of the mesh, and SectionWires adds no entry for it.
void AddTalkSection(std::vector<std::string>& lines, const ModelExtensionInput& input) {
    lines.push_back("");
    lines.push_back("[Section" + std::to_string(TalkSectionNumber) + "]");
    lines.push_back("Name=Talk Texture");
    lines.push_back("Face=Yes");
    if (input.Ams.On) {
        lines.push_back("Team=Yes");
    }
    lines.push_back("OneMipMap=Yes");
    lines.push_back("LODSetWorld=Yes");
    lines.push_back("TextureSize=64x64");
    lines.push_back("TalkTexture=Yes");
    if (input.Ams.On) {
        AddAmsFormats(lines, OneLine(input.Ams.TalkTextureID));
    }
}

// The class decides the sections; advanced model support, where a package
// has it, describes them itself.
bool FollowsClass(const ModelExtensionInput& input) {
    // Ams.On counts only for a package mesh, so a model file with rules follows them even when the
    // flag is set. The test therefore gives the same answer for the caller's input and for the
    // copy ModelExtensionLines adjusts.
    return input.ClassRules.has_value() && !(input.Ams.On && IsPackage(input));
}

void AddClassSection(std::vector<std::string>& lines, const ClassSection& section) {
    lines.push_back("");
    lines.push_back("[Section" + std::to_string(section.Number) + "]");
    lines.push_back("Name=" + OneLine(section.Name));
    for (const std::string& key : section.Keys) {
        lines.push_back(OneLine(key));
    }
}

} // namespace

std::vector<SectionWire> SectionWires(const TObjeto3D& objeto, const ModelExtensionInput& input) {
    std::vector<SectionWire> wires;
    if (FollowsClass(input)) {
        for (const ClassSection& section : PlanClassSections(objeto, *input.ClassRules).Sections) {
            // A class section without materials still gets its text in ModelExtensionLines, but no
            // bitmap.
            if (!section.Materials.empty()) {
                wires.push_back({section.Number, section.Materials});
            }
        }
        return wires;
    }
    for (int i : PlanSections(objeto).Materials) {
        wires.push_back({i + 1, {i}});
    }
    return wires;
}

std::vector<std::string> SectionNotes(const TObjeto3D& objeto, const ModelExtensionInput& input) {
    return FollowsClass(input) ? PlanClassSections(objeto, *input.ClassRules).Notes
                               : PlanSections(objeto).Notes;
}

std::vector<std::string> ModelExtensionLines(const TObjeto3D& objeto,
                                             const ModelExtensionInput& given) {
    // Advanced model support is a package's.
    ModelExtensionInput input = given;
    // Cleared on the copy because AddSection and AddTalkSection test Ams.On without looking at the
    // source.
    input.Ams.On = input.Ams.On && IsPackage(input);
    std::vector<std::string> lines = {
        "[Model]", "FormatVersion=2", "Name=" + OneLine(input.DisplayName), "URL=",
        "SDK=",    "Author=",         "Prefix=" + OneLine(input.BaseName),
    };
    if (IsPackage(input)) {
        lines.push_back("Game=UnrealTournament");
        lines.push_back("Mesh=" + OneLine(input.PackageName) + "." + OneLine(input.MeshName));
        if (input.MirrorX) {
            lines.push_back("MirrorX=Yes");
        }
    } else {
        lines.push_back("3DFile=" + OneLine(input.BaseName) + ".plkm");
    }
    for (auto& line : PlacementLines(PlacementForModel(objeto, input))) {
        lines.push_back(std::move(line));
    }
    if (input.Ams.On) {
        lines.push_back("AMS=Yes");
    }
    for (const auto& [key, value] : ModelClassKeys(input.PlayerClass)) {
        lines.push_back(key + "=" + OneLine(value));
    }
    if (FollowsClass(input)) {
        for (const ClassSection& section : PlanClassSections(objeto, *input.ClassRules).Sections) {
            AddClassSection(lines, section);
        }
        return lines;
    }
    for (int i : PlanSections(objeto).Materials) {
        AddSection(lines, objeto, i, input);
    }
    // Counts all named materials, even those PlanSections left out: four still get a talk section,
    // five do not.
    if (objeto.MaterialNames.size() < 5) {
        AddTalkSection(lines, input);
    }
    return lines;
}

} // namespace pellisca
