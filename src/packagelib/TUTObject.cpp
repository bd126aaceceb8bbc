#include "packagelib/TUTObject.h"

#include "packagelib/ExecutionState.h"
#include "packagelib/ObjectErrors.h"
#include "packagelib/PropertyTag.h"
#include "packagelib/TUTPackage.h"

namespace pellisca {

TUTObject::TUTObject(TUTPackage& package, int exportIndex)
    : Package(&package), ExportIndex(exportIndex) {
    TUTObject::InitData();
}

TUTObject::~TUTObject() = default;

void TUTObject::ReadObject(bool parse) {
    ++ReadCount;
    if (Loaded && (!parse || Parsed)) {
        return;
    }
    Package->OpenStream();
    struct CloseOnExit {
        TUTPackage* Package;
        ~CloseOnExit() { Package->CloseStream(); }
    } closer{Package};

    if (!Loaded) {
        const TUTExportTableObjectData& row = GetExport();
        TUTStream& stream = Package->GetStream();
        const std::size_t restore = stream.GetPosition();
        std::vector<std::uint8_t> bytes;
        if (row.SerialSize > 0) {
            stream.Seek(row.SerialOffset);
            try {
                bytes = stream.ReadBytes(row.SerialSize);
            } catch (...) {
                stream.Seek(static_cast<std::int64_t>(restore));
                throw;
            }
        }
        stream.Seek(static_cast<std::int64_t>(restore));
        SerialStart = row.SerialOffset;
        Data.emplace(std::move(bytes));
        Loaded = true;
    }
    if (parse) {
        if (Data->GetSize() == 0) {
            UnreadBytes = -1;
            return;
        }
        Data->Seek(0);
        InitData();
        ReadData();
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
    return Package->GetObjectPath(-1, ExportIndex + 1);
}

TUTStream& TUTObject::GetData() {
    CheckRead();
    return *Data;
}

void TUTObject::CheckRead() const {
    if (!Data) {
        std::string name;
        try {
            name = GetObjectName();
        } catch (const std::exception&) {
            name = "<export " + std::to_string(ExportIndex) + ">";
        }
        throw EAssertionFailed(name + ": ReadObject was not called for this object!");
    }
}

void TUTObject::InitData() {
    Properties.Clear();
}

void TUTObject::ReadData() {
    const TUTExportTableObjectData& row = GetExport();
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
        TUTProperty& property = Properties.Add();
        property.Owner = this;
        if (!ReadPropertyTag(*Package, property, *Data)) {
            break;
        }
    }
    Properties.FixArrayIndices();
}

void TUTObject::RequireBytes(std::int64_t count, std::int64_t elementSize) {
    CheckRead();
    if (count < 0 || elementSize < 0 ||
        (elementSize > 0 && count > static_cast<std::int64_t>(Data->Remaining()) / elementSize)) {
        throw EStreamReadError();
    }
}

} // namespace pellisca
