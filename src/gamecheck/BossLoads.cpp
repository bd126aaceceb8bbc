/*
 * Works out which textures the game would load for the registered skins and reports the missing
 * ones. The skins in state.Result.Skins must be filled in first; for each skin and each of
 * GameTeams the code appends rows to state.Result.Loads, whether found or not, and passes messages
 * to state.Add. SimulateBossLoads runs LoadBossSkin per skin and again per face,
 * SimulateOneSkinLoads runs LoadOneSkin per skin. Rows repeat for each combination, but messages
 * are held to one per problem of a skin.
 */
#include "gamecheck/GameCheckState.h"

#include <array>
#include <set>

namespace pellisca {

namespace {

// Records one load and tells whether the texture itself exists; a fallback that is found still
// returns false, so callers can report the gap. A fallback that does not exist is left out of the
// row.
bool Row(GameCheckState& state, const std::string& skin, const std::string& face,
         const GameTeam& team, const std::string& slot, const std::string& texture,
         const std::string& fallback = {}) {
    GameLoad load{skin, face, team.Name, slot, texture, state.Exists(texture), {}};
    if (!load.Found && !fallback.empty() && state.Exists(fallback)) {
        load.Fallback = fallback;
    }
    state.Result.Loads.push_back(load);
    return load.Found;
}

// TBoss: slots 0 to 3 take S1..S4, in team games S1T_n..S4T_n, the first
// falling back to S1 and the others to nothing; the portrait is S5Xan.
void LoadBossSkin(GameCheckState& state, const GameSkin& skin, const std::string& face,
                  std::set<std::string>& reported) {
    const std::string& defaultSkin = state.Rules.DefaultSkin;
    // The key is the texture's name and the set is shared by all teams and faces of one skin, so a
    // missing portrait is reported once although each of them asks for it.
    auto once = [&](const std::string& key, GameCheckLevel level, const std::string& text) {
        if (reported.insert(key).second) {
            state.Add(level, key, text);
        }
    };
    for (const GameTeam& team : GameTeams) {
        const std::string suffix = team.TextureSuffix();
        std::string s = skin.Value;
        const bool plainFound = state.Exists(s + "1");
        if (!plainFound) {
            once(s + "1", GameCheckLevel::Error,
                 "The skin " + Quoted(s) + " has no texture " + Quoted(s + "1") +
                     ": the game shows " + state.DefaultSkinText() + " instead. Add the texture " +
                     Quoted(s + "1") + ".");
        }
        if (!team.IsTeam()) {
            // In team games the skin's own plain texture is the first choice of fallback, and the
            // default skin's team texture serves only when that is missing. Row must stay the left
            // operand of the && because it also records the load: with plainFound first, a skin
            // without its plain texture would lose its team rows. The warning is held back in that
            // case, since the error above already covers the slot.
            Row(state, skin.Value, face, team, "0", s + "1", defaultSkin + "1");
        } else if (!Row(state, skin.Value, face, team, "0", s + "1" + suffix,
                        plainFound ? s + "1" : defaultSkin + "1" + suffix) &&
                   plainFound) {
            once(s + "1" + suffix, GameCheckLevel::Warning,
                 "The skin " + Quoted(s) + " has no team texture " + Quoted(s + "1" + suffix) +
                     ": in team games slot 0 shows the plain " + Quoted(s + "1") +
                     " and the team colour does not change. Add the team textures " +
                     Quoted(s + "1T_0") + " to " + Quoted(s + "1T_3") + ".");
        }
        // From here on the names are built from the default skin, so a skin without its first
        // texture is checked for the default's other textures and portrait. The rows still carry
        // the chosen skin. This must follow slot 0, whose names use the chosen skin.
        if (!plainFound) {
            s = defaultSkin;
        }
        for (int slot = 1; slot <= 3; ++slot) {
            // Slots count from 0 and textures from 1, so slot 3 takes the name ending in 4 before
            // the suffix.
            const std::string texture = s + std::to_string(slot + 1) + suffix;
            if (!Row(state, skin.Value, face, team, std::to_string(slot), texture)) {
                once(texture, GameCheckLevel::Warning,
                     "The skin " + Quoted(skin.Value) + " has no texture " + Quoted(texture) +
                         ": " + (team.IsTeam() ? "in team games the" : "the") +
                         " Boss takes no other texture for slot " + std::to_string(slot) +
                         ", so the slot keeps the model's own texture. Add the texture.");
            }
        }
        if (!Row(state, skin.Value, face, team, "portrait", s + "5Xan")) {
            once(s + "5Xan", GameCheckLevel::Warning,
                 "The skin " + Quoted(s) + " has no portrait " + Quoted(s + "5Xan") +
                     ": the Boss's portrait is always that texture, whatever the face, so the "
                     "game shows none. Add the texture " +
                     Quoted(s + "5Xan") + ".");
        }
    }
}

// TNali, TCow: the skin in slot 0 without teams, the package's team texture
// in team games; the portrait is the skin + "Face", + "-Face", or the
// class's default face.
void LoadOneSkin(GameCheckState& state, const GameSkin& skin) {
    const TPlayerClassRules& rules = state.Rules;
    const std::string& v = skin.Value;
    const std::string portrait = v + "Face";
    const std::string dashed = v + "-Face";
    for (const GameTeam& team : GameTeams) {
        if (!team.IsTeam()) {
            Row(state, v, "", team, "0", v);
        } else {
            // The skin plays no part in this name, so all skins of the class get the same team
            // rows. A missing team texture shows only in its row and adds no message.
            Row(state, v, "", team, "0", rules.TeamTextureBase + team.Digit());
        }
        // Not built by Row, because the default face is entered as the fallback without a test
        // that it exists. The dashed name goes before it when found.
        GameLoad load{v, "", team.Name, "portrait", portrait, state.Exists(portrait), {}};
        if (!load.Found) {
            load.Fallback = state.Exists(dashed) ? dashed : rules.DefaultFace;
        }
        state.Result.Loads.push_back(load);
    }
    if (!state.Exists(v)) {
        // The message names only the part after the last dot. Without a dot rfind returns npos,
        // adding 1 wraps to 0 and the whole name is shown.
        state.Add(GameCheckLevel::Error, v,
                  "The skin " + Quoted(v) + " is registered but the package has no texture " +
                      Quoted(v.substr(v.rfind('.') + 1)) +
                      ": the game cannot load it. Add the texture or remove the entry.");
    }
    // These messages stand after the team loop because they do not depend on the team. A portrait
    // found under the dashed name is enough to keep this one silent.
    if (!state.Exists(portrait) && !state.Exists(dashed)) {
        state.Add(GameCheckLevel::Note, v,
                  "The skin " + Quoted(v) + " has no portrait " + Quoted(portrait) + " or " +
                      Quoted(dashed) + ": the game shows the class's default face " +
                      Quoted(rules.DefaultFace) + ".");
    }
}

} // namespace

void SimulateBossLoads(GameCheckState& state) {
    state.Add(GameCheckLevel::Note, state.Rules.ClassName,
              "The game offers the Boss class in the Player Setup menu only after the ladder "
              "is beaten.");
    for (std::size_t i = 0; i < state.Result.Skins.size(); ++i) {
        const GameSkin& skin = state.Result.Skins[i];
        // Made once per skin and outside the face loop: faces add their own rows but do not repeat
        // messages. The next skin starts with an empty set, so a texture missing from the default
        // skin can be reported again there.
        std::set<std::string> reported;
        // The empty face stands for the skin with no face chosen, so a skin without faces still
        // gets its rows.
        LoadBossSkin(state, skin, "", reported);
        for (const GameFace& face : skin.Faces) {
            LoadBossSkin(state, skin, face.Value, reported);
        }
        if (!skin.Faces.empty()) {
            state.Add(GameCheckLevel::Note, skin.Value,
                      "The Boss ignores the chosen face: every face of " + Quoted(skin.Value) +
                          " looks the same and has the portrait " + Quoted(skin.Value + "5Xan") +
                          ".");
        }
    }
}

void SimulateOneSkinLoads(GameCheckState& state) {
    for (const GameSkin& skin : state.Result.Skins) {
        LoadOneSkin(state, skin);
    }
    // One note serves the whole class, as the team textures are the same for each skin. It is left
    // out when there is no skin or no team texture base to speak of.
    if (!state.Result.Skins.empty() && !state.Rules.TeamTextureBase.empty()) {
        const std::string& base = state.Rules.TeamTextureBase;
        state.Add(GameCheckLevel::Note, base,
                  "In team games " + state.ClassLabel() + " players wear the team textures " +
                      Quoted(base + "0") + " to " + Quoted(base + "3") +
                      " whatever skin is chosen: the skins show only outside team games.");
    }
}

} // namespace pellisca
