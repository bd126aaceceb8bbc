/*
 * Merges a model's materials into one entry per position in the user's list and moves the
 * triangles to those positions. AdjustMaterials first maps each old material to a position,
 * gathering names and kinds through MaterialKindOfName, then rewrites the triangles and last
 * replaces MaterialNames. The checks that throw come before these writes.
 */
#include "modelcompiler/AdjustMaterials.h"

#include "platform/Error.h"
#include "platform/Strings.h"

#include <limits>

namespace pellisca {

std::int32_t MaterialKindOfName(const std::string& materialName) {
    auto upper = ToUpper(materialName);
    auto has = [&](const char* mark) { return upper.find(mark) != std::string::npos; };
    if (has(".WEAP")) {
        return MaterialKind::Weapon;
    }
    if (has(".TWOS")) {
        return MaterialKind::TwoSided;
    }
    if (has(".TRAN")) {
        return MaterialKind::Translucent;
    }
    if (has(".MASK")) {
        return MaterialKind::Masked;
    }
    return MaterialKind::Normal;
}

void AdjustMaterials(TObjeto3D& objeto, const TMaterialsList& list) {
    int count = 0;
    auto slots = MaterialSlots(objeto, count);
    // Positions end up in an int8_t, so 128 entries, numbered 0 to 127, are the most that fit.
    if (count > list.Count() || count > std::numeric_limits<std::int8_t>::max() + 1) {
        throw PelliscaError("The materials list does not match the model's materials.");
    }

    struct Positioned {
        std::string Name;
        std::int32_t Kinds = 0; // body kinds or-ed together
        bool Used = false;
        bool AllWeapon = true;
    };
    std::vector<Positioned> positioned(static_cast<std::size_t>(count));
    std::vector<int> positionOf(slots.size(), 0);
    for (std::size_t m = 0; m < slots.size(); ++m) {
        int p = list.PositionOfSlot(slots[m]);
        if (p < 0 || p >= count) {
            throw PelliscaError("The materials list does not match the model's materials.");
        }
        positionOf[m] = p;
        const auto& name = objeto.MaterialNames[m].Name;
        auto kind = MaterialKindOfName(name);
        auto& entry = positioned[static_cast<std::size_t>(p)];
        // The first material to reach a position gives it its name; later ones add only their
        // kinds.
        if (!entry.Used) {
            entry.Used = true;
            entry.Name = MaterialBase(name);
        }
        // Weapon is left out of Kinds, so a weapon and a masked material on one base give tag 2,
        // not 10. Body kinds do combine: TwoSided (1) with Masked (2) gives 3.
        if (kind == MaterialKind::Weapon) {
            continue;
        }
        entry.AllWeapon = false;
        entry.Kinds |= kind;
    }

    for (auto& triangle : objeto.Triangles) {
        int m = triangle.Material;
        // A triangle without a material of the model keeps none; the writer
        // names it.
        triangle.Material = m >= 0 && static_cast<std::size_t>(m) < positionOf.size()
                                ? static_cast<std::int8_t>(positionOf[static_cast<std::size_t>(m)])
                                : std::int8_t{-1};
    }

    std::vector<TObjeto3DMaterialName> names;
    names.reserve(positioned.size());
    for (const auto& entry : positioned) {
        // A position that no material reached still gets an entry, with an empty name and tag 0,
        // so that the positions after it do not shift.
        std::int32_t tag = 0;
        if (entry.Used) {
            tag = entry.AllWeapon ? MaterialKind::Weapon : entry.Kinds;
        }
        names.push_back({entry.Name, tag});
    }
    objeto.MaterialNames = std::move(names);
}

} // namespace pellisca
