/*
 * Groups the materials of a mesh into numbered slots by their base names and keeps the list in
 * which the user orders those slots. MaterialSlots hands out the numbers, and BuildMaterialsList
 * makes one entry per slot and sorts the entries into a first offer. Later moves and reorderings
 * shift whole entries, so each Tag keeps naming its slot while the position in the list changes.
 * PositionOfSlot leads back from a slot to its present position.
 */
#include "modelcompiler/MaterialsList.h"

#include "platform/Error.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace pellisca {

namespace {

std::string UnusedText(int slot) {
    return "Unused material #" + std::to_string(slot);
}

std::string EntryNames(const TMaterialsList& list) {
    std::string text;
    for (const auto& entry : list.Entries) {
        text += (text.empty() ? "" : ", ") + entry.Text;
    }
    return text;
}

// Where an entry goes in the list offered first: "SKIN" and the unused slot 0
// first, "SKIN<n>" at n, the other names after them in their own order.
long long SlotOrder(const TMaterialsListEntry& entry, std::size_t position) {
    const std::string& text = entry.Text;
    if (text == "SKIN" || text.starts_with("Unused material #")) {
        // Bit 40 lies above any int, so these keys sort after all numbered skins, and the position
        // in the low bits keeps their own order.
        return entry.Tag == 0 ? 0 : 1LL << 40 | static_cast<long long>(position);
    }
    int number = 0;
    // The digit test on the fifth character refuses text such as "SKIN-1" or "SKIN+1" even if the
    // parser would take the sign. "SKIN12" gives key 12, while "SKINNY" falls through to the other
    // names.
    if (text.size() > 4 && text.starts_with("SKIN") && TryParseInt(text.substr(4), number) &&
        number >= 0 && std::isdigit(static_cast<unsigned char>(text[4]))) {
        return number;
    }
    return 1LL << 40 | static_cast<long long>(position);
}

} // namespace

std::string MaterialBase(const std::string& materialName) {
    // Without a dot, find gives npos and the whole name is kept.
    return ToUpper(materialName.substr(0, materialName.find('.')));
}

// Looks each base up among the slots already taken and opens a new one if it is missing. The names
// "skin2.a", "SKIN", "gun", "SKIN2.b" give slots 1, 0, 2, 1 and count 3.
std::vector<int> MaterialSlots(const TObjeto3D& objeto, int& count) {
    // Entry k of texts holds the base that took slot k; only entries below
    // count are looked at, as the slots are handed out.
    std::vector<std::string> texts;
    texts.push_back(UnusedText(0));
    std::vector<int> slots;
    slots.reserve(objeto.MaterialNames.size());
    count = 1;
    for (const auto& material : objeto.MaterialNames) {
        auto base = MaterialBase(material.Name);
        int slot = -1;
        for (int k = 0; k < count; ++k) {
            if (SameText(texts[static_cast<std::size_t>(k)], base)) {
                slot = k;
                break;
            }
        }
        if (slot < 0) {
            // Both spellings share slot 0. If a mesh uses both, the later one replaces the text,
            // and the other still lands here again because its lookup fails.
            if (base == "SKIN" || base == "SKIN0") {
                slot = 0;
            } else {
                // count and the size of texts grow together, so slot is a valid index on the next
                // assignment.
                slot = count++;
                texts.push_back(UnusedText(slot));
            }
            texts[static_cast<std::size_t>(slot)] = base;
        }
        slots.push_back(slot);
    }
    return slots;
}

void TMaterialsList::MoveUp() {
    if (!HasSelection() || Selected == 0) {
        return;
    }
    std::swap(Entries[static_cast<std::size_t>(Selected)],
              Entries[static_cast<std::size_t>(Selected - 1)]);
    // The selection moves with the entry, so repeated calls carry the same entry further up.
    --Selected;
}

void TMaterialsList::MoveDown() {
    if (!HasSelection() || Selected + 1 >= Count()) {
        return;
    }
    std::swap(Entries[static_cast<std::size_t>(Selected)],
              Entries[static_cast<std::size_t>(Selected + 1)]);
    ++Selected;
}

int TMaterialsList::PositionOfSlot(int slot) const {
    for (int p = 0; p < Count(); ++p) {
        if (Entries[static_cast<std::size_t>(p)].Tag == slot) {
            return p;
        }
    }
    return -1;
}

TMaterialsList BuildMaterialsList(const TObjeto3D& objeto) {
    int count = 0;
    auto slots = MaterialSlots(objeto, count);
    TMaterialsList list;
    for (int k = 0; k < count; ++k) {
        // Each entry starts with the unused text; only slot 0 can keep it, as every higher slot
        // was opened by some material.
        list.Entries.push_back({UnusedText(k), k});
    }
    for (std::size_t m = 0; m < slots.size(); ++m) {
        list.Entries[static_cast<std::size_t>(slots[m])].Text =
            MaterialBase(objeto.MaterialNames[m].Name);
    }
    std::vector<std::pair<long long, TMaterialsListEntry>> keyed;
    for (std::size_t p = 0; p < list.Entries.size(); ++p) {
        // Keys are taken from the slot order before any entry moves, since the position is part of
        // the key. SKIN2 in slot 1 and GUN in slot 2 get 2 and bit 40 plus 2, so SKIN2 comes
        // first.
        keyed.emplace_back(SlotOrder(list.Entries[p], p), list.Entries[p]);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t p = 0; p < keyed.size(); ++p) {
        list.Entries[p] = std::move(keyed[p].second);
    }
    return list;
}

void OrderMaterialsList(TMaterialsList& list, const std::vector<std::string>& names) {
    std::vector<TMaterialsListEntry> ordered;
    std::vector<bool> taken(list.Entries.size(), false);
    for (const auto& name : names) {
        auto wanted = Trim(name);
        bool found = false;
        for (std::size_t k = 0; k < list.Entries.size(); ++k) {
            if (SameText(list.Entries[k].Text, wanted)) {
                if (taken[k]) {
                    throw PelliscaError("The material \"" + wanted + "\" is named twice.");
                }
                taken[k] = true;
                ordered.push_back(list.Entries[k]);
                found = true;
                break;
            }
        }
        if (!found) {
            throw PelliscaError("The materials list has no entry \"" + wanted +
                                "\"; it holds: " + EntryNames(list) + ".");
        }
    }
    for (std::size_t k = 0; k < list.Entries.size(); ++k) {
        if (!taken[k]) {
            ordered.push_back(list.Entries[k]);
        }
    }
    // The list is replaced only after all names have been matched, so an error leaves it as it
    // was. The selection is cleared because its index could now point at another entry.
    list.Entries = std::move(ordered);
    list.Selected = -1;
}

} // namespace pellisca
