#pragma once

// The package library's entry point: an open Unreal package with its tables,
// the compact index, object references and the reader's errors.

#include "packagelib/CompactIndex.h"
#include "packagelib/GameVariant.h"
#include "packagelib/ObjectReference.h"
#include "packagelib/PackageErrors.h"
#include "packagelib/TUTGuid.h"
#include "packagelib/TUTStream.h"
#include "packagelib/TUTTableRows.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

class TUTObject;
class TUTPackage;

inline constexpr std::uint32_t kPackageSignature = 0x9E2A83C1u;
// Package flag of packages whose tables are not stored in the usual place.
inline constexpr std::uint32_t kPackageFlagNoTables = 0x20u;

// Tables for FindObject.
inline constexpr int kTableNames = 0;
inline constexpr int kTableExports = 1;
inline constexpr int kTableImports = 2;
// Match mask bits for FindObject and ResolveObject.
inline constexpr int kMatchObjectName = 1;
inline constexpr int kMatchPackagePath = 2;
inline constexpr int kMatchClassName = 4;

// Where ResolveObject found an export. Package is the asked package or
// OwnedPackage, a package file opened on the way that the caller now owns.
struct TUTResolvedObject {
    TUTPackage* Package = nullptr;
    std::unique_ptr<TUTPackage> OwnedPackage;
    int ExportIndex = -1;
};

class TUTPackage {
public:
    using ProgressHook = std::function<void(TUTPackage& package, int percent)>;
    using QuoteStringHook = std::function<std::string(const std::string& value)>;
    using LocateFileHook = std::function<void(std::filesystem::path& fileName)>;

    // An empty package: no file, empty tables.
    TUTPackage();
    // Opens the file; an empty name reads nothing. Variant Unknown asks for
    // detection. Throws EInvalidUTPackage or EProcessingUTPackage.
    explicit TUTPackage(const std::filesystem::path& fileName,
                        TUTGameVariant variant = TUTGameVariant::Unknown);
    // A dependency package: Source's variant, FollowImports and hooks.
    static std::unique_ptr<TUTPackage> CreateFrom(const std::filesystem::path& fileName,
                                                  const TUTPackage& source);
    virtual ~TUTPackage();
    TUTPackage(const TUTPackage&) = delete;
    TUTPackage& operator=(const TUTPackage&) = delete;

    // Re-targets this package at another file. On failure the tables read
    // before it stay.
    void LoadFromFile(const std::filesystem::path& fileName,
                      TUTGameVariant variant = TUTGameVariant::Unknown);
    // As LoadFromFile, reading the package from bytes in memory; fileName
    // only names it (variant detection, messages, neighbouring files).
    void LoadFromMemory(const std::filesystem::path& fileName, std::vector<std::uint8_t> bytes,
                        TUTGameVariant variant = TUTGameVariant::Unknown);

    // Hooks, all optional.
    ProgressHook OnProgress;
    QuoteStringHook OnQuoteString;
    LocateFileHook OnLocateFile;
    // Lookups may open the package files imports come from.
    bool FollowImports = true;
    // "key=value1 value2 ..." texts of enumerations named so far.
    std::vector<std::string> EnumCache;

    const std::filesystem::path& GetFileName() const { return fileName_; }
    std::uint16_t GetVersion() const { return version_; }
    std::uint16_t GetLicensee() const { return licensee_; }
    std::uint32_t GetPackageFlags() const { return packageFlags_; }
    TUTGameVariant GetGameVariant() const { return gameVariant_; }

    const std::vector<TUTName>& Names() const { return names_; }
    const std::vector<TUTImportTableObjectData>& Imports() const { return imports_; }
    const std::vector<TUTExportTableObjectData>& Exports() const { return exports_; }
    // The package's current GUID: the last heritage entry (the header's for
    // version 68 and above); none when there is no heritage.
    std::optional<TUTGuid> GetGuid() const;

