/*
 * Finds the name that a byte value has in an enumeration. FindEnumValueName tries the built-in
 * enumerations, then the package's EnumCache, and last SearchEnumeration, which walks from the
 * owner up its class hierarchy to the ByteProperty and reads the enumeration that it refers to.
 * SearchPackages holds the package the walk has reached, and the references in hand have a meaning
 * only in that package. On the way back an empty list and no list differ: the empty one is cached
 * as a property without names, the missing one is not cached.
 */
#include "packagelib/EnumCache.h"

#include "packagelib/BuiltinStructs.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTObjectClassField.h"
#include "packagelib/TUTObjectClassProperty.h"
#include "packagelib/TUTPackage.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <filesystem>
#include <memory>
#include <set>

namespace pellisca {

namespace {

// An entry reads name=words. The length test comes first so that the character after the key can
// be read, and that character must be '=', which keeps the key Mode from matching an entry for
// ModeX.
bool KeyMatches(const std::string& entry, const std::string& key) {
    if (entry.size() <= key.size() || entry[key.size()] != '=') {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(entry[i])) !=
            std::tolower(static_cast<unsigned char>(key[i]))) {
            return false;
        }
    }
    return true;
}

// Counts from 0 and takes a run of blanks as one separator, so word 1 of "Off On" is On; an n past
// the last word gives nullopt.
std::optional<std::string> NthWord(std::string_view words, std::size_t n) {
    std::size_t index = 0;
    std::size_t pos = 0;
    while (pos < words.size()) {
        while (pos < words.size() && words[pos] == ' ') {
            ++pos;
        }
        if (pos >= words.size()) {
            break;
        }
        std::size_t end = words.find(' ', pos);
        if (end == std::string_view::npos) {
            end = words.size();
        }
        if (index == n) {
            return std::string(words.substr(pos, end - pos));
        }
        ++index;
        pos = end;
    }
    return std::nullopt;
}

// More classes than any hierarchy has; ends a search that loops.
constexpr int kMaxHierarchySteps = 256;

// A class's package file beside the starting package: the first component of
// an import's package path, ".u".
std::optional<std::filesystem::path> NeighbourPackageFile(const TUTPackage& start,
                                                          const std::string& packageName) {
    if (packageName.empty()) {
        return std::nullopt;
    }
    std::filesystem::path file = start.GetFileName().parent_path() / (packageName + ".u");
    std::error_code ec;
    // The callback is asked only when the plain path does not exist. The path is tested again
    // after it, and FindExistingPath has the last try.
    if (!std::filesystem::exists(file, ec) && start.OnLocateFile) {
        start.OnLocateFile(file);
    }
    if (!std::filesystem::exists(file, ec)) {
        if (auto found = FindExistingPath(file)) {
            file = *found;
        } else {
            return std::nullopt;
        }
    }
    return file;
}

std::pair<std::string, std::string> SplitFirst(const std::string& path) {
    const std::size_t dot = path.find('.');
    if (dot == std::string::npos) {
        return {path, {}};
    }
    return {path.substr(0, dot), path.substr(dot + 1)};
}

// The packages the search opens; the current one is the last opened, or
// the starting package.
class SearchPackages {
public:
    explicit SearchPackages(TUTPackage& start) : start_(start), current_(&start) {}

    TUTPackage& Current() { return *current_; }
    TUTPackage& Start() { return start_; }

    // Makes the package named by an import's first path component current.
    bool Open(const std::string& packageName) {
        const auto file = NeighbourPackageFile(start_, packageName);
        if (!file) {
            return false;
        }
        // One package object serves for each file after the first. Loading into it replaces what
        // the search had open, so rows obtained from the opened package must not be used after
        // this call; the starting package is not reloaded.
        if (opened_) {
            opened_->LoadFromFile(*file, start_.GetGameVariant());
        } else {
            opened_ = TUTPackage::CreateFrom(*file, start_);
        }
        current_ = opened_.get();
        return true;
    }

private:
    TUTPackage& start_;
    TUTPackage* current_;
    std::unique_ptr<TUTPackage> opened_;
};

