/*
 * Reads a model's texture parts from the numbered sections that follow its model section in the
 * ini file. The keys of each matching section are folded into one flags word with the section
 * number in its low four bits, then passed with the size and the four formats to TModelo::AddPart.
 * AddPart finds the wire bitmap through the model's Location, so Location has to be set before the
 * parts are read.
 */
#include "models/ModelKeys.h"
#include "models/ModelLayouts.h"
#include "platform/Strings.h"

#include <algorithm>
#include <optional>

namespace pellisca {

namespace {

// The number n of "Section<n>" (any case), when it fits the section field.
std::optional<int> SectionNumberOf(const std::string& name) {
    constexpr std::string_view prefix = "section";
    if (!StartsWithText(name, prefix)) {
        return std::nullopt;
    }
    auto digits = std::string_view(name).substr(prefix.size());
    // The four-digit limit keeps std::stoi within int range. Leading zeros pass, so "Section0012"
    // gives 12, while "Section16" gets through here and fails the mask test below.
    if (digits.empty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int n = std::stoi(std::string(digits));
    if (n > static_cast<int>(SectionFlag::NumberMask)) {
        return std::nullopt; // does not fit the 4-bit section number
    }
    return n;
}

struct BooleanKey {
    const char* Key;
    std::uint32_t Flag;
};

constexpr BooleanKey BooleanKeys[] = {
    {"NoINT", SectionFlag::NoINT},
    {"OneMipMap", SectionFlag::OneMipMap},
    {"LODSetWorld", SectionFlag::LODSetWorld},
    {"TalkTexture", SectionFlag::TalkTexture},
    {"Masked", SectionFlag::Masked},
    {"Translucent", SectionFlag::Translucent},
    {"CannotResample", SectionFlag::CannotResample},
};

void ReadPart(const IniSection& section, int n, TModelo& model) {
    // n is 0 to 15 here, so it cannot spill into the flag bits, which start at 0x1000.
    auto flags = static_cast<std::uint32_t>(n);
    auto team = section.Value("Team");
    if (!Trim(team).empty()) {
        flags |= SectionFlag::Team; // "Team=No" still allows teams
        if (IsNeed(team)) {
            flags |= SectionFlag::TeamNeed;
        }
    }
    auto face = section.Value("Face");
    if (!Trim(face).empty()) {
        flags |= SectionFlag::Face;
        if (IsNeed(face)) {
            flags |= SectionFlag::FaceNeed;
        }
    }
    if (IsNeed(section.Value("Default"))) {
        flags |= SectionFlag::DefaultNeed;
    }
    // Sets only the need bit and does not imply Team or Face; DescribePart mentions it only when
    // both of those are set too.
    if (IsNeed(section.Value("TeamFace"))) {
        flags |= SectionFlag::TeamFaceNeed;
    }
    for (const auto& key : BooleanKeys) {
        if (IsYes(section.Value(key.Key))) {
            flags |= key.Flag;
        }
    }
    bool talk = (flags & SectionFlag::TalkTexture) != 0;
    if (talk) {
        // With several talk sections the last one read wins; with none the index keeps the value
        // it had.
        model.TalkTextureIndex = n;
    }
    if ((flags & SectionFlag::Masked) != 0) {
        model.HasMasked = true;
    }
    // Lowercased first so that "256X128" also splits at 'x', into "256" and "128".
    auto size = ToLower(Trim(section.Value("TextureSize")));
    int width = 0;
    int height = 0;
    TextureSizeOf(GetField(size, 'x', 0), GetField(size, 'x', 1), talk, width, height);
    model.AddPart(section.Value("Name"), flags, width, height,
                  OrDefault(section.Value("FormatNoTeamNoFace"), DefaultFormat::NoTeamNoFace),
                  OrDefault(section.Value("FormatNoTeamFace"), DefaultFormat::NoTeamFace),
                  OrDefault(section.Value("FormatTeamNoFace"), DefaultFormat::TeamNoFace),
                  OrDefault(section.Value("FormatTeamFace"), DefaultFormat::TeamFace));
}

} // namespace

void ReadSecondLayoutParts(const IniFile& ini, std::size_t modelSectionIndex, TModelo& model) {
    const auto& sections = ini.Sections();
    // Other section names are skipped without ending the scan, and two sections with the same
    // number give two parts.
    for (std::size_t i = modelSectionIndex + 1; i < sections.size(); ++i) {
        if (auto n = SectionNumberOf(sections[i].Name)) {
            ReadPart(sections[i], *n, model);
        }
    }
}

} // namespace pellisca
