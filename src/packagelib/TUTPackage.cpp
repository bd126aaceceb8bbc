/*
 * Loads a package file, or a copy of one in memory, into name, export, import and heritage tables
 * and hands out a reference-counted stream for later reads. Every load goes through Open, which
 * opens the stream, has ReadTables check the header's counts and fill the tables, then closes the
 * stream again. What stays behind is the tables, so code that wants an object's data must pair its
 * own OpenStream and CloseStream. Failures leave Open as package exceptions, and the progress
 * callback gets a closing report either way.
 */
#include "packagelib/TUTPackage.h"

#include "packagelib/TUTObject.h"
#include "platform/ByteReader.h"
#include "platform/CFile.h"
#include "platform/NotEnoughMemory.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pellisca {

namespace {

// Smallest byte size of one row of each table, used to refuse counts that
// cannot fit in the file before anything is reserved.
constexpr std::int64_t kMinNameEntry = 5;   // length or terminator, flags
// SerialOffset is a fifth index that is stored only for rows with a positive SerialSize, so the
// minimum leaves it out.
constexpr std::int64_t kMinExportRow = 12;  // 4 one-byte indices, 2 int32
constexpr std::int64_t kMinImportRow = 7;   // 3 one-byte indices, 1 int32
constexpr std::int64_t kHeritageEntry = 16; // GUID
constexpr std::int64_t kGenerationEntry = 8;

// A table of count rows at offset must fit in the file before it is read.
void CheckTable(const char* what, std::int32_t count, std::int64_t offset, std::int64_t rowSize,
                std::size_t fileSize) {
    // An offset outside the file counts as zero bytes left. With 1000 bytes and an offset of 900,
    // 100 are left: eight export rows of 12 bytes fit (96), nine do not (108).
    const auto size = static_cast<std::int64_t>(fileSize);
    const std::size_t left =
        offset < 0 || offset > size ? 0 : static_cast<std::size_t>(size - offset);
    CheckCount(count, static_cast<std::size_t>(rowSize), offset, left,
               std::string(what) + " table");
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Some platforms let fopen succeed on a directory and fail only on reading, so directories are
    // refused by name first. If the query itself fails it yields false, and the open below reports
    // the problem.
    if (std::filesystem::is_directory(file, ec)) {
        throw PelliscaError("Cannot open file \"" + file.string() + "\". Is a directory");
    }
    std::FILE* f = OpenCFile(file, "rb");
    if (f == nullptr) {
        throw PelliscaError("Cannot open file \"" + file.string() + "\". " + std::strerror(errno));
    }
    std::vector<std::uint8_t> bytes;
    // Each step runs only if the ones before it succeeded, so a failed ftell (-1) never reaches
    // resize.
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    // Saved before fclose, which may overwrite errno.
    const int error = errno;
    std::fclose(f);
    if (!ok) {
        throw PelliscaError("Cannot read file \"" + file.string() + "\". " + std::strerror(error));
    }
    return bytes;
}

} // namespace

TUTPackage::TUTPackage() = default;

TUTPackage::TUTPackage(const std::filesystem::path& fileName, TUTGameVariant variant)
    : fileName_(fileName), gameVariant_(variant) {
    // An empty name leaves the package unopened, with empty tables, until one of the load methods
    // is called.
    if (!fileName_.empty()) {
        Open();
    }
}

std::unique_ptr<TUTPackage> TUTPackage::CreateFrom(const std::filesystem::path& fileName,
                                                   const TUTPackage& source) {
    // The callbacks must be in place before LoadFromFile, because opening already reports progress
    // and may ask OnLocateFile for the path. A source variant that is already known is passed on,
    // which skips the detection.
    auto package = std::make_unique<TUTPackage>();
    package->FollowImports = source.FollowImports;
    package->OnProgress = source.OnProgress;
    package->OnQuoteString = source.OnQuoteString;
    package->OnLocateFile = source.OnLocateFile;
    package->LoadFromFile(fileName, source.gameVariant_);
    return package;
}

TUTPackage::~TUTPackage() = default;

