/*
 * Lists, reads and rewrites ZIP archives through libzip. Reading opens the archive with
 * consistency checks, finds the entry by name and inflates it into memory under a byte limit.
 * Writing compresses the data first, hands it to a PendingArchive that builds the new archive in
 * memory, and ends with Commit(), which puts the result over the target. libzip pulls the entry
 * data only when that archive is closed, so the data, its compressed form and any source archive
 * must outlive that step.
 */
#include "platform/ZipArchive.h"

#include "platform/AtomicFile.h"
#include "platform/CFile.h"
#include "platform/Error.h"
#include "platform/ZipDeflate.h"
#include "platform/ZipServedEntry.h"

#include <algorithm>
#include <memory>
#include <string>
#include <zip.h>

namespace pellisca {

namespace {

// zip_discard drops the handle without writing anything, which suits archives opened only for
// reading.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

std::string Quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

ZipHandle OpenForReading(const std::filesystem::path& archive) {
    std::error_code ec;
    // Checked before libzip is asked, so that a folder and a missing path get their own messages.
    // The overloads taking ec report through it and do not throw.
    if (!std::filesystem::is_regular_file(archive, ec)) {
        throw PelliscaError(
            "Cannot open archive " + Quoted(archive) + ": " +
            (std::filesystem::exists(archive, ec) ? "it is not a file" : "file not found"));
    }
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the headers with the directory and refuse an archive
    // where they disagree. With no handle to ask after a failure, the reason comes back in code.
    zip_t* z = zip_open(CPathText(archive).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (z == nullptr) {
        throw PelliscaError("Cannot open archive " + Quoted(archive) + ": " + ErrorText(code));
    }
    return ZipHandle(z);
}

std::string FileNamePart(const std::string& name) {
    // Both separators count, whichever comes last: "maps/old\a.txt" gives "a.txt". A name ending
    // in a separator, such as "maps/", gives an empty string, which the writing methods refuse.
    const auto cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::optional<zip_uint64_t> Locate(zip_t* z, const std::string& name) {
    // The exact spelling is tried first, so with "A.txt" and "a.txt" in one archive, asking for
    // "a.txt" finds the second although the first would match without case. ZIP_FL_ENC_RAW
    // compares the names as stored, without converting their encoding.
    zip_int64_t index = zip_name_locate(z, name.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) {
        index = zip_name_locate(z, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_RAW);
    }
    if (index < 0) {
        return std::nullopt;
    }
    return static_cast<zip_uint64_t>(index);
}

// A new archive put together in memory; Commit() closes it and writes it
// over the target with WriteFileAtomic, so the target is either the old
// archive or the new one, whole.
class PendingArchive {
public:
    explicit PendingArchive(const std::filesystem::path& archive) : target_(archive) {
        zip_error_t error;
        zip_error_init(&error);
        buffer_ = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (buffer_ != nullptr) {
            // Kept past zip_close, which frees the sources it was given.
            zip_source_keep(buffer_);
            // ZIP_TRUNCATE starts from an empty archive. On success the archive owns one reference
            // to the buffer and this object keeps the other.
            zip_ = zip_open_from_source(buffer_, ZIP_TRUNCATE, &error);
        }
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (zip_ == nullptr) {
            Fail(reason);
        }
    }
    ~PendingArchive() {
        // zip_ is still set when Commit() was not reached, failed while closing, or had no entries
        // to write. Discarding then leaves the target untouched.
        if (zip_ != nullptr) {
            zip_discard(zip_);
        }
        if (buffer_ != nullptr) {
            zip_source_free(buffer_);
        }
    }
    PendingArchive(const PendingArchive&) = delete;
    PendingArchive& operator=(const PendingArchive&) = delete;

    zip_t* Get() const { return zip_; }

    [[noreturn]] void Fail(const std::string& reason) const {
        throw PelliscaError("Cannot write archive " + Quoted(target_) + ": " + reason);
    }
    // Reads the error from zip_, so it may be called only while the archive is open, not after
    // Commit() has cleared the pointer.
    [[noreturn]] void FailFromZip() const { Fail(zip_strerror(zip_)); }

    // Adds an entry already compressed; the data and its compressed form
    // must stay alive until Commit(). libzip stores the bytes as they are.
    void AddCompressed(const std::string& name, const std::vector<std::uint8_t>& data,
                       const ZipCompressed& compressed, int level, std::time_t modified) {
        auto* served = new ZipServedEntry(data, compressed, level, modified);
        zip_source_t* source = zip_source_function(zip_, &ZipServedEntry::Callback, served);
        if (source == nullptr) {
            // Without a source nothing else owns served yet. Once the source exists, freeing it
            // deletes served through the callback, so the later failure path frees only the
            // source.
            delete served;
            FailFromZip();
        }
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry: "a/x.txt" and
        // "b/x.txt" both become "x.txt" in Write, and the later data wins. The archive takes over
        // the source only when this call succeeds.
        const zip_int64_t index =
            zip_file_add(zip_, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        if (index < 0) {
            zip_source_free(source);
            FailFromZip();
        }
        // Deflated data keeps its method; stored data must not be deflated.
        if (zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index),
                                     compressed.Deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) < 0) {
            FailFromZip();
        }
    }

    // source, the archive read for the entries copied, is closed before the
    // target is replaced: Windows cannot replace a file that is open.
    void Commit(ZipHandle* source = nullptr) {
        std::vector<std::uint8_t> bytes;
        if (zip_get_num_entries(zip_, 0) == 0) {
            // libzip writes nothing for an empty archive: the end record alone.
            bytes = {'P', 'K', 5, 6};
            // The four signature bytes are followed by 18 zero bytes: no entries, a directory of
            // size 0 and no comment.
            bytes.resize(22, 0);
        } else {
            // Here libzip reads every source, both the served entries and those copied from
            // another archive. After a failure the handle stays valid, so its error can be read
            // and the destructor discards it.
            if (zip_close(zip_) < 0) {
                FailFromZip();
            }
            // A successful zip_close has freed the handle; clearing the pointer keeps the
            // destructor from discarding it again.
            zip_ = nullptr;
            bytes = BufferBytes();
        }
        if (source != nullptr) {
            source->reset();
        }
        WriteFileAtomic(target_, bytes);
    }

private:
    std::filesystem::path target_;
    zip_source_t* buffer_ = nullptr;
    zip_t* zip_ = nullptr;

    // What zip_close wrote into the memory buffer.
    std::vector<std::uint8_t> BufferBytes() const {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The size counts only if its bit in valid is set. Opening comes last in the chain, so
        // when an earlier test fails there is no open source to close.
        if (zip_source_stat(buffer_, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
            zip_source_open(buffer_) < 0) {
            Fail(zip_error_strerror(zip_source_error(buffer_)));
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
        const zip_int64_t got = zip_source_read(buffer_, bytes.data(), bytes.size());
        zip_source_close(buffer_);
        // The whole archive is expected from a single read; a short read is an error, so a
        // truncated archive does not reach the target.
        if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
            Fail("cannot read the archive back from memory");
        }
        return bytes;
    }
};

// Compressing failures name the archive being written.
template <class Compress>
auto NamingArchive(const std::filesystem::path& archive, Compress compress) {
    // Only PelliscaError gets the archive's name added; other exceptions, such as running out of
    // memory, pass through unchanged.
    try {
        return compress();
    } catch (const PelliscaError& e) {
        throw PelliscaError("Cannot write archive " + Quoted(archive) + ": " + e.what());
    }
}

} // namespace

std::vector<std::string> ZipArchive::List(const std::filesystem::path& archive) {
    ZipHandle z = OpenForReading(archive);
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (name == nullptr) {
            throw PelliscaError("Cannot read archive " + Quoted(archive) + ": " +
                                zip_strerror(z.get()));
        }
        // The pointer belongs to the archive, which closes on return, so the name is copied.
        names.emplace_back(name);
    }
    return names;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::ReadEntry(const std::filesystem::path& archive,
                                                               const std::string& name,
                                                               std::uint64_t maxBytes) {
    ZipHandle z = OpenForReading(archive);
    const std::optional<zip_uint64_t> index = Locate(z.get(), name);
    if (!index) {
        return std::nullopt;
    }
    const std::string what = "entry \"" + name + "\" of archive " + Quoted(archive);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(z.get(), *index, 0, &stat) < 0) {
        throw PelliscaError("Cannot read " + what + ": " + zip_strerror(z.get()));
    }
    // An entry that admits to being too large is refused before any of it is inflated. The limit
    // is inclusive: exactly maxBytes bytes are accepted.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > maxBytes) {
        throw PelliscaError("Cannot read " + what + ": it is larger than " +
                            std::to_string(maxBytes) + " bytes");
    }
    // Declared after z and therefore destroyed before it: an entry must be closed while its
    // archive is still open.
    ZipFileHandle file(zip_fopen_index(z.get(), *index, 0));
    if (!file) {
        throw PelliscaError("Cannot read " + what + ": " + zip_strerror(z.get()));
    }

