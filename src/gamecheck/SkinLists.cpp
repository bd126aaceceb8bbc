/*
 * Builds the skin and face lists the menu would show from the .int entries, then explains entries
 * that end up in the wrong place or nowhere. Classes of the one-skin kind take whole entries as
 * skins; the others get skins from short texture names and faces from longer ones. Result.Skins
 * and Listed grow together, so an index means the same skin in both. ListFaces needs the finished
 * skin list, and the checks after it need both lists.
 */
#include "gamecheck/GameCheckState.h"

#include <algorithm>
#include <cctype>

namespace pellisca {

namespace {

bool Offered(const GameCheckState& state, const IntTextureEntry& entry) {
    // Tests the full "Package.Texture" name, so it is the start of the package name that decides:
    // "CommandoSkins.cmdo1" is offered to the mesh "Commando".
    return StartsWithNoCase(entry.Name, state.Rules.MeshName);
}

// Takes each offered entry that has a Description and a texture name of at most 5 characters.
// "CommandoSkins.cmdo1" becomes the skin "CommandoSkins.cmdo"; longer names are left to ListFaces.
void ListMultiSkins(GameCheckState& state) {
    for (const IntTextureEntry& entry : state.Entries) {
        if (!Offered(state, entry) || entry.Description.empty() || entry.Texture.size() > 5) {
            continue;
        }
        const std::string base = entry.Texture.substr(0, 4);
        const std::string value = entry.Package + "." + base;
        const auto twice = std::find_if(state.Result.Skins.begin(), state.Result.Skins.end(),
                                        [&](const GameSkin& s) { return s.Value == value; });
        // "cmdo1" and "cmdo2" with a Description each both give the base "cmdo". The first keeps
        // its place and label, and the second is only reported.
        if (twice != state.Result.Skins.end()) {
            state.Add(GameCheckLevel::Warning, entry.Name,
                      "The skin " + Quoted(value) + " is listed twice, as " + Quoted(twice->Label) +
                          " and as " + Quoted(entry.Description) +
                          ": the game takes every entry with a Description and a name of at most "
                          "5 characters as a skin. Keep the Description on " +
                          Quoted(base + "1") + " only.");
            continue;
        }
        // substr took what there was, so "abc" has the base "abc". A name of exactly 4 characters
        // counts as short too, as it has no digit after the base.
        if (entry.Texture.size() < 5) {
            state.Add(GameCheckLevel::Warning, entry.Name,
                      "The skin entry " + Quoted(entry.Texture) +
                          " is shorter than 5 characters: the game stores " + Quoted(value) +
                          " as the skin and looks for its textures as " + Quoted(value + "1") +
                          " and so on. Give the skin a 4-character base followed by a digit.");
        }
        state.Result.Skins.push_back({entry.Description, value, {}});
        // Must be pushed together with the line above: the functions below use one index for both
        // vectors.
        state.Listed.push_back({entry.Package, base, {}, entry.Texture.size() < 5});
    }
}

void ListFaces(GameCheckState& state) {
    // Slots count from 0 and the digits in names from 1, so FaceSkin 1 gives '2'. The remainder
    // keeps it to a single digit: 9 gives '0'.
    const char faceDigit = static_cast<char>('0' + (state.Rules.FaceSkin + 1) % 10);
    for (std::size_t i = 0; i < state.Listed.size(); ++i) {
        ListedSkin& skin = state.Listed[i];
        for (const IntTextureEntry& entry : state.Entries) {
            // The length test also guards substr(5) and Texture[4] below. Only the base is
            // compared, not the package, so an entry of another package with the same 4 characters
            // becomes a face here too. A base shorter than 4 characters matches none of these
            // names.
            if (!Offered(state, entry) || entry.Description.empty() || entry.Texture.size() <= 5 ||
                entry.Texture.compare(0, 4, skin.Base) != 0) {
                continue;
            }
            // With FaceSkin 1, "cmdo2Abc" gives the face "Abc" and its '2' is the expected digit.
            // "cmdo3Abc" also gives "Abc" but is marked as a false face.
            ListedFace face{entry.Package, entry.Texture.substr(5), entry.Texture,
                            entry.Texture[4] != faceDigit};
            state.Result.Skins[i].Faces.push_back(
                {entry.Description, face.Package + "." + face.Name});
            // Moved only after the menu entry above has read the face's package and name.
            skin.Faces.push_back(std::move(face));
        }
    }
}

// Must match bases the same way as ListFaces, so that CheckUnlisted reports exactly the long names
// which became no face.
bool IsFaceOfListedSkin(const GameCheckState& state, const IntTextureEntry& entry) {
    return std::any_of(state.Listed.begin(), state.Listed.end(), [&](const ListedSkin& skin) {
        return entry.Texture.compare(0, 4, skin.Base) == 0;
    });
}

// A Description entry the menu shows nowhere, or only as a face of someone
// else's skin.
void CheckUnlisted(GameCheckState& state) {
    for (const IntTextureEntry& entry : state.Entries) {
        if (!Offered(state, entry) || entry.Description.empty() || entry.Texture.size() <= 5 ||
            IsFaceOfListedSkin(state, entry)) {
            continue;
        }
        const std::string& name = entry.Texture;
        // True when the last character is the only digit: "soldier1" is taken for a skin with the
        // base "soldier". "cmdo2Abc" ends in a letter and gets the other message. Names here have
        // at least 6 characters, so back() and end() - 1 are valid.
        const bool longBase = std::isdigit(static_cast<unsigned char>(name.back())) &&
                              !std::any_of(name.begin(), name.end() - 1, [](char c) {
                                  return std::isdigit(static_cast<unsigned char>(c));
                              });
        if (longBase) {
            state.Add(GameCheckLevel::Error, entry.Name,
                      "The texture " + Quoted(name) + " looks like a skin with the base " +
                          Quoted(name.substr(0, name.size() - 1)) +
                          ", which is longer than 4 characters: the game lists skins only from "
                          "names of at most 5 characters, stores 'Package.' and the first 4 "
                          "characters, and reads a skin back that way when the player's team "
                          "changes. Use a 4-character base.");
        } else {
            state.Add(GameCheckLevel::Warning, entry.Name,
                      "The texture " + Quoted(name) +
                          " has a Description but no skin of this package has the base " +
                          Quoted(name.substr(0, 4)) +
                          ": the game lists it only as a face of another package's skin with "
                          "that base. Add the skin or remove the Description.");
        }
    }
}

// The face list keeps only the part after the 5th character, so the texture loaded is put together
// again with the face slot's digit. With FaceSkin 1, "cmdo3Abc" is shown as "Abc", and choosing it
// loads "cmdo2Abc".
void CheckFalseFaces(GameCheckState& state) {
    const int faceSlot = state.Rules.FaceSkin + 1;
    for (std::size_t i = 0; i < state.Listed.size(); ++i) {
        for (const ListedFace& face : state.Listed[i].Faces) {
            if (!face.False) {
                continue;
            }
            state.Add(GameCheckLevel::Warning, face.Package + "." + face.Texture,
                      "The texture " + Quoted(face.Texture) +
                          " has a Description, so the face list of " +
                          Quoted(state.Result.Skins[i].Value) + " shows it as the face " +
                          Quoted(face.Name) + "; choosing it loads " +
                          Quoted(state.Listed[i].Base + std::to_string(faceSlot) + face.Name) +
                          " for the face. Remove the Description of " + Quoted(face.Texture) +
                          " unless it is a face.");
        }
    }
}

// The server browser names a skin by the Description of its <skin>1 entry.
void CheckBrowserNames(GameCheckState& state) {
    for (std::size_t i = 0; i < state.Result.Skins.size(); ++i) {
        const GameSkin& skin = state.Result.Skins[i];
        if (state.Listed[i].Short) {
            continue; // reported as too short already
        }
        // A skin can be listed through another digit: with a Description on "cmdo2" alone, the
        // menu shows the skin, but the entry "cmdo1" sought here is missing or has no Description.
        // The search covers all entries of the file, not just the listed ones.
        const std::string first = skin.Value + "1";
        const auto entry =
            std::find_if(state.Entries.begin(), state.Entries.end(),
                         [&](const IntTextureEntry& e) { return SameNoCase(e.Name, first); });
        if (entry == state.Entries.end() || entry->Description.empty()) {
            state.Add(GameCheckLevel::Warning, first,
                      "The server browser shows a player's skin by the Description of " +
                          Quoted(first) + ", which " +
                          (entry == state.Entries.end() ? std::string("is not registered")
                                                        : std::string("has none")) +
                          ": it shows no name for " + Quoted(skin.Value) +
                          ". Put the skin's Description on " + Quoted(first) + ".");
        }
    }
}

// Stores the whole entry name as the skin's value, with no base cut from it and no limit on its
// length. An entry without a Description is reported but still listed.
void ListOneSkins(GameCheckState& state) {
    for (const IntTextureEntry& entry : state.Entries) {
        if (!Offered(state, entry) || StartsWithNoCase(entry.Texture, "T_")) {
            continue;
        }
        if (entry.Description.empty()) {
            state.Add(GameCheckLevel::Warning, entry.Name,
                      "The skin " + Quoted(entry.Name) +
                          " has no Description: the menu lists it with an empty name. Add a "
                          "Description.");
        }
        state.Result.Skins.push_back({entry.Description, entry.Name, {}});
        // Faces stays empty, as ListFaces does not run for this kind, and Short is false because
        // there is no 4-character base to fall short of.
        state.Listed.push_back({entry.Package, entry.Texture, {}, false});
    }
}

void CheckNothingListed(GameCheckState& state) {
    if (!state.Result.Skins.empty()) {
        return;
    }
    const std::string& mesh = state.Rules.MeshName;
    // Separates the causes of an empty list: either no name begins with the mesh name, or some do
    // but none qualifies as a skin. For a one-skin class the second case means that all offered
    // entries begin with "T_", the only ones ListOneSkins passes over.
    const bool offered = std::any_of(state.Entries.begin(), state.Entries.end(),
                                     [&](const IntTextureEntry& e) { return Offered(state, e); });
    std::string why;
    if (!offered) {
        why = "it lists only entries whose \"Package.Texture\" name begins with the mesh name " +
              Quoted(mesh) + ", and none does. Name the package " + Quoted(mesh + "...") +
              " (for example " + Quoted(mesh + "Skins") + ").";
    } else if (state.Rules.Kind == SkinRulesKind::OneSkin) {
        why = "every entry whose name begins with " + Quoted(mesh) +
              " is a team texture (\"T_...\"). Register the skin textures in the .int.";
    } else {
        why = "a skin is an entry with a Description whose texture name has at most 5 "
              "characters, and there is none. Put the skin's Description on its first texture "
              "(such as 'abcd1').";
    }
    state.Add(GameCheckLevel::Error, state.IntFileName,
              "The Player Setup menu lists no skin of " + Quoted(state.IntFileName) + " for " +
                  state.ClassLabel() + ": " + why);
}

} // namespace

void ListSkins(GameCheckState& state) {
    if (state.Rules.Kind == SkinRulesKind::OneSkin) {
        ListOneSkins(state);
    } else {
        ListMultiSkins(state);
        ListFaces(state);
        CheckUnlisted(state);
        // Boss classes use the same lists but skip this check, so their faces are not tested
        // against the face slot's digit.
        if (state.Rules.Kind == SkinRulesKind::MultiSkinned) {
            CheckFalseFaces(state);
        }
        CheckBrowserNames(state);
    }
    // Runs last for every kind, as it judges the finished list.
    CheckNothingListed(state);
}

} // namespace pellisca
