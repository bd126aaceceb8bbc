/*
 * Plays through the texture lookups the game makes for each skin, with no face and with each
 * listed face, in each entry of GameTeams. Every lookup becomes a row in Result.Loads, found or
 * not, and the missing textures become messages. SimulateLoads gives each skin its own SkinLoader,
 * whose sets keep a texture missing under several faces or teams from being reported again.
 * Result.Skins, Listed and Rules must be filled beforehand, with Skins and Listed in the same
 * order, since one index serves both.
 */
#include "gamecheck/GameCheckState.h"

#include <array>
#include <map>
#include <set>

namespace pellisca {

namespace {

// The loads of one skin, face and team, and the problems found on the way,
// each reported once per skin (or face) whatever the team.
class SkinLoader {
public:
    SkinLoader(GameCheckState& state, std::size_t skin) : state_(state), skin_(skin) {}

    void Run() {
        const GameSkin& skin = state_.Result.Skins[skin_];
        const ListedSkin& listed = state_.Listed[skin_];
        // The pass without a face is the one that can report a missing plain face, so it is needed
        // even when the skin has faces. The loop takes references because missingTeams_ keeps
        // pointers to these elements; copies would leave them dangling.
        for (const GameTeam& team : GameTeams) {
            LoadFace(skin, nullptr, team);
        }
        for (const ListedFace& face : listed.Faces) {
            for (const GameTeam& team : GameTeams) {
                LoadFace(skin, &face, team);
            }
        }
        // Must follow all the loads: missingTeams_ is complete only after every face and team has
        // been tried.
        ReportTeams(skin.Value);
        if (listed.Faces.empty()) {
            state_.Add(GameCheckLevel::Warning, skin.Value,
                       "The skin " + Quoted(skin.Value) +
                           " has no face: bots take the skin package from the face, so a bot "
                           "given this skin wears " +
                           state_.DefaultSkinText() + ". Add at least one face.");
        }
    }

private:
    // Appends the row; returns whether the texture is found. With a fallback
    // the row names it when the texture is missing and the fallback exists.
    bool Row(const GameSkin& skin, const ListedFace* face, const GameTeam& team, int slot,
             const std::string& texture, const std::string& fallback = {}) {
        GameLoad load;
        load.Skin = skin.Value;
        load.Face = face ? face->Package + "." + face->Name : "";
        load.Team = team.Name;
        load.Slot = slot < 0 ? "portrait" : std::to_string(slot);
        load.Texture = texture;
        load.Found = state_.Exists(texture);
        // The fallback is named only if it exists, so a row with Found false and an empty Fallback
        // means that neither texture is there.
        if (!load.Found && !fallback.empty() && state_.Exists(fallback)) {
            load.Fallback = fallback;
        }
        const bool found = load.Found;
        state_.Result.Loads.push_back(std::move(load));
        // A fallback does not count as found, which lets callers warn even when the game has
        // something to show.
        return found;
    }

