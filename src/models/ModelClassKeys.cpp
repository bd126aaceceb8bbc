/*
 * Converts the player class of a model between the keys of an INI section and a TModeloClass.
 * Reading does not reject bad values: a slot or switch that does not parse takes the "not
 * recorded" state of its field, which is -1 for a slot and nullopt for MultiSkinned. Writing
 * leaves out exactly those states and empty texts, so an unrecorded value produces no key.
 */
#include "models/ModelClassKeys.h"

#include "platform/Strings.h"

namespace pellisca {

namespace {

// Slot numbers are bytes in the game's classes.
std::int32_t SlotOf(const IniSection& section, std::string_view key) {
    int value = -1;
    // "255" is kept, while "256" and "-3" both end as -1, so callers need one test for a slot that
    // is not recorded.
    if (!TryParseInt(section.Value(key), value) || value < 0 || value > 255) {
        return -1;
    }
    return value;
}

std::optional<bool> YesNoOf(const IniSection& section, std::string_view key) {
    const std::string value = ToLower(Trim(section.Value(key)));
    if (value == "yes") {
        return true;
    }
    if (value == "no") {
        return false;
    }
    // Kept apart from false, so that the writer can omit the key instead of recording a "no" the
    // file did not hold.
    return std::nullopt;
}

} // namespace

TModeloClass ReadModelClass(const IniSection& section) {
    TModeloClass result;
    result.Name = Trim(section.Value("PlayerClass"));
    result.Mesh = Trim(section.Value("ClassMesh"));
    result.MultiSkinned = YesNoOf(section, "MultiSkinned");
    result.FixedSkin = SlotOf(section, "FixedSkin");
    result.FaceSkin = SlotOf(section, "FaceSkin");
    result.TeamSkin1 = SlotOf(section, "TeamSkin1");
    result.TeamSkin2 = SlotOf(section, "TeamSkin2");
    result.TeamSkin = Trim(section.Value("TeamSkin"));
    result.DefaultSkin = Trim(section.Value("DefaultSkin"));
    result.DefaultFace = Trim(section.Value("DefaultFace"));
    return result;
}

std::vector<std::pair<std::string, std::string>> ModelClassKeys(const TModeloClass& c) {
    std::vector<std::pair<std::string, std::string>> keys;
    if (c.Name.empty()) {
        return keys;
    }
    auto text = [&](const char* key, const std::string& value) {
        if (!value.empty()) {
            keys.emplace_back(key, value);
        }
    };
    auto slot = [&](const char* key, std::int32_t value) {
        // Zero is a valid slot: FixedSkin 0 is written as "0", and only a negative value is left
        // out.
        if (value >= 0) {
            keys.emplace_back(key, std::to_string(value));
        }
    };
    text("PlayerClass", c.Name);
    text("ClassMesh", c.Mesh);
    // Tests whether a value is present, not what it is, so a recorded false is still written as
    // "no".
    if (c.MultiSkinned) {
        keys.emplace_back("MultiSkinned", *c.MultiSkinned ? "yes" : "no");
    }
    slot("FixedSkin", c.FixedSkin);
    slot("FaceSkin", c.FaceSkin);
    slot("TeamSkin1", c.TeamSkin1);
    slot("TeamSkin2", c.TeamSkin2);
    text("TeamSkin", c.TeamSkin);
    text("DefaultSkin", c.DefaultSkin);
    text("DefaultFace", c.DefaultFace);
    return keys;
}

} // namespace pellisca