    int NameCount() const { return static_cast<int>(names_.size()); }
    int ExportCount() const { return static_cast<int>(exports_.size()); }
    int ImportCount() const { return static_cast<int>(imports_.size()); }
    // The row, or nullptr outside 0..count-1.
    TUTExportTableObjectData* GetExport(std::int64_t index);
    const TUTExportTableObjectData* GetExport(std::int64_t index) const;
    const TUTImportTableObjectData* GetImport(std::int64_t index) const;
    // The name text; empty outside the table.
    const std::string& GetName(std::int64_t index) const;
    // The name text; throws EListIndexError outside the table.
    const std::string& NameAt(std::int64_t index) const;

    // Dotted path of an object reference, outermost first; levels -1 means
    // no limit. Empty for 0 and for a reference outside the tables.
    std::string GetObjectPath(int levels, std::int32_t ref) const;
    // First matching row (or name) index at or after startIndex, or -1.
    int FindObject(int table, int matchMask, int startIndex, std::string_view objectName,
                   std::string_view className = {}, std::string_view packagePath = {}) const;
    int FindExport(std::string_view objectName, std::string_view className) const;
    bool ImportsPackage(std::string_view name) const;
    // Finds an export here or, following imports, in the neighbouring .u
    // files. Every package file is opened at most once per search.
    TUTResolvedObject ResolveObject(int matchMask, std::string_view objectName,
                                    std::string_view className, std::string_view packagePath,
                                    std::string_view ownerClassName = {});

    // Counted opening of the file (or of the bytes given to LoadFromMemory).
    void OpenStream();
    void CloseStream();
    // The open package stream; throws when the stream is not open.
    TUTStream& GetStream();

    // Reading primitives on a given stream, or on the package stream.
    void ReadBuffer(void* buffer, std::size_t count, TUTStream* stream = nullptr);
    std::uint8_t ReadByte(TUTStream* stream = nullptr);
    std::uint16_t ReadWord(TUTStream* stream = nullptr);
    std::int32_t ReadInt32(TUTStream* stream = nullptr);
    float ReadFloat(TUTStream* stream = nullptr);
    std::int64_t ReadInt64(TUTStream* stream = nullptr);
    std::int32_t ReadIndex(TUTStream* stream = nullptr);
    TUTGuid ReadGuid(TUTStream* stream = nullptr);
    std::string ReadZString(TUTStream* stream = nullptr);
    std::string ReadSizedString(TUTStream* stream = nullptr);
    std::string ReadString(TUTStream* stream = nullptr);
    // A name-table string in this package's version's form.
    std::string ReadNameString(TUTStream* stream = nullptr);
    void Seek(std::int64_t offset);
    std::size_t GetPosition();

    // A string value as display text: the hook's, or the value in double quotes.
    std::string QuoteString(const std::string& value) const;

protected:
    virtual void DetectVariantByExtension();
    virtual void DetectVariantByContents();

private:
    void Clear();
    void Open();
    void ReadTables(std::int64_t& total, std::int64_t& done, bool& stopped);
    void ReportProgress(std::int64_t done, std::int64_t total);
    TUTStream& Use(TUTStream* stream);
    bool PackageNamePresent(std::string_view name) const;
    std::string SearchKey() const;
    TUTResolvedObject ResolveWithin(int matchMask, std::string_view objectName,
                                    std::string_view className, std::string_view packagePath,
                                    std::string_view ownerClassName,
                                    std::set<std::string>& searched);
    TUTResolvedObject ResolveInPackageOf(const std::string& importPackagePath, int matchMask,
                                         std::string_view objectName, std::string_view className,
                                         std::string_view packagePath,
                                         std::set<std::string>& searched);

    std::optional<TUTStream> stream_;
    std::filesystem::path fileName_;
    std::filesystem::path openedPath_; // the file actually opened
    std::shared_ptr<const std::vector<std::uint8_t>> memory_;
    std::uint16_t version_ = 0;
    std::uint16_t licensee_ = 0;
    std::uint32_t packageFlags_ = 0;
    int streamOpenCount_ = 0;
    std::vector<TUTName> names_;
    std::vector<TUTImportTableObjectData> imports_;
    std::vector<TUTExportTableObjectData> exports_;
    std::vector<TUTGuid> heritage_;
    TUTGameVariant gameVariant_ = TUTGameVariant::Unknown;
};

} // namespace pellisca
