#pragma once

#include "packagelib/PackageErrors.h"
#include "packagelib/TUTProperty.h"
#include "packagelib/TUTStream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

class TUTPackage;
class TUTExportTableObjectData;

// ObjectFlags bit: the data block begins with an execution-state frame.
inline constexpr std::uint32_t kObjectFlagHasStack = 0x02000000u;

// The reader object of one export, the root of the reader classes. Read on
// demand: every ReadObject is paired with one ReleaseObject.
//
// States: empty (no Data), loaded (Data holds the data block) and parsed
// (fields and properties read). Subclasses override InitData, ReadData and
// FreeData; their ReadData calls the parent's first, then reads its own
// fields from Data. Accessors of read data call CheckRead first.
class TUTObject {
public:
    // Create(Package, ExportIndex). The base constructor runs the base
    // InitData only: subclasses give their fields their reset values in
    // their own constructors (or call their InitData there).
    TUTObject(TUTPackage& package, int exportIndex);
    virtual ~TUTObject();
    TUTObject(const TUTObject&) = delete;
    TUTObject& operator=(const TUTObject&) = delete;

    // Loads the data block and, when parse is true, reads it. On a failure
    // while reading, the object stays loaded and not parsed, and the call
    // still owes its ReleaseObject.
    void ReadObject(bool parse = true);
    // Undoes one ReadObject; the last one frees the data.
    void ReleaseObject();

    // The property list; throws EAssertionFailed before ReadObject.
    TUTPropertyList& GetProperties();
    const TUTPropertyList& GetProperties() const;

    // Values of the export row.
    std::string GetClassName() const;
    const std::string& GetObjectName() const;
    std::int32_t GetClassRef() const;
    std::int32_t GetSuperRef() const;
    std::int32_t GetSerialOffset() const;
    std::int32_t GetSerialSize() const;
    std::uint32_t GetObjectFlags() const;
    const TUTExportTableObjectData& GetExport() const;
    // The dotted path of the object inside its package.
    std::string GetFullName() const;

    TUTPackage& GetPackage() const { return *Package; }
    int GetExportIndex() const { return ExportIndex; }
    std::int32_t GetSerialStart() const { return SerialStart; }
    bool IsLoaded() const { return Loaded; }
    bool IsParsed() const { return Parsed; }
    int GetReadCount() const { return ReadCount; }
    // Bytes of the data block the readers left unread; -1 when not parsed.
    std::int32_t GetUnreadBytes() const { return UnreadBytes; }
    // True while the data block is in memory.
    bool HoldsData() const { return Loaded; }
    // The data block; throws EAssertionFailed when it is not loaded.
    TUTStream& GetData();

    // Throws EAssertionFailed "<object name>: ReadObject was not called for
    // this object!" when Data is absent.
    void CheckRead() const;

protected:
    // Slot 1: resets what ReadData fills; the base clears the property list.
    virtual void InitData();
    // Slot 2: the common part: execution-state frame and tagged properties
    // (class objects, ClassRef 0, have no property list here).
    virtual void ReadData();
    // Slot 3: frees what ReadData built; the base frees Data and clears the
    // property list. Subclasses clear their own fields, then call the parent.
    virtual void FreeData();
    // Slot 4: reads the tagged property list from Data, then fixes the array
    // indices.
    void ReadProperties();

    // Throws EStreamReadError "<object> <what>: N items of S bytes at offset O
    // do not fit in the file (B bytes left)" unless count * elementSize bytes
    // are left in Data: the check before sizing any array from a stored count.
    std::size_t RequireBytes(std::int64_t count, std::size_t elementSize, std::string_view what);

    // A compact-index count, then that many records of N raw bytes; the count
    // is checked against the bytes left before anything is sized from it.
    template <std::size_t N>
    std::vector<std::array<std::uint8_t, N>> ReadByteRecords(TUTStream& data,
                                                             std::string_view what) {
        const std::int32_t count = data.ReadIndex();
        std::vector<std::array<std::uint8_t, N>> records(RequireBytes(count, N, what));
        for (auto& record : records) {
            data.ReadBuffer(record.data(), record.size());
        }
        return records;
    }

    std::int32_t SerialStart = 0;
    TUTPackage* Package;
    int ExportIndex;
    bool Loaded = false;
    bool Parsed = false;
    int ReadCount = 0;
    TUTPropertyList Properties;
    std::optional<TUTStream> Data;
    std::int32_t UnreadBytes = -1;

private:
    // ReadObject's work; memory running out is named there.
    void LoadAndParse(bool parse);
    // The object name, or "<export N>" when the row names nothing.
    std::string NameForMessage() const;
};

// Makes the reader object for an export from its class name through the
// class registry (a plain TUTObject for classes without a reader).
std::unique_ptr<TUTObject> CreateReaderObject(TUTPackage& package, int exportIndex);

} // namespace pellisca
