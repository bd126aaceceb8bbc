#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

class TUTObject;
class TUTPackage;

// A reader class: constructs a reader object for (package, export index).
using TUTReaderClass = std::unique_ptr<TUTObject> (*)(TUTPackage& package, int exportIndex);

template <class TReader>
std::unique_ptr<TUTObject> ConstructReader(TUTPackage& package, int exportIndex) {
    return std::make_unique<TReader>(package, exportIndex);
}

// The reader class of TReader, for the registry.
template <class TReader> constexpr TUTReaderClass ReaderClassOf() {
    return &ConstructReader<TReader>;
}

// One registry entry; ClassName is stored lower-cased.
struct TUTClassRegistry {
    std::string ClassName;
    TUTReaderClass ReaderClass = nullptr;
};

// Replaces the reader class of an entry with that name (any case), or
// appends one.
void RegisterReaderClass(std::string_view className, TUTReaderClass readerClass);
// The reader class of the first entry with that name (any case), or
// TUTObject's when there is none.
TUTReaderClass FindReaderClass(std::string_view className);
// Registers the table of the game's classes (ClassRegistryTable.cpp). The
// registry fills itself with it on first use as well, so a lookup never
// sees an empty registry; calling it again restores the table's entries.
void RegisterAllReaderClasses();

} // namespace pellisca
