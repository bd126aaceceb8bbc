#pragma once

#include "mesh/TObjeto3D.h"

#include <string>
#include <vector>

namespace pellisca {

// The upper-case text of a material name up to its first ".": "skin1.twos"
// gives "SKIN1". Materials that share a base share one section.
std::string MaterialBase(const std::string& materialName);

// The slot of every material of objeto, in order: 0 for the bases "SKIN" and
// "SKIN0", otherwise the next free number from 1, one per new base. count is
// set to one more than the highest slot given (at least 1).
std::vector<int> MaterialSlots(const TObjeto3D& objeto, int& count);

struct TMaterialsListEntry {
    std::string Text; // a base, or "Unused material #<slot>"
    int Tag = 0;      // the slot
};

// lista_materiales as data: the entries in the user's order and the chosen
// one (-1 for none). Entry position + 1 becomes the section number.
struct TMaterialsList {
    std::vector<TMaterialsListEntry> Entries;
    int Selected = -1;

    int Count() const { return static_cast<int>(Entries.size()); }
    bool HasSelection() const { return Selected >= 0 && Selected < Count(); }
    // btn_matup / btn_matdown: swap the chosen entry with its neighbour; the
    // choice follows it. Nothing at the ends or without a choice.
    void MoveUp();
    void MoveDown();
    // Position of the entry tagged slot; -1 when none.
    int PositionOfSlot(int slot) const;
};

inline constexpr const char* MaterialsListLabel =
    "Materials list (weapon materials will not generate sections, put them\n"
    "at the end):";

// "Obtaining materials list": one entry per slot, named by its base, ordered
// by the slot a "SKIN<n>" name gives (SKIN0 or SKIN and the unused slot 0
// first), other names after them in the order they first appear.
TMaterialsList BuildMaterialsList(const TObjeto3D& objeto);

// Puts the entries named (without regard to case) first, in the order given;
// the others follow in their present order. A name that is no entry's, or
// one named twice, throws PelliscaError listing the entries.
void OrderMaterialsList(TMaterialsList& list, const std::vector<std::string>& names);

} // namespace pellisca
