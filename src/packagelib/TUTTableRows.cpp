/*
 * Resolves the indices and references held in import and export rows into names, paths and reader
 * objects. The rows store numbers only and ask their Package on each call, so Package must be set
 * before any getter is used.
 */
#include "packagelib/TUTTableRows.h"

#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"

namespace pellisca {

const std::string& TUTImportTableObjectData::GetClassPackage() const {
    return Package->NameAt(ClassPackageIndex);
}

const std::string& TUTImportTableObjectData::GetClassName() const {
    return Package->NameAt(ClassNameIndex);
}

const std::string& TUTImportTableObjectData::GetObjectName() const {
    return Package->NameAt(ObjectNameIndex);
}

// Starts at the outer object, so the row's own name is not part of the path; PackageRef 0 gives an
// empty one.
std::string TUTImportTableObjectData::GetPackagePath() const {
    return Package->GetObjectPath(-1, PackageRef);
}

// Defined here, where TUTObject is a complete type, as the unique_ptr member needs that to delete
// it.
TUTExportTableObjectData::TUTExportTableObjectData() = default;
TUTExportTableObjectData::~TUTExportTableObjectData() = default;
TUTExportTableObjectData::TUTExportTableObjectData(TUTExportTableObjectData&&) noexcept = default;
TUTExportTableObjectData&
TUTExportTableObjectData::operator=(TUTExportTableObjectData&&) noexcept = default;

// One level keeps just the class's own name, without the package it lives in.
std::string TUTExportTableObjectData::GetClassName() const {
    return ClassRef == 0 ? std::string() : Package->GetObjectPath(1, ClassRef);
}

const std::string& TUTExportTableObjectData::GetObjectName() const {
    return Package->NameAt(ObjectNameIndex);
}

std::string TUTExportTableObjectData::GetPackagePath() const {
    return Package->GetObjectPath(-1, PackageRef);
}

TUTObject& TUTExportTableObjectData::GetObject() {
    // If creation throws, Object stays empty and the next call tries again.
    if (!Object) {
        Object = CreateReaderObject(*Package, ExportIndex);
    }
    return *Object;
}

} // namespace pellisca
