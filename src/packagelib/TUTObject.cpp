#include "packagelib/TUTObject.h"

namespace pellisca {

TUTObject::TUTObject(TUTPackage& package, int exportIndex)
    : package_(&package), exportIndex_(exportIndex) {}

TUTObject::~TUTObject() = default;

std::unique_ptr<TUTObject> CreateReaderObject(TUTPackage& package, int exportIndex) {
    return std::make_unique<TUTObject>(package, exportIndex);
}

} // namespace pellisca
