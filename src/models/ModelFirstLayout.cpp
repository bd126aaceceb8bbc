/*
 * Reads the parts of a first-layout model from the values Section1 to Section8 of its model
 * section. Each value is split at commas: the first item is the part's name, later ones set a flag
 * or the texture size, and unknown words are ignored. The naming formats are looked up once and
 * shared by the parts handed to AddPart.
 */
#include "models/ModelKeys.h"
#include "models/ModelLayouts.h"
#include "platform/Strings.h"

#include <vector>

namespace pellisca {

namespace {

struct FlagWord {
    const char* Word;
    std::uint32_t Flag;
};

constexpr FlagWord FlagWords[] = {
    {"TEAM", SectionFlag::Team},
    {"FACE", SectionFlag::Face},
    {"NOINT", SectionFlag::NoINT},
    {"ONEMIPMAP", SectionFlag::OneMipMap},
    {"LODSETWORLD", SectionFlag::LODSetWorld},
    {"TALKTEXTURE", SectionFlag::TalkTexture},
    {"MASKED", SectionFlag::Masked},
    {"TRANSLUCENT", SectionFlag::Translucent},
    {"CANNOTRESAMPLE", SectionFlag::CannotResample},
};

constexpr std::string_view TextureIsWord = "TEXTUREIS";

} // namespace

void ReadFirstLayoutParts(const IniSection& modelSection, TModelo& model) {
    auto formatDefault =
        OrDefault(modelSection.Value("FormatDefault"), DefaultFormat::NoTeamNoFace);
    auto formatFace = OrDefault(modelSection.Value("FormatFace"), DefaultFormat::NoTeamFace);
    auto formatTeam = OrDefault(modelSection.Value("FormatTeam"), DefaultFormat::TeamNoFace);
    auto formatTalk = OrDefault(modelSection.Value("FormatTalk"), DefaultFormat::Talk);

    for (int n = 1; n <= 8; ++n) {
        auto value = modelSection.Value("Section" + std::to_string(n));
        if (value.empty()) {
            continue;
        }
        std::vector<std::string> items;
        SplitString(value, ",", items);
        // The section number is the starting value of the flags word and the flags are ORed onto
        // it, so no flag may share a bit with the numbers 1 to 8.
        auto flags = static_cast<std::uint32_t>(n);
        std::string widthText;
        std::string heightText;
        // Starts at 1 because items[0] is the name; a value of just "Head" gives a part without
        // flags.
        for (std::size_t i = 1; i < items.size(); ++i) {
            auto word = ToUpper(Trim(items[i]));
            // The size is attached to the word, so only the beginning is compared.
            // "TextureIs128x64" has become "TEXTUREIS128X64" by now, and its rest "128X64" splits
            // at the upper-case "X" into "128" and "64".
            if (word.starts_with(TextureIsWord)) {
                auto size = word.substr(TextureIsWord.size());
                widthText = GetField(size, 'X', 0);
                heightText = GetField(size, 'X', 1);
                continue;
            }
            for (const auto& flagWord : FlagWords) {
                if (word == flagWord.Word) {
                    flags |= flagWord.Flag;
                }
            }
        }
        // Evaluated only after the last word, since TALKTEXTURE may follow the size and affects
        // both the fallback size and the format chosen below.
        bool talk = (flags & SectionFlag::TalkTexture) != 0;
        int width = 0;
        int height = 0;
        TextureSizeOf(widthText, heightText, talk, width, height);
        if ((flags & SectionFlag::Masked) != 0) {
            model.HasMasked = true;
        }
        // A talk part takes FormatTalk in the place of FormatFace. The format for team and face
        // together has no key in this layout and is the built-in default.
        model.AddPart(Trim(items[0]), flags, width, height, formatDefault,
                      talk ? formatTalk : formatFace, formatTeam, DefaultFormat::TeamFace);
    }
}

} // namespace pellisca