void TUTPackage::Clear() {
    // Loaded objects release their data first, while the rows, names and stream of the package
    // still exist.
    for (auto& row : exports_) {
        if (row.Object && row.Object->HoldsData()) {
            row.Object->ReleaseObject();
        }
    }
    // Dropped before memory_, since for a package in memory the stream was built on a span over
    // those bytes. The file name, variant and callbacks are kept.
    stream_.reset();
    streamOpenCount_ = 0;
    exports_.clear();
    imports_.clear();
    names_.clear();
    heritage_.clear();
    EnumCache.clear();
    memory_.reset();
    openedPath_.clear();
    version_ = 0;
    licensee_ = 0;
    packageFlags_ = 0;
}

void TUTPackage::LoadFromFile(const std::filesystem::path& fileName, TUTGameVariant variant) {
    Clear();
    fileName_ = fileName;
    gameVariant_ = variant;
    Open();
}

void TUTPackage::LoadFromMemory(const std::filesystem::path& fileName,
                                std::vector<std::uint8_t> bytes, TUTGameVariant variant) {
    Clear();
    fileName_ = fileName;
    gameVariant_ = variant;
    // Has to follow Clear, which resets memory_. A set memory_ is what makes OpenStream leave the
    // disk alone; the file name then serves for messages, openedPath_ and variant detection.
    memory_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    Open();
}

void TUTPackage::ReportProgress(std::int64_t done, std::int64_t total) {
    if (OnProgress) {
        // Whole percent, rounded down: 199 of 200 rows gives 99. A zero total gives 0 instead of
        // dividing by it.
        OnProgress(*this, total == 0 ? 0 : static_cast<int>(done * 100 / total));
    }
}

void TUTPackage::Open() {
    if (gameVariant_ == TUTGameVariant::Unknown) {
        DetectVariantByExtension();
    }
    ReportProgress(0, 0);
    std::int64_t total = 0;
    std::int64_t done = 0;
    bool stopped = false;
    bool opened = false;
    // Runs once on each way out of the table reading. The stream is closed only if OpenStream
    // succeeded, which keeps the open count balanced. The last report is 100, or 0 when the
    // failure came before total was known.
    auto finish = [&] {
        if (opened) {
            CloseStream();
        }
        if (OnProgress) {
            OnProgress(*this, stopped ? 100 : (total == 0 ? 0 : 100));
        }
    };
    try {
        OpenStream();
        opened = true;
        ReadTables(total, done, stopped);
    } catch (const EInvalidUTPackage&) {
        // Passed on unchanged so that callers can tell a file that is no package from a damaged
        // one. Both this handler and the bad_alloc one must stand before std::exception, which
        // would otherwise catch them.
        finish();
        throw;
    } catch (const std::bad_alloc&) {
        finish();
        RethrowNotEnoughMemory(fileName_.string());
    } catch (const std::exception& e) {
        finish();
        throw EProcessingUTPackage(fileName_.string(), e.what());
    }
    finish();
    if (gameVariant_ == TUTGameVariant::Unknown) {
        // Looks at import names, which a damaged table may not have.
        try {
            // Works after the stream was closed and the last progress sent, so a failure here must
            // not call finish again.
            DetectVariantByContents();
        } catch (const std::bad_alloc&) {
            RethrowNotEnoughMemory(fileName_.string());
        } catch (const std::exception& e) {
            throw EProcessingUTPackage(fileName_.string(), e.what());
        }
    }
}

