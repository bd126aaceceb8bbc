#pragma once

#include "packagelib/TUTPackage.h"

namespace pellisca {

// Keeps the package stream open for the guard's lifetime (counted opening).
class PackageStreamGuard {
public:
    explicit PackageStreamGuard(TUTPackage& package) : package_(package) { package_.OpenStream(); }
    ~PackageStreamGuard() { package_.CloseStream(); }
    PackageStreamGuard(const PackageStreamGuard&) = delete;
    PackageStreamGuard& operator=(const PackageStreamGuard&) = delete;

private:
    TUTPackage& package_;
};

} // namespace pellisca
