/*
 * Reads the bounding box and then the bounding sphere, which follow the base object's part of the
 * data.
 */
#include "packagelib/TUTObjectClassPrimitive.h"

#include "packagelib/MeshBodyReader.h"
#include "packagelib/TUTPackage.h"

namespace pellisca {

TUTObjectClassPrimitive::TUTObjectClassPrimitive(TUTPackage& package, int exportIndex)
    : TUTObject(package, exportIndex) {}

void TUTObjectClassPrimitive::InitData() {
    TUTObject::InitData();
    BoundingBox = {};
    BoundingSphere = {};
}

void TUTObjectClassPrimitive::ReadData() {
    TUTObject::ReadData();
    TMeshBodyReader reader(GetData());
    BoundingBox = reader.BoundingBox();
    // The argument depends on the package version: 61 passes false, 62 passes true.
    BoundingSphere = reader.BoundingSphere(GetPackage().GetVersion() >= 62);
}

} // namespace pellisca
