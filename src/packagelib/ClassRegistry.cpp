/*
 * Maps class names, in any case, to the functions that create their reader objects. Registration
 * and lookup both make sure the built-in table is loaded first, then work on one shared list.
 * Classes without an entry are read as plain TUTObject.
 */
#include "packagelib/ClassRegistry.h"

#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Strings.h"

namespace pellisca {

namespace {

std::vector<TUTClassRegistry>& Entries() {
    static std::vector<TUTClassRegistry> entries;
    return entries;
}

// Keeps one entry per lower-cased name; registering a name again replaces its reader.
void Store(std::string_view className, TUTReaderClass readerClass) {
    std::string key = ToLower(className);
    for (auto& entry : Entries()) {
        if (entry.ClassName == key) {
            entry.ReaderClass = readerClass;
            return;
        }
    }
    Entries().push_back({std::move(key), readerClass});
}

// The registry fills itself with the table on first use; the flag is set
// before the table runs so that its own registrations do not recurse.
void EnsureTable() {
    static bool filled = false;
    if (!filled) {
        filled = true;
        RegisterAllReaderClasses();
    }
}

} // namespace

void RegisterReaderClass(std::string_view className, TUTReaderClass readerClass) {
    // Loading the table first lets this registration replace a built-in entry; loaded later, the
    // table would overwrite it.
    EnsureTable();
    Store(className, readerClass);
}

TUTReaderClass FindReaderClass(std::string_view className) {
    EnsureTable();
    const std::string key = ToLower(className);
    for (const auto& entry : Entries()) {
        if (entry.ClassName == key) {
            return entry.ReaderClass;
        }
    }
    return ReaderClassOf<TUTObject>();
}

std::unique_ptr<TUTObject> CreateReaderObject(TUTPackage& package, int exportIndex) {
    const auto* row = package.GetExport(exportIndex);
    // An index without an export row still yields an object, made by the TUTObject reader.
    const TUTReaderClass readerClass =
        row ? FindReaderClass(row->GetClassName()) : ReaderClassOf<TUTObject>();
    return readerClass(package, exportIndex);
}

} // namespace pellisca