std::string Joined(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
}

// True for owners that are classes or states themselves: their search goes on with their super,
// while that of another object goes on with its class.
bool IsClassLike(const std::string& className) {
    const std::string lower = ToLower(className);
    return lower.empty() || lower == "class" || lower == "state";
}

// The value names of the enumeration export, read through its reader.
std::optional<std::vector<std::string>> EnumValueNames(TUTPackage& package, int exportIndex) {
    TUTExportTableObjectData* row = package.GetExport(exportIndex);
    if (!row) {
        return std::nullopt;
    }
    auto* enumeration = dynamic_cast<TUTObjectClassEnum*>(&row->GetObject());
    if (!enumeration) {
        return std::nullopt;
    }
    ObjectReadGuard read(*enumeration);
    std::vector<std::string> names;
    for (int i = 0; i < enumeration->GetEnumNameCount(); ++i) {
        names.push_back(enumeration->GetEnumName(i));
    }
    return names;
}

// The last part of the lookup: the enumeration behind property P of owner O,
// or none. Opens other packages as the hierarchy needs.
std::optional<std::vector<std::string>> SearchEnumeration(TUTPackage& start, const TUTObject& owner,
                                                          const std::string& propertyName) {
    SearchPackages packages(start);
    std::string path = owner.GetFullName();
    std::int32_t next =
        IsClassLike(owner.GetClassName()) ? owner.GetSuperRef() : owner.GetClassRef();
    int found = -1;
    std::set<std::string> visited;
    for (int step = 0; step < kMaxHierarchySteps; ++step) {
        TUTPackage& x = packages.Current();
        // File and path together, since the same path can occur in two packages.
        const std::string key = ToLower(x.GetFileName().string() + "|" + path);
        if (!visited.insert(key).second) {
            break; // a hierarchy that loops
        }
        // Searched before next is tested for 0, so that the last class of the chain gets its turn
        // too.
        found = x.FindObject(kTableExports, kMatchObjectName | kMatchClassName | kMatchPackagePath,
                             0, propertyName, "ByteProperty", path);
        if (found >= 0 || next == 0) {
            break;
        }
        if (IsExportRef(next)) {
            const TUTExportTableObjectData* row = x.GetExport(ExportIndexOfRef(next));
            if (!row) {
                break;
            }
            path = x.GetObjectPath(-1, next);
            next = row->SuperRef;
            continue;
        }
        if (!x.FollowImports) {
            break;
        }
        const TUTImportTableObjectData* import = x.GetImport(ImportIndexOfRef(next));
        if (!import) {
            break;
        }
        const auto [packageName, rest] = SplitFirst(import->GetPackagePath());
        // Copied, like the path parts, because Open may reload the package that import points
        // into.
        const std::string className = import->GetObjectName();
        if (!packages.Open(packageName)) {
            break;
        }
        TUTPackage& y = packages.Current();
        path = Joined(rest, className);
        const int classRow = y.FindObject(kTableExports, kMatchObjectName | kMatchPackagePath, 0,
                                          className, {}, rest);
        // An import named C with the package path A.B opens A.u and goes on at the path B.C. If
        // that class is not among the exports, next becomes 0, and the loop makes one last search
        // at that path and ends.
        next = classRow >= 0 ? y.GetExport(classRow)->SuperRef : 0;
    }

    TUTPackage& x = packages.Current();
    std::int32_t e = 0;
    if (found >= 0) {
        auto* byteProperty =
            dynamic_cast<TUTObjectClassByteProperty*>(&x.GetExport(found)->GetObject());
        if (byteProperty) {
            ObjectReadGuard read(*byteProperty);
            e = byteProperty->GetEnumRef();
        }
    } else {
        // Without a property the enumeration is looked up by its name: DropType leads to
        // EDropType, first among the exports and then among the imports of the last package
        // reached. A property that was found but refers to no enumeration does not come here.
        const std::string enumName = "E" + propertyName;
        const int exportRow =
            x.FindObject(kTableExports, kMatchObjectName | kMatchClassName, 0, enumName, "Enum");
        if (exportRow >= 0) {
            e = ExportRefOf(exportRow);
        } else {
            const int importRow = x.FindObject(kTableImports, kMatchObjectName | kMatchClassName, 0,
                                               enumName, "Enum");
            e = importRow >= 0 ? ImportRefOf(importRow) : 0;
        }
    }
    // An export that gives no names yields an empty list, not a missing one, so the result is
    // cached.
    if (IsExportRef(e)) {
        auto names = EnumValueNames(x, static_cast<int>(ExportIndexOfRef(e)));
        return names ? names : std::vector<std::string>{};
    }
    if (IsImportRef(e) && x.FollowImports) {
        // Any failure on the way to another package's enumeration: no name
        // and no cache entry.
        try {
            const TUTImportTableObjectData* import = x.GetImport(ImportIndexOfRef(e));
            if (!import) {
                return std::nullopt;
            }
            // Both names are taken before Open, which may reload the package behind x.
            const std::string enumName = import->GetObjectName();
            const std::string packageName = SplitFirst(import->GetPackagePath()).first;
            if (!packages.Open(packageName)) {
                return std::nullopt;
            }
            TUTPackage& y = packages.Current();
            const int row = y.FindObject(kTableExports, kMatchObjectName | kMatchClassName, 0,
                                         enumName, "Enum");
            return row >= 0 ? EnumValueNames(y, row) : std::nullopt;
        } catch (const PelliscaError&) {
            return std::nullopt;
        }
    }
    // No enumeration at all, or an imported one with FollowImports off.
    return std::vector<std::string>{};
}

} // namespace

