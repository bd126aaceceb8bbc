/*
 * Plans the sections of a model from the texture slots its player class loads and the materials
 * its mesh draws. PlanClassSections picks one of two ways by the rules' kind: one section per
 * slot, or a single section for a skin that covers the whole mesh. Both start from SlotUses, which
 * joins material names, kinds and triangles by material number, and both can add a portrait
 * section at the end. The slot way also writes notes for slots that are dropped or not drawn.
 */
#include "modelcompiler/ClassSections.h"

#include "modelcompiler/AdjustMaterials.h"
#include "modelcompiler/ModelSections.h"
#include "platform/Strings.h"

#include <algorithm>
#include <set>

namespace pellisca {

namespace {

constexpr int kBossFaceSlot = 3;

// What the mesh gives a slot: its material's name and kind, whether any
// triangle is drawn with it.
struct SlotUse {
    std::string Name;
    std::int32_t Kind = MaterialKind::Normal;
    bool Drawn = false;
};

std::vector<SlotUse> SlotUses(const TObjeto3D& objeto) {
    std::vector<SlotUse> uses(objeto.MaterialNames.size());
    for (std::size_t i = 0; i < uses.size(); ++i) {
        uses[i].Name = ToUpper(objeto.MaterialNames[i].Name);
        uses[i].Kind = objeto.MaterialNames[i].Tag & MaterialKind::Mask;
    }
    for (const TObjeto3DTriangle& triangle : objeto.Triangles) {
        // Numbers below 0 or past the last material name have no entry to mark. The sign is tested
        // first because the cast would turn -1 into a huge index.
        if (triangle.Material >= 0 && static_cast<std::size_t>(triangle.Material) < uses.size()) {
            uses[static_cast<std::size_t>(triangle.Material)].Drawn = true;
        }
    }
    return uses;
}

// A material counts for the skin only when it has a name and is no weapon, so a weapon material
// adds no slot beyond those the class loads.
bool IsBodySlot(const SlotUse& use) {
    return !use.Name.empty() && use.Kind != MaterialKind::Weapon;
}

void AddKindKey(std::vector<std::string>& keys, std::int32_t kind) {
    // A null key means that the kind has none; nothing is added then.
    if (const char* key = SectionKindKey(kind)) {
        keys.emplace_back(key);
    }
}

std::string SlotName(int slot) {
    return "SKIN" + std::to_string(slot);
}

ClassSection Portrait(std::vector<std::string> extraKeys) {
    ClassSection talk;
    talk.Number = TalkSectionNumber;
    talk.Name = "Talk Texture";
    talk.Keys = std::move(extraKeys);
    for (const char* key :
         {"OneMipMap=Yes", "LODSetWorld=Yes", "TextureSize=64x64", "TalkTexture=Yes"}) {
        talk.Keys.emplace_back(key);
    }
    return talk;
}

// Slots the class loads and slots the mesh draws, each its own section.
ClassSectionPlan SlotSections(const TObjeto3D& objeto, const TPlayerClassRules& rules) {
    const bool boss = rules.Kind == SkinRulesKind::Boss;
    const std::vector<SlotUse> uses = SlotUses(objeto);
    std::set<int> loaded;
    if (boss) {
        loaded = {0, 1, 2, 3};
    } else {
        loaded = {rules.FixedSkin, rules.FaceSkin, rules.TeamSkin1, rules.TeamSkin2};
    }
    std::set<int> slots;
    // Negative numbers in the rules name no slot. The set merges a slot with two roles, such as a
    // fixed skin that is also a team skin, into one section, and hands the slots on in ascending
    // order.
    for (int slot : loaded) {
        if (slot >= 0) {
            slots.insert(slot);
        }
    }
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (IsBodySlot(uses[i])) {
            slots.insert(static_cast<int>(i));
        }
    }
    ClassSectionPlan plan;
    for (int slot : slots) {
        // Sections count from 1 and slots from 0, so the slot is compared after adding 1.
        if (slot + 1 > HighestSectionNumber) {
            plan.Notes.push_back("Texture slot " + std::to_string(slot) + " would be section " +
                                 std::to_string(slot + 1) +
                                 ", beyond the last section a model holds (" +
                                 std::to_string(HighestSectionNumber) + "): no section.");
            continue;
        }
        // Null when the class loads a slot beyond the mesh's material names: with 2 materials,
        // slot 3 has no entry, so the steps below test the pointer first.
        const SlotUse* use = static_cast<std::size_t>(slot) < uses.size()
                                 ? &uses[static_cast<std::size_t>(slot)]
                                 : nullptr;
        ClassSection section;
        section.Number = slot + 1;
        section.Name = use && IsBodySlot(*use) ? use->Name : SlotName(slot);
        // Materials stays empty unless the slot has a named body material with at least one
        // triangle.
        const bool drawn = use && IsBodySlot(*use) && use->Drawn;
        if (drawn) {
            section.Materials.push_back(slot);
        } else {
            section.Name += " (not drawn on this mesh; the game loads it)";
            plan.Notes.push_back("Section " + std::to_string(slot + 1) + " (texture slot " +
                                 std::to_string(slot) +
                                 "): no triangle of the mesh shows it, but the class loads it.");
        }
        // The Boss draws no face, but the menu lists its faces and bots take
        // a skin's package from the face: the game's own pack registers one
        // on the fourth texture (Boss4Xan).
        if (boss ? slot == kBossFaceSlot : slot == rules.FaceSkin) {
            section.Keys.emplace_back("Face=Yes");
        }
        if (boss || slot == rules.TeamSkin1 || slot == rules.TeamSkin2) {
            section.Keys.emplace_back("Team=Yes");
        }
        if (use) {
            AddKindKey(section.Keys, use->Kind);
        }
        plan.Sections.push_back(std::move(section));
    }
    // A slot section that already has the portrait's number keeps it, and the portrait is left out
    // with a note.
    const bool portraitFree =
        std::none_of(plan.Sections.begin(), plan.Sections.end(),
                     [](const ClassSection& s) { return s.Number == TalkSectionNumber; });
    if (!portraitFree) {
        plan.Notes.push_back("Texture slot " + std::to_string(TalkSectionNumber - 1) +
                             " takes section " + std::to_string(TalkSectionNumber) +
                             ", whose names the game also loads as the portrait: no talk "
                             "texture section.");
    } else if (boss) {
        plan.Sections.push_back(Portrait({"FormatNoTeamNoFace=%SKIN%%SECTION%Xan"}));
    } else {
        plan.Sections.push_back(Portrait({"Face=Yes"}));
    }
    return plan;
}

// One texture for every slot: the game puts the skin on the whole mesh.
ClassSectionPlan OneSkinSections(const TObjeto3D& objeto) {
    const std::vector<SlotUse> uses = SlotUses(objeto);
    ClassSectionPlan plan;
    ClassSection skin;
    skin.Number = 1;
    skin.Name = "SKIN";
    std::int32_t kind = MaterialKind::Normal;
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (IsBodySlot(uses[i]) && uses[i].Drawn) {
            skin.Materials.push_back(static_cast<int>(i));
            // The single section gets at most one kind key, so among drawn materials of different
            // kinds the one with the highest value decides.
            kind = std::max(kind, uses[i].Kind);
        }
    }
    skin.Keys.emplace_back("FormatNoTeamNoFace=%SKIN%");
    AddKindKey(skin.Keys, kind);
    plan.Sections.push_back(std::move(skin));
    // The portrait is found by the skin's name; an .int entry would list it
    // as a skin of its own.
    plan.Sections.push_back(Portrait({"NoINT=Yes", "FormatNoTeamNoFace=%SKIN%Face"}));
    return plan;
}

} // namespace

ClassSectionPlan PlanClassSections(const TObjeto3D& objeto, const TPlayerClassRules& rules) {
    if (rules.Kind == SkinRulesKind::OneSkin) {
        return OneSkinSections(objeto);
    }
    return SlotSections(objeto, rules);
}

} // namespace pellisca
