/*
 * Checks that model readers share, run before values are narrowed into TObjeto3D's small index
 * types. A value that breaks a limit ends in an error instead of a wrapped index.
 */
#include "modelcompiler/ReaderLimits.h"

#include "platform/Error.h"
#include "platform/Strings.h"

#include <cmath>

namespace pellisca {

float FiniteF32(ByteReader& reader, std::string_view what) {
    const float f = reader.F32(what);
    if (!std::isfinite(f)) {
        reader.Fail("a value of " + std::string(what) + " is not a finite number");
    }
    return f;
}

void CheckTexCoordRoom(std::size_t count, const std::string& fileName) {
    // A count of exactly 65536 passes, because its highest index, 65535, still fits in 16 bits.
    if (count > MaxIndexedEntries) {
        throw PelliscaError(fileName + ": the model needs " + std::to_string(count) +
                            " texture coordinates, more than the " +
                            std::to_string(MaxIndexedEntries) + " a model can hold");
    }
}

void CheckVertexRoom(std::size_t count, const std::string& fileName) {
    if (count > MaxIndexedEntries) {
        throw PelliscaError(fileName + ": the model has " + std::to_string(count) +
                            " vertices, more than the " + std::to_string(MaxIndexedEntries) +
                            " a model can hold");
    }
}

int AddMaterialName(std::vector<TObjeto3DMaterialName>& materials, const std::string& name,
                    const std::string& fileName) {
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // Names differing only in case share one slot, which keeps the spelling seen first.
        if (SameText(materials[i].Name, name)) {
            return static_cast<int>(i);
        }
    }
    // With 128 entries the last index is 127, the largest a signed byte holds. The test follows
    // the search, so a known name is still found in a full list.
    if (materials.size() >= MaxMaterials) {
        throw PelliscaError(fileName + ": the model has more than " + std::to_string(MaxMaterials) +
                            " materials");
    }
    materials.push_back({name, 0});
    return static_cast<int>(materials.size() - 1);
}

} // namespace pellisca
