/*
 * Copies one export's data block out of the package, parses it, and counts reads so that the last
 * release frees it. ReadObject goes through LoadAndParse, which fills Data and then runs the
 * virtual InitData and ReadData; ReleaseObject ends in the virtual FreeData. Accessors of the
 * export row look it up in the package on each call and need no read, while GetProperties and
 * GetData go through CheckRead.
 */
#include "packagelib/TUTObject.h"

#include "packagelib/ExecutionState.h"
#include "packagelib/ObjectErrors.h"
#include "packagelib/PropertyTag.h"
#include "packagelib/TUTPackage.h"
#include "platform/NotEnoughMemory.h"

#include <algorithm>
#include <new>

namespace pellisca {

TUTObject::TUTObject(TUTPackage& package, int exportIndex)
    : Package(&package), ExportIndex(exportIndex) {
    TUTObject::InitData();
}

TUTObject::~TUTObject() = default;

void TUTObject::ReadObject(bool parse) {
    ++ReadCount;
    // A block loaded with parse false is kept, so a later call with parse true skips the file read
    // and only parses.
    if (Loaded && (!parse || Parsed)) {
        return;
    }
    try {
        LoadAndParse(parse);
    } catch (const std::bad_alloc&) {
        RethrowNotEnoughMemory(NameForMessage() + " in " + Package->GetFileName().string());
    }
}

void TUTObject::LoadAndParse(bool parse) {
    Package->OpenStream();
    // Closes the stream on normal return and on exceptions alike. It is built after OpenStream, so
    // a failed open is not followed by a close.
    struct CloseOnExit {
        TUTPackage* Package;
        ~CloseOnExit() { Package->CloseStream(); }
    } closer{Package};

    if (!Loaded) {
        const TUTExportTableObjectData& row = GetExport();
        TUTStream& stream = Package->GetStream();
        // The package stream may be in the middle of another read, so its position is put back on
        // success and on failure.
        const std::size_t restore = stream.GetPosition();
        std::vector<std::uint8_t> bytes;
        if (row.SerialSize > 0) {
            stream.Seek(row.SerialOffset);
            try {
                // Checked before ReadBytes, so a damaged size fails with the object's name in the
                // message.
                stream.CheckCount(1, static_cast<std::size_t>(row.SerialSize),
                                  NameForMessage() + " data");
                bytes = stream.ReadBytes(row.SerialSize);
            } catch (...) {
                stream.Seek(static_cast<std::int64_t>(restore));
                throw;
            }
        }
        stream.Seek(static_cast<std::int64_t>(restore));
        SerialStart = row.SerialOffset;
        // A negative offset is raised to 0 first, because the conversion to size_t would turn it
        // into a huge number.
        Data.emplace(std::move(bytes), static_cast<std::size_t>(std::max(row.SerialOffset, 0)));
        Loaded = true;
    }
    if (parse) {
        // An empty block is never marked parsed, so each later ReadObject(true) comes through here
        // again.
        if (Data->GetSize() == 0) {
            UnreadBytes = -1;
            return;
        }
        Data->Seek(0);
        // Clears what an earlier parse that threw may have left behind.
        InitData();
        ReadData();
        // Must be taken before the rewind: a block of 100 bytes with 96 consumed gives 4.
        UnreadBytes = static_cast<std::int32_t>(Data->Remaining());
        Data->Seek(0);
        Parsed = true;
    } else if (!Parsed) {
        UnreadBytes = -1;
    }
}

void TUTObject::ReleaseObject() {
    if (ReadCount <= 0) {
        return;
    }
    // A load that failed still holds its count but has nothing loaded, hence the separate test
    // before FreeData.
    if (--ReadCount == 0) {
        if (Loaded) {
            FreeData();
        }
        Loaded = false;
        Parsed = false;
    }
}

TUTPropertyList& TUTObject::GetProperties() {
    CheckRead();
    return Properties;
}

const TUTPropertyList& TUTObject::GetProperties() const {
    CheckRead();
    return Properties;
}

const TUTExportTableObjectData& TUTObject::GetExport() const {
    const TUTExportTableObjectData* row = Package->GetExport(ExportIndex);
    if (!row) {
        throw EListIndexError(ExportIndex);
    }
    return *row;
}

std::string TUTObject::GetClassName() const {
    return GetExport().GetClassName();
}

const std::string& TUTObject::GetObjectName() const {
    return GetExport().GetObjectName();
}

std::int32_t TUTObject::GetClassRef() const {
    return GetExport().ClassRef;
}

std::int32_t TUTObject::GetSuperRef() const {
    return GetExport().SuperRef;
}

std::int32_t TUTObject::GetSerialOffset() const {
    return GetExport().SerialOffset;
}

std::int32_t TUTObject::GetSerialSize() const {
    return GetExport().SerialSize;
}

std::uint32_t TUTObject::GetObjectFlags() const {
    return GetExport().ObjectFlags;
}

std::string TUTObject::GetFullName() const {
    // Exports are referenced by index plus one, so export 0 is passed as 1.
    return Package->GetObjectPath(-1, ExportIndex + 1);
}

TUTStream& TUTObject::GetData() {
    CheckRead();
    return *Data;
}

std::string TUTObject::NameForMessage() const {
    // Serves error messages, so a bad row must not replace the error being reported: export 7 then
    // appears as "<export 7>".
    try {
        return GetObjectName();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return "<export " + std::to_string(ExportIndex) + ">";
    }
}

void TUTObject::CheckRead() const {
    if (!Data) {
        throw EAssertionFailed(NameForMessage() + ": ReadObject was not called for this object!");
    }
}

void TUTObject::InitData() {
    Properties.Clear();
}

void TUTObject::ReadData() {
    const TUTExportTableObjectData& row = GetExport();
    // The frame lies in front of the property tags; left unread, its bytes would be taken for
    // tags.
    if ((row.ObjectFlags & kObjectFlagHasStack) != 0) {
        ReadExecutionState(*Data);
    }
    if (row.ClassRef != 0) {
        ReadProperties();
    }
}

void TUTObject::FreeData() {
    Data.reset();
    Properties.Clear();
}

void TUTObject::ReadProperties() {
    while (true) {
        // The entry is added first and filled in place, with its owner already set when the tag is
        // read. The loop ends at the first tag for which ReadPropertyTag returns false.
        TUTProperty& property = Properties.Add();
        property.Owner = this;
        if (!ReadPropertyTag(*Package, property, *Data)) {
            break;
        }
    }
    Properties.FixArrayIndices();
}

std::size_t TUTObject::RequireBytes(std::int64_t count, std::size_t elementSize,
                                    std::string_view what) {
    CheckRead();
    return Data->CheckCount(count, elementSize, NameForMessage() + " " + std::string(what));
}

} // namespace pellisca