    // The stated size may lie: grow with the data actually read.
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> chunk(64 * 1024);
    while (true) {
        const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
        if (got < 0) {
            throw PelliscaError("Cannot read " + what + ": " + zip_file_strerror(file.get()));
        }
        if (got == 0) {
            break;
        }
        // Tested before the chunk is stored, so data never exceeds maxBytes. With a limit of
        // 100000 and full chunks, the first 65536 bytes are kept and the second chunk, which would
        // make 131072, throws.
        if (data.size() + static_cast<std::uint64_t>(got) > maxBytes) {
            throw PelliscaError("Cannot read " + what + ": it is larger than " +
                                std::to_string(maxBytes) + " bytes");
        }
        data.insert(data.end(), chunk.begin(), chunk.begin() + got);
    }
    return data;
}

void ZipArchive::Write(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries,
                       const ZipWriteOptions& options) {
    // Names are reduced and checked before the costly compression; names[i], entries[i] and
    // compressed[i] then belong together by index.
    std::vector<std::string> names;
    for (const ZipEntry& entry : entries) {
        names.push_back(FileNamePart(entry.Name));
        if (names.back().empty()) {
            throw PelliscaError("Cannot write archive " + Quoted(archive) + ": entry \"" +
                                entry.Name + "\" has no file name");
        }
    }
    const std::vector<ZipCompressed> compressed =
        NamingArchive(archive, [&] { return ZipCompressAll(entries, options.Threads); });
    // Taken once, so all entries carry the same time even if the clock moves on meanwhile.
    const std::time_t modified = options.Modified.value_or(std::time(nullptr));
    // Declared after compressed, so on an exception the pending archive goes first and its sources
    // never refer to destroyed data.
    PendingArchive out(archive);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out.AddCompressed(names[i], entries[i].Data, compressed[i], entries[i].Level, modified);
    }
    out.Commit();
}

