/*
 * Works out which texture slots of a package mesh become named materials and which section kind
 * each takes. A level-of-detail mesh with faces is read through its materials, other meshes
 * through their triangles; either way the result is a list of slot uses. One shared pass then
 * finds the highest slot that counts, sizes the entries to it and merges the uses of each slot,
 * leaving the slots outside that range to the notes.
 */
#include "modelcompiler/PackageMaterials.h"

#include "modelcompiler/MaterialKind.h"
#include "packagelib/ObjectReference.h"
#include "packagelib/TUTObjectClassLodMesh.h"

#include <algorithm>
#include <map>

namespace pellisca {

namespace {

// The game's polygon flags a mesh's materials and triangles carry.
constexpr std::uint32_t PolyMasked = 0x02;
constexpr std::uint32_t PolyTranslucent = 0x04;
constexpr std::uint32_t PolyModulated = 0x40;
constexpr std::uint32_t PolyTwoSided = 0x100;

// The texture reference of a slot; slots the mesh stores none for count as
// no texture (0).
std::int32_t TextureRef(const TUTObjectClassMesh& mesh, std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= mesh.Textures.size()) {
        return 0;
    }
    return mesh.Textures[static_cast<std::size_t>(slot)];
}

struct SlotUse {
    std::int32_t Slot;
    std::int32_t Kind;
    bool Names; // whether it names its entry
};

PackageMaterials Build(const TUTObjectClassMesh& mesh, const std::vector<SlotUse>& uses) {
    std::int32_t highest = -1;
    for (const SlotUse& use : uses) {
        // Import references do not raise the limit. With uses of slots 0, 1 and 3, where 3 refers
        // to an import, highest is 1: two entries, and slot 3 ends in the notes. When no use
        // counts, highest stays -1 and Names is empty.
        if (!IsImportRef(TextureRef(mesh, use.Slot))) {
            highest = std::max(highest, use.Slot);
        }
    }
    PackageMaterials out;
    out.Names.resize(static_cast<std::size_t>(highest + 1));
    std::map<std::int32_t, int> above; // slot -> uses without an entry
    for (const SlotUse& use : uses) {
        if (use.Slot < 0 || use.Slot > highest) {
            ++above[use.Slot];
            continue;
        }
        // The entry stays in place without a name, so that indices still equal slot numbers.
        if (!use.Names) {
            continue;
        }
        TObjeto3DMaterialName& entry = out.Names[static_cast<std::size_t>(use.Slot)];
        if (entry.Name.empty()) {
            entry.Name = "SKIN" + std::to_string(use.Slot);
        }
        // Uses of one slot may differ in kind; the larger number wins, so masked (2) and modulated
        // (4) give 4 in either order.
        entry.Tag = std::max(entry.Tag, use.Kind);
    }
    for (const auto& [slot, count] : above) {
        const std::string used = std::to_string(count) + (count == 1 ? " use" : " uses");
        out.Notes.push_back(
            slot < 0 ? "Texture slot " + std::to_string(slot) + " (" + used +
                           ") gets no section: it is no texture slot"
                     : "Texture slot " + std::to_string(slot) + " (" + used +
                           ") gets no section: it lies above the highest slot counted (" +
                           std::to_string(highest) + ")");
    }
    return out;
}

} // namespace

// Each special kind needs the two-sided bit: 0x40 alone is Normal, 0x140 is Modulated. Modulated
// is tested first, so 0x142 is Modulated too.
std::int32_t LodMaterialKind(std::uint32_t polyFlags) {
    auto all = [&](std::uint32_t flags) { return (polyFlags & flags) == flags; };
    if (all(PolyTwoSided | PolyModulated)) {
        return MaterialKind::Modulated;
    }
    if (all(PolyTwoSided | PolyTranslucent)) {
        return MaterialKind::Translucent;
    }
    if (all(PolyTwoSided | PolyMasked)) {
        return MaterialKind::Masked;
    }
    if (all(PolyTwoSided)) {
        return MaterialKind::TwoSided;
    }
    return MaterialKind::Normal;
}

// Unlike LodMaterialKind, this does not ask for the two-sided bit and tests masked first: 0x40
// alone is Modulated, but 0x42 is Masked.
std::int32_t TriangleKind(std::uint32_t polyFlags) {
    if ((polyFlags & PolyMasked) != 0) {
        return MaterialKind::Masked;
    }
    if ((polyFlags & PolyModulated) != 0) {
        return MaterialKind::Modulated;
    }
    if ((polyFlags & PolyTranslucent) != 0) {
        return MaterialKind::Translucent;
    }
    if ((polyFlags & PolyTwoSided) != 0) {
        return MaterialKind::TwoSided;
    }
    return MaterialKind::Normal;
}

PackageMaterials PackageMeshMaterials(const TUTObjectClassMesh& mesh) {
    std::vector<SlotUse> uses;
    const auto* lod = dynamic_cast<const TUTObjectClassLodMesh*>(&mesh);
    // A level-of-detail mesh without faces takes the triangle branch.
    if (lod != nullptr && lod->FaceCount() > 0) {
        uses.reserve(lod->Materials.size());
        for (const TMeshMaterial& material : lod->Materials) {
            uses.push_back({material.TextureIndex, LodMaterialKind(material.PolyFlags), true});
        }
    } else {
        uses.reserve(mesh.Tris.size());
        for (const TMeshTri& tri : mesh.Tris) {
            const bool counted = !IsImportRef(TextureRef(mesh, tri.TextureIndex));
            uses.push_back({tri.TextureIndex, TriangleKind(tri.PolyFlags), counted});
        }
    }
    return Build(mesh, uses);
}

} // namespace pellisca
