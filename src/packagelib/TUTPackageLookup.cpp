/*
 * Turns table references into dotted names, searches a package's name, import and export tables,
 * and follows imports into other package files. FindObject is the table scan beneath the other
 * lookups. ResolveObject starts a recursion in which ResolveWithin looks in one package and
 * ResolveInPackageOf opens the next file to be searched the same way; the set of searched files
 * they share is what ends import cycles. Game detection by contents reuses the import lookup and
 * stores its answer in gameVariant_.
 */
#include "packagelib/TUTPackage.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

namespace pellisca {

// Walks outward from ref through each row's PackageRef and puts every outer name in front: an
// object B inside package A gives "B.", then "A.B.", and returns "A.B". A positive levels stops
// after that many names, so 1 yields just the object's own name; a negative one runs until the
// reference is 0. Ref 0 at the start gives an empty string.
std::string TUTPackage::GetObjectPath(int levels, std::int32_t ref) const {
    std::string result;
    // A chain longer than both tables together must loop back on itself.
    std::int64_t stepsLeft = std::int64_t{ExportCount()} + ImportCount();
    while (levels != 0 && ref != 0) {
        // With 3 exports and 2 imports, five steps pass and a sixth throws. Without this limit a
        // negative levels would never finish on a looping chain.
        if (stepsLeft-- <= 0) {
            throw PelliscaError("Circular object reference in " + fileName_.string());
        }
        const std::string* part = nullptr;
        if (IsImportRef(ref)) {
            const auto* row = GetImport(ImportIndexOfRef(ref));
            // A missing row discards the names gathered so far, so the caller gets an empty path
            // and not a partial one.
            if (row == nullptr) {
                return {};
            }
            part = &NameAt(row->ObjectNameIndex);
            ref = row->PackageRef;
        } else {
            const auto* row = GetExport(ExportIndexOfRef(ref));
            if (row == nullptr) {
                return {};
            }
            part = &NameAt(row->ObjectNameIndex);
            ref = row->PackageRef;
        }
        result.insert(0, *part + ".");
        if (levels > 0) {
            --levels;
        }
    }
    if (!result.empty()) {
        result.pop_back();
    }
    return result;
}

// Returns the first match at or after startIndex, or -1, so passing the last hit plus one
// continues a scan. The name table compares objectName alone and ignores the mask. For rows, a
// criterion whose bit is clear is not tested, so mask 0 accepts the first row reached.
int TUTPackage::FindObject(int table, int matchMask, int startIndex, std::string_view objectName,
                           std::string_view className, std::string_view packagePath) const {
    const int start = startIndex < 0 ? 0 : startIndex;
    if (table == kTableNames) {
        for (int i = start; i < NameCount(); ++i) {
            if (SameText(names_[static_cast<std::size_t>(i)].Text, objectName)) {
                return i;
            }
        }
        return -1;
    }
    // Generic because import and export rows are different types with the same three getters. The
    // package path is compared last: building it walks the whole outer chain, which is skipped
    // once an earlier test fails.
    auto matches = [&](const auto& row) {
        return (!(matchMask & kMatchObjectName) || SameText(row.GetObjectName(), objectName)) &&
               (!(matchMask & kMatchClassName) || SameText(row.GetClassName(), className)) &&
               (!(matchMask & kMatchPackagePath) || SameText(row.GetPackagePath(), packagePath));
    };
    if (table == kTableExports) {
        for (int i = start; i < ExportCount(); ++i) {
            if (matches(exports_[static_cast<std::size_t>(i)])) {
                return i;
            }
        }
    } else if (table == kTableImports) {
        for (int i = start; i < ImportCount(); ++i) {
            if (matches(imports_[static_cast<std::size_t>(i)])) {
                return i;
            }
        }
    }
    return -1;
}

int TUTPackage::FindExport(std::string_view objectName, std::string_view className) const {
    return FindObject(kTableExports, kMatchObjectName | kMatchClassName, 0, objectName, className);
}

// The path is not compared, so a "Package" row nested inside another package counts as well.
bool TUTPackage::ImportsPackage(std::string_view name) const {
    return FindObject(kTableImports, kMatchObjectName | kMatchClassName, 0, name, "Package") != -1;
}

TUTResolvedObject TUTPackage::ResolveObject(int matchMask, std::string_view objectName,
                                            std::string_view className,
                                            std::string_view packagePath,
                                            std::string_view ownerClassName) {
    std::set<std::string> searched;
    return ResolveWithin(matchMask, objectName, className, packagePath, ownerClassName, searched);
}

// Gives one spelling per file, so that two routes to it compare equal in the searched set.
// ResolveInPackageOf builds its key the same way; change both together or cycles go unnoticed. If
// the path cannot be made canonical, it is used as it is.
std::string TUTPackage::SearchKey() const {
    const std::filesystem::path& file = openedPath_.empty() ? fileName_ : openedPath_;
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(file, ec);
    return (ec ? file : canonical).string();
}

TUTResolvedObject TUTPackage::ResolveWithin(int matchMask, std::string_view objectName,
                                            std::string_view className,
                                            std::string_view packagePath,
                                            std::string_view ownerClassName,
                                            std::set<std::string>& searched) {
    // Entered before any import is followed: when A imports B and B imports A, the way back to A
    // is refused.
    searched.insert(SearchKey());
    TUTResolvedObject result;
    const int found = FindObject(kTableExports, matchMask, 0, objectName, className, packagePath);
    if (found >= 0) {
        result.Package = this;
        result.ExportIndex = found;
        return result;
    }
    if (!FollowImports) {
        return result;
    }
    const int import = FindObject(kTableImports, matchMask, 0, objectName, className, packagePath);
    if (import >= 0) {
        result = ResolveInPackageOf(GetImport(import)->GetPackagePath(), matchMask, objectName,
                                    className, packagePath, searched);
    }
    // Second route, taken when the first found nothing: the object may live in the package that
    // the owner's class is imported from. Dependencies are searched with an empty ownerClassName,
    // so this happens only in the package where the search began.
    if (result.ExportIndex == -1 && !ownerClassName.empty()) {
        const int owner = FindObject(kTableImports, kMatchObjectName | kMatchClassName, 0,
                                     ownerClassName, "Class");
        if (owner >= 0) {
            result = ResolveInPackageOf(GetImport(owner)->GetPackagePath(), matchMask, objectName,
                                        className, packagePath, searched);
        }
    }
    return result;
}

TUTResolvedObject TUTPackage::ResolveInPackageOf(const std::string& importPackagePath,
                                                 int matchMask, std::string_view objectName,
                                                 std::string_view className,
                                                 std::string_view packagePath,
                                                 std::set<std::string>& searched) {
    // The outermost name is the package file: "A.B.C" gives "A", looked for as "A.u" beside this
    // package. A path without a dot is taken whole, since find then returns npos.
    const std::string packageName = importPackagePath.substr(0, importPackagePath.find('.'));
    std::filesystem::path file = fileName_.parent_path() / (packageName + ".u");
    if (OnLocateFile) {
        OnLocateFile(file);
    }
    const auto existing = FindExistingPath(file);
    std::error_code ec;
    if (packageName.empty() || !existing || !std::filesystem::is_regular_file(*existing, ec)) {
        return {};
    }
    auto canonical = std::filesystem::weakly_canonical(*existing, ec);
    if (searched.contains((ec ? *existing : canonical).string())) {
        return {};
    }
    std::unique_ptr<TUTPackage> dependency = CreateFrom(*existing, *this);
    TUTResolvedObject result =
        dependency->ResolveWithin(matchMask, objectName, className, packagePath, {}, searched);
    // The caller must own the package its result points to. If the match came from deeper down,
    // that package was already handed over by the inner call, and this dependency is released on
    // return.
    if (result.Package == dependency.get()) {
        result.OwnedPackage = std::move(dependency);
    }
    return result;
}

bool TUTPackage::PackageNamePresent(std::string_view name) const {
    return SameText(fileName_.stem().string(), name) || ImportsPackage(name);
}

void TUTPackage::DetectVariantByExtension() {
    gameVariant_ = VariantFromExtension(fileName_.string());
}

void TUTPackage::DetectVariantByContents() {
    struct Rule {
        const char* Package;
        TUTGameVariant Variant;
    };
    static constexpr Rule rules[] = {
        {"Enforcer", TUTGameVariant::XComEnforcer}, {"RuneI", TUTGameVariant::Rune},
        {"Aeons", TUTGameVariant::Undying},         {"Botpack", TUTGameVariant::UnrealTournament},
        {"NerfI", TUTGameVariant::NerfArenaBlast},  {"WoT", TUTGameVariant::WheelOfTime},
    };
    // The first rule that matches wins, so the order of the table decides for a package that fits
    // several. With no match, the flag is tested before the version; if neither applies,
    // gameVariant_ keeps its earlier value.
    for (const auto& rule : rules) {
        if (PackageNamePresent(rule.Package)) {
            gameVariant_ = rule.Variant;
            return;
        }
    }
    if (packageFlags_ & kPackageFlagNoTables) {
        gameVariant_ = TUTGameVariant::Undying;
    } else if (version_ > 82) {
        gameVariant_ = TUTGameVariant::Unreal2;
    }
}

} // namespace pellisca