void ZipArchive::ReplaceEntry(const std::filesystem::path& archive, const ZipEntry& entry) {
    const std::string name = FileNamePart(entry.Name);
    if (name.empty()) {
        throw PelliscaError("Cannot write archive " + Quoted(archive) + ": entry \"" + entry.Name +
                            "\" has no file name");
    }
    // Opened before compressing, so a missing or broken archive fails early. It is also declared
    // before out, whose copied entries read from it until Commit().
    ZipHandle source = OpenForReading(archive);
    const ZipCompressed compressed =
        NamingArchive(archive, [&] { return ZipCompress(entry.Data, entry.Level); });
    const std::time_t modified = std::time(nullptr);
    // Kept as an index because the match may differ in case; the replacement then takes the
    // spelling given by the caller.
    const std::optional<zip_uint64_t> match = Locate(source.get(), name);
    const zip_int64_t count = zip_get_num_entries(source.get(), 0);

    PendingArchive out(archive);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // The new data goes in at the old position, so the order holds: replacing b in a, b, c
        // gives a, b, c, while a new d is added after c.
        if (match && *match == index) {
            out.AddCompressed(name, entry.Data, compressed, entry.Level, modified);
            continue;
        }
        // The other entries are copied as they are stored, still compressed.
        const char* oldName = zip_get_name(source.get(), index, ZIP_FL_ENC_RAW);
        // Offset 0 and length -1 take the whole entry, and ZIP_FL_COMPRESSED passes its bytes on
        // without inflating them.
        zip_source_t* copy = oldName == nullptr ? nullptr
                                                : zip_source_zip(out.Get(), source.get(), index,
                                                                 ZIP_FL_COMPRESSED, 0, -1);
        if (copy == nullptr) {
            out.Fail("cannot copy entry " + std::to_string(i) + ": " + zip_strerror(source.get()));
        }
        // No ZIP_FL_OVERWRITE here: if the old archive holds the same name twice, the second copy
        // fails instead of silently replacing the first.
        const zip_int64_t added = zip_file_add(out.Get(), oldName, copy, ZIP_FL_ENC_GUESS);
        if (added < 0) {
            zip_source_free(copy);
            out.FailFromZip();
        }
        // Keeping the method tells libzip not to recompress (a stored entry stays stored).
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(source.get(), index, 0, &stat) == 0 &&
            (stat.valid & ZIP_STAT_COMP_METHOD) != 0) {
            zip_set_file_compression(out.Get(), static_cast<zip_uint64_t>(added), stat.comp_method,
                                     0);
        }
    }
    if (!match) {
        out.AddCompressed(name, entry.Data, compressed, entry.Level, modified);
    }
    out.Commit(&source);
}

} // namespace pellisca
