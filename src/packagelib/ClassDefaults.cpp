/*
 * Finds the default value of a property by walking from a class export up its super references
 * until a class stores it. FindClassDefault keeps its position as a package and an export index: a
 * super in the same package changes the index alone, while an imported one makes it open a
 * neighbouring .u file and find the class there by name and path. DefaultOf reads one class at
 * each step and builds the result before that class object is released.
 */
#include "packagelib/ClassDefaults.h"

#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <memory>
#include <new>
#include <set>

namespace pellisca {

namespace {

// More classes than any hierarchy has.
constexpr int kMaxChain = 256;

// Identifies a class by its file and export index. The path is made canonical and lower-cased so
// that two spellings of one file give one key; when that fails, the package's own file name is
// used.
std::string VisitKey(const TUTPackage& package, int exportIndex) {
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(package.GetFileName(), ec);
    return ToLower((ec ? package.GetFileName() : canonical).string()) + "|" +
           std::to_string(exportIndex);
}

std::optional<std::filesystem::path> NeighbourFile(const TUTPackage& package,
                                                   const std::string& packageName) {
    if (packageName.empty()) {
        return std::nullopt;
    }
    std::filesystem::path file = package.GetFileName().parent_path() / (packageName + ".u");
    if (package.OnLocateFile) {
        package.OnLocateFile(file);
    }
    return FindExistingPath(file);
}

// Reads a class object for the lookup and releases it again.
std::optional<TUTClassDefault> DefaultOf(TUTPackage& package, int exportIndex,
                                         std::string_view propertyName) {
    TUTObject& object = package.GetExport(exportIndex)->GetObject();
    // Set up ahead of ReadObject so that the object is released on each way out, a throw included.
    // The return value is built before the destructor runs, so it can still read from property.
    struct Release {
        TUTObject& Object;
        ~Release() { Object.ReleaseObject(); }
    } release{object};
    // Running out of memory goes on to the caller. With any other standard exception the class
    // counts as one without the property, and the walk continues with its super class.
    try {
        object.ReadObject(true);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!object.IsParsed()) {
        return std::nullopt;
    }
    const TUTProperty* property = object.GetProperties().FindProperty(propertyName);
    if (property == nullptr) {
        return std::nullopt;
    }
    return TUTClassDefault{package.GetFileName().stem().string(), object.GetObjectName(),
                           property->GetDescription(), property->GetValueText(),
                           property->GetValue()};
}

} // namespace

int FindClassExport(const TUTPackage& package, std::string_view className) {
    for (int i = 0; i < package.ExportCount(); ++i) {
        const TUTExportTableObjectData* row = package.GetExport(i);
        // A class row without serial data is passed over; of several matches the lowest index
        // wins.
        if (row->ClassRef == 0 && row->SerialSize > 0 &&
            SameText(package.GetName(row->ObjectNameIndex), className)) {
            return i;
        }
    }
    return -1;
}

std::optional<TUTClassDefault> FindClassDefault(TUTPackage& package, int classExportIndex,
                                                std::string_view propertyName) {
    std::set<std::string> visited;
    std::unique_ptr<TUTPackage> opened;
    TUTPackage* current = &package;
    int index = classExportIndex;
    for (int step = 0; step < kMaxChain; ++step) {
        const TUTExportTableObjectData* row = current->GetExport(index);
        if (row == nullptr || row->ClassRef != 0 ||
            !visited.insert(VisitKey(*current, index)).second) {
            return std::nullopt;
        }
        if (auto found = DefaultOf(*current, index, propertyName)) {
            return found;
        }
        const std::int32_t super = row->SuperRef;
        if (IsExportRef(super)) {
            index = static_cast<int>(ExportIndexOfRef(super));
            continue;
        }
        // A super of 0 is neither an export nor an import, so a root class without the property
        // ends the walk here.
        if (!IsImportRef(super) || !package.FollowImports) {
            return std::nullopt;
        }
        const TUTImportTableObjectData* import = current->GetImport(ImportIndexOfRef(super));
        if (import == nullptr) {
            return std::nullopt;
        }
        std::string path;
        std::string name;
        try {
            path = import->GetPackagePath();
            name = import->GetObjectName();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // The path A.B.C means the file A.u and the inner path B.C; a path without a dot is the
        // file name as a whole and leaves the inner path empty.
        const std::size_t dot = path.find('.');
        const auto file = NeighbourFile(*current, path.substr(0, dot));
        if (!file) {
            return std::nullopt;
        }
        const std::string inner = dot == std::string::npos ? std::string() : path.substr(dot + 1);
        std::unique_ptr<TUTPackage> next;
        try {
            next = TUTPackage::CreateFrom(*file, package);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        index = -1;
        for (int i = 0; i < next->ExportCount() && index < 0; ++i) {
            const TUTExportTableObjectData* candidate = next->GetExport(i);
            try {
                if (candidate->ClassRef == 0 && SameText(candidate->GetObjectName(), name) &&
                    SameText(candidate->GetPackagePath(), inner)) {
                    index = i;
                }
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception&) {
                // a damaged row names nothing
            }
        }
        if (index < 0) {
            return std::nullopt;
        }
        // Taken over only once the class is found in it. This destroys the package opened at an
        // earlier import, if any, and with it the rows that row and import point to.
        opened = std::move(next);
        current = opened.get();
    }
    return std::nullopt;
}

} // namespace pellisca