void TUTPackage::ReadTables(std::int64_t& total, std::int64_t& done, bool& stopped) {
    TUTStream& s = GetStream();
    s.Seek(0);
    // The size is tested first so that a file under four bytes counts as no package rather than as
    // a read error.
    if (s.GetSize() < 4 || s.ReadUInt32() != kPackageSignature) {
        throw EInvalidUTPackage();
    }
    version_ = s.ReadWord();
    licensee_ = s.ReadWord();
    packageFlags_ = s.ReadUInt32();
    const std::int32_t nameCount = s.ReadInt32();
    const std::int32_t nameOffset = s.ReadInt32();
    const std::int32_t exportCount = s.ReadInt32();
    const std::int32_t exportOffset = s.ReadInt32();
    const std::int32_t importCount = s.ReadInt32();
    const std::int32_t importOffset = s.ReadInt32();
    // Such a package ends here with its version and flags set and all tables empty. The stopped
    // flag lets Open report 100 although total is still 0.
    if (packageFlags_ & kPackageFlagNoTables) {
        stopped = true;
        return;
    }
    const std::size_t fileSize = s.GetSize();
    std::int32_t heritageCount = 0;
    std::int64_t heritageOffset = 0;
    if (version_ >= 68) {
        heritageCount = 1;
        // From version 68 the single GUID sits in the header itself. The fields before it take 36
        // bytes, so it covers bytes 36 to 51, the generation count follows at 52 and the
        // generations start at 56. It is skipped now and read through heritageOffset below.
        heritageOffset = static_cast<std::int64_t>(s.GetPosition());
        s.Skip(16);
        // The generations (export and name counts of earlier saves) only
        // have to lie in the file; nothing here reads them.
        const std::int32_t generationCount = s.ReadInt32();
        CheckTable("generation", generationCount, static_cast<std::int64_t>(s.GetPosition()),
                   kGenerationEntry, fileSize);
    } else {
        heritageCount = s.ReadInt32();
        heritageOffset = s.ReadInt32();
    }
    // All four tables are checked before the first reserve, so a damaged count cannot cause a huge
    // allocation.
    CheckTable("name", nameCount, nameOffset, kMinNameEntry, fileSize);
    CheckTable("export", exportCount, exportOffset, kMinExportRow, fileSize);
    CheckTable("import", importCount, importOffset, kMinImportRow, fileSize);
    CheckTable("heritage", heritageCount, heritageOffset, kHeritageEntry, fileSize);

    // The first operand is widened so that the sum of four int32 counts cannot overflow.
    total = std::int64_t{nameCount} + exportCount + importCount + heritageCount;
    auto rowDone = [&] {
        ++done;
        ReportProgress(done, total);
    };

    s.Seek(nameOffset);
    names_.reserve(static_cast<std::size_t>(nameCount));
    for (std::int32_t i = 0; i < nameCount; ++i) {
        TUTName name;
        // Depends on version_, read above, to choose the string form.
        name.Text = ReadNameString(&s);
        name.Flags = s.ReadUInt32();
        names_.push_back(std::move(name));
        rowDone();
    }

    s.Seek(exportOffset);
    exports_.reserve(static_cast<std::size_t>(exportCount));
    for (std::int32_t i = 0; i < exportCount; ++i) {
        TUTExportTableObjectData row;
        // Rows point back to this package, so they are valid only while it stays at the same
        // address.
        row.Package = this;
        row.ClassRef = s.ReadIndex();
        row.SuperRef = s.ReadIndex();
        row.PackageRef = s.ReadInt32();
        row.ObjectNameIndex = s.ReadIndex();
        row.ObjectFlags = s.ReadUInt32();
        row.SerialSize = s.ReadIndex();
        // Reading an offset for an empty object would consume the first byte of the next row and
        // shift the rest of the table.
        row.SerialOffset = row.SerialSize > 0 ? s.ReadIndex() : 0;
        row.ExportIndex = i;
        exports_.push_back(std::move(row));
        rowDone();
    }

    s.Seek(importOffset);
    imports_.reserve(static_cast<std::size_t>(importCount));
    for (std::int32_t i = 0; i < importCount; ++i) {
        TUTImportTableObjectData row;
        row.Package = this;
        row.ClassPackageIndex = s.ReadIndex();
        row.ClassNameIndex = s.ReadIndex();
        row.PackageRef = s.ReadInt32();
        row.ObjectNameIndex = s.ReadIndex();
        imports_.push_back(row);
        rowDone();
    }

    s.Seek(heritageOffset);
    heritage_.reserve(static_cast<std::size_t>(heritageCount));
    for (std::int32_t i = 0; i < heritageCount; ++i) {
        heritage_.push_back(s.ReadGuid());
        rowDone();
    }
}

std::optional<TUTGuid> TUTPackage::GetGuid() const {
    if (heritage_.empty()) {
        return std::nullopt;
    }
    // The last entry counts as the package's GUID; from version 68 on it is the only one.
    return heritage_.back();
}

TUTExportTableObjectData* TUTPackage::GetExport(std::int64_t index) {
    // The 64-bit index is compared before it is narrowed, so negative and oversized values give
    // null. The pointer goes into exports_ and dies with the next Clear or load.
    return index >= 0 && index < ExportCount() ? &exports_[static_cast<std::size_t>(index)]
                                               : nullptr;
}

const TUTExportTableObjectData* TUTPackage::GetExport(std::int64_t index) const {
    return index >= 0 && index < ExportCount() ? &exports_[static_cast<std::size_t>(index)]
                                               : nullptr;
}

