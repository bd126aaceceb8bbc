#include "packagelib/MeshVertexForm.h"

namespace pellisca {

bool UsesWideVertices(TUTGameVariant variant, std::int32_t count, std::int64_t endPosition,
                      std::int64_t positionAfterCount) {
    if (variant == TUTGameVariant::DeusEx) {
        return true;
    }
    if (count == 0 || endPosition <= 0) {
        return false;
    }
    // C++ integer division truncates toward zero, as the format's readers do.
    return (endPosition - positionAfterCount) / count == 8;
}

} // namespace pellisca
