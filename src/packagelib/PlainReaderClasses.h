#pragma once

#include "packagelib/TUTObject.h"

namespace pellisca {

// Reader classes of game classes whose bodies nothing here reads: each reads
// the common part (execution-state frame and properties) only.
#define PELLISCA_PLAIN_READER(ClassName)                                                           \
    class ClassName : public TUTObject {                                                           \
    public:                                                                                        \
        using TUTObject::TUTObject;                                                                \
    };

PELLISCA_PLAIN_READER(TUTObjectClassFont)
PELLISCA_PLAIN_READER(TUTObjectClassIndexBuffer)
PELLISCA_PLAIN_READER(TUTObjectClassVertexBuffer)
PELLISCA_PLAIN_READER(TUTObjectClassStaticMesh)
PELLISCA_PLAIN_READER(TUTObjectClassBrush)
PELLISCA_PLAIN_READER(TUTObjectClassModel)
PELLISCA_PLAIN_READER(TUTObjectClassPolys)
PELLISCA_PLAIN_READER(TUTObjectClassSound)
PELLISCA_PLAIN_READER(TUTObjectClassMusic)
PELLISCA_PLAIN_READER(TUTObjectClassTextBuffer)
PELLISCA_PLAIN_READER(TUTObjectClassLevelBase)

#undef PELLISCA_PLAIN_READER

// A mover is a brush.
class TUTObjectClassMover : public TUTObjectClassBrush {
public:
    using TUTObjectClassBrush::TUTObjectClassBrush;
};

// A level is a level base.
class TUTObjectClassLevel : public TUTObjectClassLevelBase {
public:
    using TUTObjectClassLevelBase::TUTObjectClassLevelBase;
};

} // namespace pellisca