    void LoadFace(const GameSkin& skin, const ListedFace* face, const GameTeam& team) {
        const TPlayerClassRules& rules = state_.Rules;
        std::string s = skin.Value;
        // Slots count from 0 and texture names from 1: with FixedSkin 0 the skin
        // "CommandoSkins.cmdo" needs "CommandoSkins.cmdo1".
        const std::string fixed = s + std::to_string(rules.FixedSkin + 1);
        const bool fixedFound = Row(skin, face, team, rules.FixedSkin, fixed,
                                    rules.DefaultSkin + std::to_string(rules.FixedSkin + 1));
        // Keeps the requested face for the rows, because face itself is cleared below when the
        // skin falls back. The rows then still tell which choice led to the default skin.
        const ListedFace* chosen = face;
        if (!fixedFound) {
            // The whole skin falls back to the class's default skin, without a face.
            s = rules.DefaultSkin;
            face = nullptr;
            Once(fixed, GameCheckLevel::Error,
                 "The skin " + Quoted(skin.Value) + " has no texture " + Quoted(fixed) + " (slot " +
                     std::to_string(rules.FixedSkin) + "): the game shows " +
                     state_.DefaultSkinText() + " instead and drops the face. Add the texture " +
                     Quoted(fixed) + ".");
        }
        // From here on s is the skin really shown, either the requested one or the default, so the
        // names below follow the fallback.
        const std::string plainFace = s + std::to_string(rules.FaceSkin + 1);
        const std::string facePackage = face ? face->Package : s.substr(0, s.find('.'));
        const std::string base = s.substr(s.find('.') + 1);
        const std::string faceName = face ? face->Name : "";
        // The face name goes after the slot digit. Skin "CommandoSkins.cmdo" with face "Hero" from
        // the same package and FaceSkin 1 gives "CommandoSkins.cmdo2Hero", with
        // "CommandoSkins.cmdo2" as fallback. The package is the face's own, which may differ from
        // the skin's.
        const std::string faceTexture =
            face ? facePackage + "." + base + std::to_string(rules.FaceSkin + 1) + faceName
                 : plainFace;
        const bool faceFound = Row(skin, chosen, team, rules.FaceSkin, faceTexture, plainFace);
        // No warning when the face was dropped, as the error about the fixed texture covers that
        // case. Faces marked False get their rows but no message.
        if (face && !faceFound && !face->False) {
            Once(faceTexture, GameCheckLevel::Warning,
                 "The face " + Quoted(face->Texture) + " of the skin " + Quoted(skin.Value) +
                     " has no texture " + Quoted(faceTexture) + ": the game shows the plain face " +
                     Quoted(plainFace) + " instead. Add the face texture.");
        } else if (!face && !faceFound && fixedFound) {
            Once(plainFace, GameCheckLevel::Warning,
                 "The skin " + Quoted(skin.Value) + " has no plain face " + Quoted(plainFace) +
                     ": without a face, and for faces whose texture is missing, the slot keeps "
                     "the model's own texture. Add the texture " +
                     Quoted(plainFace) + ".");
        }
        // Without a team these slots load the plain texture. With one they load the plain name
        // plus the team's suffix, such as "CommandoSkins.cmdo3T_0" for slot 2, and fall back to
        // the plain one.
        for (int slot : {rules.TeamSkin1, rules.TeamSkin2}) {
            const std::string plain = s + std::to_string(slot + 1);
            if (!team.IsTeam()) {
                if (!Row(skin, chosen, team, slot, plain) && fixedFound &&
                    slot != rules.FixedSkin) {
                    Once(plain, GameCheckLevel::Warning,
                         "The skin " + Quoted(skin.Value) + " has no texture " + Quoted(plain) +
                             " (slot " + std::to_string(slot) +
                             "): the slot keeps the model's own texture. Add the texture.");
                }
                continue;
            }
            const std::string teamTexture = plain + team.TextureSuffix();
            if (!Row(skin, chosen, team, slot, teamTexture, plain) && fixedFound) {
                // Collected rather than reported at once, so that ReportTeams can name all teams
                // of a plain texture in one message. The set absorbs the repeats that each further
                // face brings.
                missingTeams_[plain].insert(&team);
            }
        }
        // The portrait always has the digit 5, whatever the slots of the class:
        // "CommandoSkins.cmdo5Hero" in the example above.
        const std::string portrait = facePackage + "." + base + "5" + faceName;
        // Row stands first in the condition so that its row is recorded in every case. The team
        // test keeps the warning from repeating for each team.
        if (!Row(skin, chosen, team, -1, portrait) && face && !face->False && !team.IsTeam()) {
            state_.Add(GameCheckLevel::Warning, face->Package + "." + face->Texture,
                       "The face " + Quoted(face->Texture) + " has no portrait " +
                           Quoted(base + "5" + faceName) +
                           ": the game shows no portrait for it. Add a talk texture for the "
                           "face.");
        }
    }

    void ReportTeams(const std::string& skin) {
        for (const auto& [plain, teams] : missingTeams_) {
            std::string names;
            for (const GameTeam* team : teams) {
                names += (names.empty() ? "" : ", ") + Quoted(plain + team->TextureSuffix()) +
                         " (" + team->Name + ")";
            }
            // begin() is valid because an entry of missingTeams_ is created only together with its
            // first team.
            state_.Add(GameCheckLevel::Warning, plain + (*teams.begin())->TextureSuffix(),
                       "The skin " + Quoted(skin) + " has no team texture " + names +
                           ": in team games the slot shows the plain " + Quoted(plain) +
                           " and the team colour does not change. Add the team textures " +
                           Quoted(plain + "T_0") + " to " + Quoted(plain + "T_3") + ".");
        }
    }

    void Once(const std::string& key, GameCheckLevel level, std::string text) {
        // The key is the missing texture's name and also the subject of the message. insert
        // reports true only for a new key, so the first text for a texture is the one kept.
        if (reported_.insert(key).second) {
            state_.Add(level, key, std::move(text));
        }
    }

    GameCheckState& state_;
    std::size_t skin_;
    // The teams whose texture a plain texture lacks, in the order of GameTeams.
    std::map<std::string, std::set<const GameTeam*>> missingTeams_;
    std::set<std::string> reported_;
};

} // namespace

void SimulateLoads(GameCheckState& state) {
    for (std::size_t i = 0; i < state.Result.Skins.size(); ++i) {
        // A fresh loader for each skin starts with empty sets, so a texture that two skins lack is
        // reported for both.
        SkinLoader(state, i).Run();
    }
}

} // namespace pellisca
