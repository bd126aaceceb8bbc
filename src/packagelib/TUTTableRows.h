#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pellisca {

class TUTPackage;
class TUTObject;

// One entry of the name table.
struct TUTName {
    std::string Text;
    std::uint32_t Flags = 0;
};

// One row of the import table.
class TUTImportTableObjectData {
public:
    TUTPackage* Package = nullptr;
    std::int32_t ObjectNameIndex = 0;
    std::int32_t ClassPackageIndex = 0;
    std::int32_t ClassNameIndex = 0;
    std::int32_t PackageRef = 0;

    // Name lookups throw EListIndexError for an index outside the name table.
    const std::string& GetClassPackage() const;
    const std::string& GetClassName() const;
    const std::string& GetObjectName() const;
    std::string GetPackagePath() const;
};

// One row of the export table; owns the reader object made for it.
class TUTExportTableObjectData {
public:
    TUTExportTableObjectData();
    ~TUTExportTableObjectData();
    TUTExportTableObjectData(TUTExportTableObjectData&&) noexcept;
    TUTExportTableObjectData& operator=(TUTExportTableObjectData&&) noexcept;

    TUTPackage* Package = nullptr;
    std::int32_t SerialOffset = 0;
    std::int32_t ClassRef = 0;
    std::int32_t ObjectNameIndex = 0;
    std::int32_t SerialSize = 0;
    std::int32_t PackageRef = 0;
    std::int32_t SuperRef = 0;
    std::uint32_t ObjectFlags = 0;
    std::unique_ptr<TUTObject> Object;
    std::int32_t ExportIndex = 0;

    // Empty for a class object (ClassRef 0).
    std::string GetClassName() const;
    const std::string& GetObjectName() const;
    std::string GetPackagePath() const;
    // Created on first use, then the same object.
    TUTObject& GetObject();
};

} // namespace pellisca