const TUTImportTableObjectData* TUTPackage::GetImport(std::int64_t index) const {
    return index >= 0 && index < ImportCount() ? &imports_[static_cast<std::size_t>(index)]
                                               : nullptr;
}

const std::string& TUTPackage::GetName(std::int64_t index) const {
    // Static because the result is a reference, which must outlive the call even for a bad index.
    static const std::string empty;
    return index >= 0 && index < NameCount() ? names_[static_cast<std::size_t>(index)].Text : empty;
}

const std::string& TUTPackage::NameAt(std::int64_t index) const {
    // The strict counterpart of GetName, for callers to whom a bad index is an error.
    if (index < 0 || index >= NameCount()) {
        throw EListIndexError(index);
    }
    return names_[static_cast<std::size_t>(index)].Text;
}

void TUTPackage::OpenStream() {
    if (streamOpenCount_ == 0) {
        if (memory_) {
            stream_.emplace(std::span<const std::uint8_t>(*memory_));
            openedPath_ = fileName_;
        } else {
            // A local copy: fileName_ keeps the requested name while openedPath_ records the file
            // that was read. If FindExistingPath finds nothing either, the path is kept and
            // ReadWholeFile reports it as missing.
            std::filesystem::path file = fileName_;
            std::error_code ec;
            if (!std::filesystem::exists(file, ec) && OnLocateFile) {
                OnLocateFile(file);
            }
            if (!std::filesystem::exists(file, ec)) {
                file = FindExistingPath(file).value_or(file);
            }
            stream_.emplace(ReadWholeFile(file));
            openedPath_ = file;
        }
    }
    // Raised last, so a failed open leaves the count at zero and owes no CloseStream.
    ++streamOpenCount_;
}

void TUTPackage::CloseStream() {
    // A surplus close is ignored, so the count cannot go below zero.
    if (streamOpenCount_ == 0) {
        return;
    }
    if (--streamOpenCount_ == 0) {
        stream_.reset();
    }
}

TUTStream& TUTPackage::GetStream() {
    // The reference returned holds until the last CloseStream, which destroys the stream.
    if (!stream_) {
        throw PelliscaError("The package stream of " + fileName_.string() + " is not open");
    }
    return *stream_;
}

TUTStream& TUTPackage::Use(TUTStream* stream) {
    // Lets the read methods below serve both an object's own data block and, for null, the package
    // stream, which must then be open.
    return stream ? *stream : GetStream();
}

void TUTPackage::ReadBuffer(void* buffer, std::size_t count, TUTStream* stream) {
    Use(stream).ReadBuffer(buffer, count);
}
std::uint8_t TUTPackage::ReadByte(TUTStream* stream) {
    return Use(stream).ReadByte();
}
std::uint16_t TUTPackage::ReadWord(TUTStream* stream) {
    return Use(stream).ReadWord();
}
std::int32_t TUTPackage::ReadInt32(TUTStream* stream) {
    return Use(stream).ReadInt32();
}
float TUTPackage::ReadFloat(TUTStream* stream) {
    return Use(stream).ReadFloat();
}
std::int64_t TUTPackage::ReadInt64(TUTStream* stream) {
    return Use(stream).ReadInt64();
}
std::int32_t TUTPackage::ReadIndex(TUTStream* stream) {
    return Use(stream).ReadIndex();
}
TUTGuid TUTPackage::ReadGuid(TUTStream* stream) {
    return Use(stream).ReadGuid();
}
std::string TUTPackage::ReadZString(TUTStream* stream) {
    return Use(stream).ReadZString();
}
std::string TUTPackage::ReadSizedString(TUTStream* stream) {
    return Use(stream).ReadSizedString();
}
std::string TUTPackage::ReadString(TUTStream* stream) {
    return Use(stream).ReadString();
}
std::string TUTPackage::ReadNameString(TUTStream* stream) {
    // Version 63 and older end a name with a zero byte; from 64 on a length byte comes first.
    return version_ < 64 ? Use(stream).ReadZString() : Use(stream).ReadByteSizedString();
}
void TUTPackage::Seek(std::int64_t offset) {
    GetStream().Seek(offset);
}
std::size_t TUTPackage::GetPosition() {
    return GetStream().GetPosition();
}

std::string TUTPackage::QuoteString(const std::string& value) const {
    // A handler supplies the whole result, including the surrounding quotes.
    return OnQuoteString ? OnQuoteString(value) : "\"" + value + "\"";
}

} // namespace pellisca
