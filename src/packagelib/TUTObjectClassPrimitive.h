#pragma once

#include "packagelib/MeshTypes.h"
#include "packagelib/TUTObject.h"

namespace pellisca {

// The bounds every mesh begins with.
class TUTObjectClassPrimitive : public TUTObject {
public:
    TUTObjectClassPrimitive(TUTPackage& package, int exportIndex);

    TUTBoundingBox BoundingBox;
    TUTBoundingSphere BoundingSphere;

protected:
    void InitData() override;
    void ReadData() override;
};

// VertMesh objects: only the bounds are read.
class TUTObjectClassVertMesh : public TUTObjectClassPrimitive {
public:
    using TUTObjectClassPrimitive::TUTObjectClassPrimitive;
};

} // namespace pellisca
