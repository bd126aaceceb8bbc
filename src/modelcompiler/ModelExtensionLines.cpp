#include "modelcompiler/AdjustMaterials.h"
#include "modelcompiler/ClassSections.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "modelcompiler/ModelSections.h"
#include "models/ModelClassKeys.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cmath>

namespace pellisca {

namespace {

// A value stays on its own line: line breaks in names from files and
// packages would otherwise open keys of their own.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return text;
}

bool IsPackage(const ModelExtensionInput& input) {
    return input.Source == ModelSourceKind::PackageMesh;
}

// The centre of frame 0's bounding box, axis by axis.
std::array<double, 3> FrameCentre(const TObjeto3D& objeto) {
    std::array<double, 3> low{2147483648.0, 2147483648.0, 2147483648.0};
    std::array<double, 3> high{-2147483648.0, -2147483648.0, -2147483648.0};
    if (!objeto.Frames.empty()) {
        for (const auto& vertex : objeto.Frames[0]) {
            const double v[3] = {vertex.x, vertex.y, vertex.z};
            for (std::size_t a = 0; a < 3; ++a) {
                if (std::isfinite(v[a])) {
                    low[a] = std::min(low[a], v[a]);
                    high[a] = std::max(high[a], v[a]);
                }
            }
        }
    }
    std::array<double, 3> centre{};
    for (std::size_t a = 0; a < 3; ++a) {
        centre[a] = (low[a] + high[a]) / 2;
    }
    return centre;
}

std::string Offset(double value) {
    auto text = FormatFixed(value, 3);
    return text == "-0.000" ? "0.000" : text;
}

void AddAmsFormats(std::vector<std::string>& lines, const std::string& middle) {
    lines.push_back("FormatNoTeamNoFace=%SKIN%" + middle);
    lines.push_back("FormatNoTeamFace=%SKIN%" + middle + "%FACE%");
    lines.push_back("FormatTeamNoFace=%SKIN%" + middle + "T_%TEAM%");
    lines.push_back("FormatTeamFace=%SKIN%" + middle + "T_%TEAM%%FACE%");
}

void AddTeamLine(std::vector<std::string>& lines, const std::string& teamFormat) {
    lines.push_back("Team=Yes");
    if (!teamFormat.empty()) {
        lines.push_back("FormatTeamNoFace=" + teamFormat + "%TEAM%");
    }
}

void AddSection(std::vector<std::string>& lines, const TObjeto3D& objeto, int i,
                const ModelExtensionInput& input) {
    const auto& material = objeto.MaterialNames[static_cast<std::size_t>(i)];
    const auto teamFormat = OneLine(input.TeamFormat);
    lines.push_back("");
    lines.push_back("[Section" + std::to_string(i + 1) + "]");
    lines.push_back("Name=" + OneLine(ToUpper(material.Name)));
    if (!input.Ams.On) {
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
    if (const char* key = SectionKindKey(material.Tag & MaterialKind::Mask)) {
        lines.emplace_back(key);
    }
}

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
    const std::string scale = IsPackage(input) ? "1.5" : "1.0";
    for (const char* axis : {"X", "Y", "Z"}) {
        lines.push_back(std::string("Scale") + axis + "=" + scale);
    }
    auto centre = FrameCentre(objeto);
    lines.push_back("OffsetX=" + Offset(-centre[0]));
    lines.push_back("OffsetY=" + Offset(-centre[1]));
    lines.push_back("OffsetZ=" + Offset(-centre[2]));
    const bool pitched =
        input.Source == ModelSourceKind::ThreeDS || input.Source == ModelSourceKind::Unreal3D;
    lines.push_back(pitched ? "Pitch=90" : "Pitch=0");
    lines.push_back("Roll=0");
    lines.push_back("Turn=0");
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
    if (objeto.MaterialNames.size() < 5) {
        AddTalkSection(lines, input);
    }
    return lines;
}

} // namespace pellisca
