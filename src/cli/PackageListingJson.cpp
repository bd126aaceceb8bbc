/*
 * Lists a package's header and tables as one JSON object, written piece by piece instead of being
 * built in memory. An error half way would leave cut-off JSON behind, so ListingResolves first
 * tests the name indexes and package chains without writing. If that test fails, WriteRows runs
 * into a stream that drops its output, and the error comes up there. Otherwise WriteRows runs
 * once, straight into the real stream.
 */
#include "cli/PackageListingJson.h"

#include "cli/JsonStreamWriter.h"
#include "packagelib/GameVariant.h"
#include "packagelib/ObjectReference.h"
#include "packagelib/TUTGuid.h"
#include "packagelib/TUTPackage.h"

#include <ostream>
#include <streambuf>
#include <vector>

namespace pellisca::cli {

namespace {

// Swallows what it is given: a dry run that only looks for the first error.
class DiscardBuffer : public std::streambuf {
protected:
    // Returning eof would mean failure and set the stream's badbit; not_eof gives a different
    // value even when c itself is eof.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    // Claims the full count as written, since a smaller number would count as a failed write.
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// The dry run and the real run share this function, so they call the row getters in the same order
// and meet the same first error.
void WriteRows(const TUTPackage& p, std::ostream& out) {
    JsonStreamWriter json(out);
    json.BeginObject();
    json.Field("Version", p.GetVersion());
    json.Field("Licensee", p.GetLicensee());
    json.Field("PackageFlags", p.GetPackageFlags());
    const auto guid = p.GetGuid();
    json.Field("Guid", guid ? FormatGuid(*guid) : std::string());
    json.Field("GameVariant", GameVariantName(p.GetGameVariant()));
    json.Key("Names");
    json.BeginArray();
    for (const auto& name : p.Names()) {
        json.BeginObject();
        json.Latin1Field("Name", name.Text);
        json.Field("Flags", name.Flags);
        json.EndObject();
    }
    json.EndArray();
    json.Key("Imports");
    json.BeginArray();
    for (const auto& row : p.Imports()) {
        json.BeginObject();
        json.Latin1Field("ClassPackage", row.GetClassPackage());
        json.Latin1Field("ClassName", row.GetClassName());
        json.Latin1Field("PackagePath", row.GetPackagePath());
        json.Latin1Field("ObjectName", row.GetObjectName());
        json.EndObject();
    }
    json.EndArray();
    json.Key("Exports");
    json.BeginArray();
    for (const auto& row : p.Exports()) {
        json.BeginObject();
        json.Latin1Field("ClassName", row.GetClassName());
        json.Latin1Field("ObjectName", row.GetObjectName());
        json.Latin1Field("PackagePath", row.GetPackagePath());
        json.Field("SuperRef", row.SuperRef);
        json.Field("ObjectFlags", row.ObjectFlags);
        json.Field("SerialSize", row.SerialSize);
        json.Field("SerialOffset", row.SerialOffset);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Finish();
    out << "\n";
}

} // namespace

bool ListingResolves(const TUTPackage& p) {
    // Tests for a negative index first; the upper bound alone would let -1 through.
    const auto inNames = [&p](std::int32_t index) { return index >= 0 && index < p.NameCount(); };
    for (const auto& row : p.Imports()) {
        if (!inNames(row.ObjectNameIndex) || !inNames(row.ClassPackageIndex) ||
            !inNames(row.ClassNameIndex)) {
            return false;
        }
    }
    for (const auto& row : p.Exports()) {
        if (!inNames(row.ObjectNameIndex)) {
            return false;
        }
    }
    // Rows numbered imports first, then exports; -1 for a reference that
    // names no row, where a chain ends.
    const auto imports = static_cast<std::int64_t>(p.ImportCount());
    // With 3 imports and 2 exports, export 1 is row 3 + 1 = 4. The 64-bit type keeps the sum of
    // two int counts from overflowing.
    const auto exports = static_cast<std::int64_t>(p.ExportCount());
    const auto rowOf = [&](std::int32_t ref) -> std::int64_t {
        if (ref == 0) {
            return -1;
        }
        if (IsImportRef(ref)) {
            const std::int64_t i = ImportIndexOfRef(ref);
            return i >= 0 && i < imports ? i : -1;
        }
        // An export reference past the table also gives -1, so it ends the chain and does not make
        // the listing fail here.
        const std::int64_t e = ExportIndexOfRef(ref);
        return e >= 0 && e < exports ? imports + e : -1;
    };
    const auto parentOf = [&](std::int64_t row) {
        return rowOf(row < imports
                         ? p.Imports()[static_cast<std::size_t>(row)].PackageRef
                         : p.Exports()[static_cast<std::size_t>(row - imports)].PackageRef);
    };
    // kOnPath marks rows of the chain being followed, kDone rows already known to lead to an end.
    // Two chains may share a parent, so only meeting a kOnPath row proves a loop.
    enum : std::uint8_t { kUnseen, kOnPath, kDone };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(imports + exports), kUnseen);
    std::vector<std::int64_t> path;
    for (std::int64_t start = 0; start < imports + exports; ++start) {
        std::int64_t row = start;
        // If row 0 has parent 2 and row 2 has parent 0, both are marked, row comes back to 0 and
        // the walk stops on kOnPath. As only unseen rows are entered, the work grows with the row
        // count and not with the chain lengths.
        while (row >= 0 && state[static_cast<std::size_t>(row)] == kUnseen) {
            state[static_cast<std::size_t>(row)] = kOnPath;
            path.push_back(row);
            row = parentOf(row);
        }
        if (row >= 0 && state[static_cast<std::size_t>(row)] == kOnPath) {
            return false;
        }
        // Needed before the next start: a row left as kOnPath would make a later chain that joins
        // it look like a loop.
        for (const std::int64_t seen : path) {
            state[static_cast<std::size_t>(seen)] = kDone;
        }
        path.clear();
    }
    return true;
}

void WritePackageJson(const TUTPackage& package, std::ostream& out) {
    if (!ListingResolves(package)) {
        // The dry run throws the reader's own message for the first bad row.
        DiscardBuffer discard;
        std::ostream nowhere(&discard);
        WriteRows(package, nowhere);
    }
    WriteRows(package, out);
}

} // namespace pellisca::cli