TUTEnumCacheHit LookupEnumCache(const TUTPackage& package, const std::string& propertyName,
                                std::uint8_t b) {
    TUTEnumCacheHit hit;
    // The first entry with the key wins, and its words start one past the '='. Found is also true
    // for an entry such as "Mode=", which has no words; this spares the caller another search.
    for (const auto& entry : package.EnumCache) {
        if (KeyMatches(entry, propertyName)) {
            hit.Found = true;
            hit.ValueName = NthWord(std::string_view(entry).substr(propertyName.size() + 1), b);
            return hit;
        }
    }
    return hit;
}

std::optional<std::string> FindEnumValueName(TUTPackage& package, const TUTObject* owner,
                                             const std::string& propertyName,
                                             const std::string& typeName, std::uint8_t b) {
    if (typeName == "byte") {
        return std::nullopt;
    }
    const auto known = FindKnownEnum(typeName);
    if (!known.empty()) {
        // A byte past the end of a built-in enumeration goes on to the cache and the search.
        if (b < known.size()) {
            return std::string(known[b]);
        }
    }
    const TUTEnumCacheHit hit = LookupEnumCache(package, propertyName, b);
    if (hit.Found) {
        return hit.ValueName;
    }
    std::optional<std::vector<std::string>> names = std::vector<std::string>{};
    if (owner) {
        try {
            names = SearchEnumeration(package, *owner, propertyName);
        } catch (const PelliscaError&) {
            // A damaged class or enumeration on the way: shown as a number.
            names = std::vector<std::string>{};
        }
    }
    if (!names) {
        return std::nullopt; // the import's package could not be read: no entry
    }
    // The key is the property name alone, so later calls with that name get this entry whatever
    // their owner is. The names Off and On of Mode are stored as "Mode=Off On", and an empty list
    // as "Mode=".
    std::string entry = propertyName + "=";
    for (std::size_t i = 0; i < names->size(); ++i) {
        entry += (i ? " " : "") + (*names)[i];
    }
    package.EnumCache.push_back(std::move(entry));
    if (b < names->size()) {
        return (*names)[b];
    }
    return std::nullopt;
}

} // namespace pellisca
