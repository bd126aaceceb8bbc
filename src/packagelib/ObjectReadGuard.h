#pragma once

#include "packagelib/TUTObject.h"

namespace pellisca {

// Reads an object for the guard's lifetime and releases it at the end, also
// when the read failed (a failed ReadObject still owes its ReleaseObject).
class ObjectReadGuard {
public:
    explicit ObjectReadGuard(TUTObject& object, bool parse = true) : object_(object) {
        try {
            object_.ReadObject(parse);
        } catch (...) {
            object_.ReleaseObject();
            throw;
        }
    }
    ~ObjectReadGuard() { object_.ReleaseObject(); }
    ObjectReadGuard(const ObjectReadGuard&) = delete;
    ObjectReadGuard& operator=(const ObjectReadGuard&) = delete;

private:
    TUTObject& object_;
};

} // namespace pellisca
