/*
 * Builds the text of a second layout model file in memory and touches no file. The values pass
 * through one small text builder, which refuses line breaks, so a value cannot turn into further
 * keys. The model section comes first because the reader of this layout takes parts only from
 * sections after it. An exception ends the build, and the caller gets no partial text.
 */
#include "models/ModelFileWriter.h"

#include "models/ModelClassKeys.h"
#include "models/ModelPresets.h"
#include "platform/Error.h"
#include "platform/Strings.h"

namespace pellisca {

namespace {

class IniText {
public:
    // A blank line separates sections; the first one gets none because the text is still empty.
    void Section(std::string_view name) {
        if (!text_.empty()) {
            text_ += "\r\n";
        }
        text_ += "[";
        text_ += name;
        text_ += "]\r\n";
    }
    void Key(std::string_view key, std::string_view value) {
        // A line break would start a line of its own and read back as another key.
        if (value.find_first_of("\r\n") != std::string_view::npos) {
            throw PelliscaError("Invalid model file value for " + std::string(key) +
                                ": it holds a line break");
        }
        text_ += key;
        text_ += "=";
        text_ += value;
        text_ += "\r\n";
    }
    // Leaves an empty value out altogether, where Key would write the bare "URL=".
    void KeyIfSet(std::string_view key, std::string_view value) {
        if (!value.empty()) {
            Key(key, value);
        }
    }
    // A false flag is left out, since a missing key reads back as not set.
    void YesIf(std::string_view key, bool set) {
        if (set) {
            Key(key, "Yes");
        }
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

void WritePart(IniText& ini, const TModeloPartItem& item) {
    using namespace SectionFlag;
    const TModeloPart& part = item.Part;
    ini.Section("Section" + std::to_string(part.SectionNumber()));
    ini.Key("Name", item.Name);
    // TeamNeed counts only together with Team: without Team no key is written. Face and FaceNeed
    // work the same way.
    if (part.Has(Team)) {
        ini.Key("Team", part.Has(TeamNeed) ? "Need" : "Yes");
    }
    if (part.Has(Face)) {
        ini.Key("Face", part.Has(FaceNeed) ? "Need" : "Yes");
    }
    // Default and TeamFace have no plain "Yes" form here; the key appears only for a requirement.
    if (part.Has(DefaultNeed)) {
        ini.Key("Default", "Need");
    }
    if (part.Has(TeamFaceNeed)) {
        ini.Key("TeamFace", "Need");
    }
    ini.YesIf("NoINT", part.Has(NoINT));
    ini.YesIf("OneMipMap", part.Has(OneMipMap));
    ini.YesIf("LODSetWorld", part.Has(LODSetWorld));
    ini.YesIf("TalkTexture", part.Has(TalkTexture));
    ini.YesIf("Masked", part.Has(Masked));
    ini.YesIf("Translucent", part.Has(Translucent));
    ini.YesIf("CannotResample", part.Has(CannotResample));
    // Width comes first: 256 by 128 is written as "256x128".
    ini.Key("TextureSize", std::to_string(part.Width) + "x" + std::to_string(part.Height));
    ini.Key("FormatNoTeamNoFace", part.FormatNoTeamNoFace);
    ini.Key("FormatNoTeamFace", part.FormatNoTeamFace);
    ini.Key("FormatTeamNoFace", part.FormatTeamNoFace);
    ini.Key("FormatTeamFace", part.FormatTeamFace);
}

} // namespace

std::string SecondLayoutText(const TModelo& model, std::string_view game) {
    IniText ini;
    // The section name is fixed, so it can differ from the one in the model's Location when the
    // model was read from a section such as "Model1".
    ini.Section("Model");
    ini.Key("Name", model.Name);
    ini.KeyIfSet("URL", model.URL);
    ini.KeyIfSet("SDK", model.SDK);
    ini.KeyIfSet("Author", model.Author);
    // ReadModel picks the second layout by this value; without it the part sections below would
    // not be read.
    ini.Key("FormatVersion", "2");
    ini.Key("Prefix", model.Prefix);
    ini.Key("Game", game);
    // Written even when empty. A name that was read from "LodMesh" comes out under this key, as
    // both end up in the same field.
    ini.Key("Mesh", model.Mesh);
    ini.YesIf("AMS", model.AMS);
    ini.KeyIfSet("RecommendedFirstFace", model.RecommendedFirstFace);
    ini.YesIf("JustOneSkin", model.JustOneSkin);
    ini.YesIf("FirstFourCheck", model.FirstFourCheck);
    for (const auto& [key, value] : ModelClassKeys(model.PlayerClass)) {
        ini.Key(key, value);
    }
    const std::pair<const char*, float> placement[] = {
        {"ScaleX", model.ScaleX},   {"ScaleY", model.ScaleY},   {"ScaleZ", model.ScaleZ},
        {"OffsetX", model.OffsetX}, {"OffsetY", model.OffsetY}, {"OffsetZ", model.OffsetZ},
        {"Pitch", model.Pitch},     {"Roll", model.Roll},       {"Turn", model.Turn},
    };
    for (const auto& [key, value] : placement) {
        ini.Key(key, FormatFloatShortest(value));
    }
    ini.YesIf("MirrorX", model.MirrorX);
    ini.YesIf("GameHanded", model.GameHanded);
    // Keys count from 1 without gaps: index 0 becomes "Preset1".
    for (std::size_t i = 0; i < model.Presets.size(); ++i) {
        ini.Key("Preset" + std::to_string(i + 1), FormatPresetLine(model.Presets[i]));
    }
    // Two parts may share a section number; each still gets a section of its own, in part order.
    for (const auto& item : model.Parts) {
        WritePart(ini, item);
    }
    return ini.Text();
}

} // namespace pellisca
