/*
 * Finds the skin, section and identifier that each texture of a package belongs to by working
 * forwards: it collects the skins, generates the names the model's sections give for each, and
 * looks the texture up among them. Names are compared in lower case. The skins come from the .int
 * entries first and from the texture names after that, so the menu's descriptions win. A place
 * within a skin goes to the first texture that claims it; a texture without a place gets a reason
 * in words instead.
 */
#include "project/PackagePlacement.h"

#include "platform/Strings.h"
#include "project/TextureNaming.h"

#include <map>

namespace pellisca {

namespace {

struct Face {
    std::string Identifier;  // lower case, as the compile names it
    std::string Description; // the face as the menu shows it
};

// Code is in lower case: the 4-character base, or the full texture name for a one-skin class,
// whose Faces stay empty.
struct Skin {
    std::string Code;
    std::string Description;
    std::vector<Face> Faces;
};

// Where a name the compile gives comes from.
struct Origin {
    int Section = 0;
    std::string Identifier;
    std::string Description;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "t_<digit>" at the start: the length of the team part, else 0.
std::size_t TeamPartLength(std::string_view suffix) {
    // The length is tested before the characters are read. "T_1joe" gives 3, which leaves "joe";
    // "t_x" gives 0 and is taken as a face.
    return suffix.size() >= 3 && (suffix[0] == 't' || suffix[0] == 'T') && suffix[1] == '_' &&
                   IsDigit(suffix[2])
               ? 3
               : 0;
}

// Looks at the first 4 characters alone, so longer names pass too; callers that need a section
// digit test the 5th themselves.
bool IsCode(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (!IsSkinCodeCharacter(name[i])) {
            return false;
        }
    }
    return true;
}

// The comparison is exact, so code must already be in lower case. The pointer goes into the vector
// and is invalid once another skin is added.
Skin* FindSkin(std::vector<Skin>& skins, const std::string& code) {
    for (Skin& skin : skins) {
        if (skin.Code == code) {
            return &skin;
        }
    }
    return nullptr;
}

// The first description of a face stays: a later one that differs just in case is dropped. Without
// a description the menu text is the face as spelled in the name.
void AddFace(Skin& skin, std::string_view face, const std::string& description) {
    const std::string identifier = ToLower(face);
    for (const Face& known : skin.Faces) {
        if (known.Identifier == identifier) {
            return;
        }
    }
    skin.Faces.push_back({identifier, description.empty() ? std::string(face) : description});
}

// One-skin classes: every entry not beginning with "T_" is a skin, stored
// with its full name; without a .int, every such texture but the portraits.
std::vector<Skin> OneSkinSkins(const std::vector<std::string>& textures,
                               const std::vector<IntTextureEntry>& entries) {
    std::vector<Skin> skins;
    for (const IntTextureEntry& entry : entries) {
        const std::string code = ToLower(entry.Texture);
        if (!StartsWithText(entry.Texture, "T_") && !FindSkin(skins, code)) {
            skins.push_back(
                {code, entry.Description.empty() ? entry.Texture : entry.Description, {}});
        }
    }
    // An .int that lists nothing but "T_" entries does not come here and yields no skins.
    if (entries.empty()) {
        for (const std::string& texture : textures) {
            if (!StartsWithText(texture, "T_") && !EndsWithText(texture, "face")) {
                skins.push_back({ToLower(texture), texture, {}});
            }
        }
    }
    return skins;
}

// Classes with 4-character bases: the skins and faces the menu lists, then
// the bases and faces of names the .int does not list.
std::vector<Skin> BaseSkins(const std::vector<std::string>& textures,
                            const std::vector<IntTextureEntry>& entries) {
    std::vector<Skin> skins;
    for (const IntTextureEntry& entry : entries) {
        // A described name of 4 or 5 characters stands for the skin itself: "ABCD1" gives the code
        // "abcd". Longer ones are faces and wait for the third loop.
        if (!entry.Description.empty() && entry.Texture.size() <= 5 && IsCode(entry.Texture)) {
            const std::string code = ToLower(entry.Texture.substr(0, 4));
            if (!FindSkin(skins, code)) {
                skins.push_back({code, entry.Description, {}});
            }
        }
    }
    // Runs after the menu's skins, so a code gets itself as description just when no entry
    // described it.
    for (const std::string& texture : textures) {
        if (texture.size() >= 5 && IsCode(texture) && IsDigit(texture[4])) {
            const std::string code = ToLower(texture.substr(0, 4));
            if (!FindSkin(skins, code)) {
                skins.push_back({code, code, {}});
            }
        }
    }
    // Faces need their skin in the list, so both loops that add skins come first. An entry whose
    // base is unknown is passed over. "abcd5joe" gives the face "joe".
    for (const IntTextureEntry& entry : entries) {
        if (!entry.Description.empty() && entry.Texture.size() > 5) {
            if (Skin* skin = FindSkin(skins, ToLower(entry.Texture.substr(0, 4)))) {
                AddFace(*skin, entry.Texture.substr(5), entry.Description);
            }
        }
    }
    // Faces found in texture names come last, so a description from the .int is kept. The team
    // part is cut off first: "abcd5t_1joe" adds "joe", while "abcd5t_1" leaves nothing to add.
    for (const std::string& texture : textures) {
        if (texture.size() <= 5 || !IsDigit(texture[4])) {
            continue;
        }
        // Null when the first 4 characters are no skin code, since the loops above made no skin of
        // such a name.
        Skin* skin = FindSkin(skins, ToLower(texture.substr(0, 4)));
        const std::string_view suffix = std::string_view(texture).substr(5);
        const std::string_view face = suffix.substr(TeamPartLength(suffix));
        if (skin && !face.empty()) {
            AddFace(*skin, face, {});
        }
    }
    return skins;
}

// Every name the compile gives the skin's textures (lower case), first
// variant first.
std::map<std::string, Origin> NamesOfSkin(const TModelo& model, const Skin& skin, bool oneSkin) {
    std::map<std::string, Origin> names;
    auto add = [&](int section, const std::string& identifier, const std::string& description) {
        const std::string name =
            ToLower(GetTextureName(model, skin.Code, std::to_string(section), identifier));
        // emplace keeps the first origin of a name. When two sections or variants give the same
        // name, the earlier part of the model wins, and within a part the plain name goes before
        // team, face and team with face.
        names.emplace(name, Origin{section, identifier, description});
    };
    // A section with both flags adds the plain name, the teams, the faces and each pair: with 2
    // faces and, say, 4 teams that is 1 + 4 + 2 + 8 = 15 names at most.
    for (const TModeloPartItem& item : model.Parts) {
        const TModeloPart& part = item.Part;
        const int n = part.SectionNumber();
        add(n, "", std::string(DefaultLabel));
        if (part.Has(SectionFlag::Team)) {
            for (const TextureTeam team : TextureTeams) {
                add(n, "t_" + std::to_string(TeamNumber(team)), LabelOfTeam(team));
            }
        }
        if (part.Has(SectionFlag::Face)) {
            for (const Face& face : skin.Faces) {
                add(n, face.Identifier, std::string(DefaultLabel) + face.Description);
                if (part.Has(SectionFlag::Team)) {
                    for (const TextureTeam team : TextureTeams) {
                        add(n, "t_" + std::to_string(TeamNumber(team)) + face.Identifier,
                            LabelOfTeam(team) + face.Description);
                    }
                }
            }
        }
        // A second spelling for the section's plain place, with the same empty identifier: if a
        // package holds both names, the later texture is refused. The code is already in lower
        // case, as the lookup needs.
        if (oneSkin && part.Has(SectionFlag::TalkTexture)) {
            names.emplace(skin.Code + "-face", Origin{n, "", std::string(DefaultLabel)});
        }
    }
    return names;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The model must have section n, because the index is used unchecked. Callers pass a number taken
// from the model's parts or test it first.
std::string SectionText(const TModelo& model, int n) {
    const int index = model.IndexOfSection(n);
    return "section " + std::to_string(n) + " (" +
           model.Parts[static_cast<std::size_t>(index)].Name + ")";
}

// Why a name of a class with 4-character bases fits nowhere.
std::string BaseReason(const TModelo& model, const std::string& texture) {
    // The tests go from the start of the name to its end, and each one makes the next read valid:
    // the length before the 5th character, the section before its flags.
    if (texture.size() < 5 || !IsCode(texture)) {
        return "the name does not begin with a 4-character skin code and a section digit";
    }
    if (!IsDigit(texture[4])) {
        return "the 5th character of the name is not a section digit";
    }
    const int n = texture[4] - '0';
    if (model.IndexOfSection(n) < 0) {
        return "the model has no section " + std::to_string(n);
    }
    const int index = model.IndexOfSection(n);
    const TModeloPart& part = model.Parts[static_cast<std::size_t>(index)].Part;
    const std::string_view suffix = std::string_view(texture).substr(5);
    const std::size_t team = TeamPartLength(suffix);
    if (team > 0 && !part.Has(SectionFlag::Team)) {
        return SectionText(model, n) + " of the model takes no team textures";
    }
    // Whatever follows the team part is a face: for "abcd5t_1joe" the suffix has 6 characters, the
    // team part 3, and "joe" is quoted.
    if (suffix.size() > team && !part.Has(SectionFlag::Face)) {
        return SectionText(model, n) + " of the model takes no faces (" +
               Quoted(suffix.substr(team)) + " would be one)";
    }
    // Reached, for example, by a team digit that belongs to none of TextureTeams, since
    // TeamPartLength accepts any digit.
    return "no skin, section, team or face of the model gives this name";
}

std::string OneSkinReason(const TPlayerClassRules& rules, const std::string& texture) {
    if (StartsWithText(texture, "T_")) {
        return "a team texture: in team games " + rules.ClassName +
               " players wear their class's own team textures, and the model has no section "
               "for them";
    }
    return "no skin of the .int gives this name (the skins are its entries, the portraits "
           "their names followed by \"Face\" or \"-Face\")";
}

} // namespace

std::vector<PackagePlacement> PlacePackageTextures(const TModelo& model,
                                                   const TPlayerClassRules& rules,
                                                   const std::vector<std::string>& textures,
                                                   const std::vector<IntTextureEntry>& entries) {
    const bool oneSkin = rules.Kind == SkinRulesKind::OneSkin;
    const std::vector<Skin> skins =
        oneSkin ? OneSkinSkins(textures, entries) : BaseSkins(textures, entries);
    // Runs parallel to skins: names[s] belongs to skins[s].
    std::vector<std::map<std::string, Origin>> names;
    names.reserve(skins.size());
    for (const Skin& skin : skins) {
        names.push_back(NamesOfSkin(model, skin, oneSkin));
    }
    // Which texture took a place: skin index and the place's name.
    std::map<std::pair<std::size_t, std::string>, std::string> taken;
    std::vector<PackagePlacement> placements;
    placements.reserve(textures.size());
    for (const std::string& texture : textures) {
        PackagePlacement placement;
        placement.Texture = texture;
        const std::string name = ToLower(texture);
        // Section 0 means not placed yet, so the search ends at the first skin that takes the
        // texture.
        for (std::size_t s = 0; s < skins.size() && placement.Section == 0; ++s) {
            const auto found = names[s].find(name);
            if (found == names[s].end()) {
                continue;
            }
            const Origin& origin = found->second;
            // The place is the key, not the name, because two names can lead to one place. Section
            // 3 with identifier "t_1joe" gives "3/t_1joe".
            const auto key =
                std::make_pair(s, std::to_string(origin.Section) + "/" + origin.Identifier);
            const auto [at, fresh] = taken.emplace(key, texture);
            // The earlier texture keeps the place. The search stops without trying further skins,
            // and the reason set here keeps the general one below from replacing it.
            if (!fresh) {
                placement.Reason = SectionText(model, origin.Section) + " of the skin " +
                                   Quoted(skins[s].Code) + " already takes " + Quoted(at->second);
                break;
            }
            placement.SkinCode = skins[s].Code;
            placement.SkinDescription = skins[s].Description;
            placement.Section = origin.Section;
            placement.Identifier = origin.Identifier;
            placement.Description = origin.Description;
        }
        if (placement.Section == 0 && placement.Reason.empty()) {
            placement.Reason = oneSkin ? OneSkinReason(rules, texture) : BaseReason(model, texture);
        }
        // Placed or not, each texture adds one result, so the results follow the order of
        // textures.
        placements.push_back(std::move(placement));
    }
    return placements;
}

} // namespace pellisca
