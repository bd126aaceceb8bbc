/*
 * Tries to read each export of a package and reports per class how many parsed, failed, were empty
 * or left bytes unread. The package's stream is opened before the loop and closed after it, and
 * each object is released before the next is read. A failed object is noted and the run goes on,
 * so one pass collects the failures for the text or JSON report.
 */
#include "cli/PackageCheckOutput.h"

#include "cli/PackageText.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

namespace pellisca::cli {

namespace {

// An object normally ends up as parsed, failed or empty: 10 objects may be 7, 2 and 1.
// WithUnreadBytes counts some of the parsed ones again and is not a fourth outcome.
struct ClassTally {
    int Objects = 0;
    int Parsed = 0;
    int Failed = 0;
    int Empty = 0; // SerialSize 0: nothing to parse
    int WithUnreadBytes = 0;
    long long UnreadBytes = 0;
};

// Holds its own strings, since the report is written after the objects are released and the stream
// is closed.
struct Failure {
    std::string ObjectPath;
    std::string ClassName;
    std::string Message;
};

} // namespace

bool WritePackageCheck(TUTPackage& package, bool json, std::ostream& out) {
    std::map<std::string, ClassTally> classes;
    std::vector<Failure> failures;
    package.OpenStream();
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTExportTableObjectData& row = *package.GetExport(i);
        std::string className = row.GetClassName();
        // Exports without a class name share one tally under this name instead of an empty one.
        if (className.empty()) {
            className = "Class";
        }
        // The first object of a class creates its tally with all counts at 0. The map sorts by
        // name, so the report lists classes alphabetically, not in export order.
        ClassTally& tally = classes[className];
        ++tally.Objects;
        try {
            TUTObject& object = row.GetObject();
            // The inner try releases the object when reading throws, then passes the exception on
            // to be counted. GetObject stays outside it, because when that throws there is no
            // object to release.
            try {
                object.ReadObject(true);
            } catch (...) {
                object.ReleaseObject();
                throw;
            }
            if (object.IsParsed()) {
                ++tally.Parsed;
                // Must be asked before ReleaseObject below, while the object still holds the
                // result of its read.
                if (object.GetUnreadBytes() > 0) {
                    ++tally.WithUnreadBytes;
                    tally.UnreadBytes += object.GetUnreadBytes();
                }
            } else {
                ++tally.Empty;
            }
            object.ReleaseObject();
        } catch (const std::exception& e) {
            ++tally.Failed;
            failures.push_back({package.GetObjectPath(-1, ExportRefOf(i)), className, e.what()});
        }
    }
    package.CloseStream();

    if (json) {
        nlohmann::ordered_json j;
        // Fill list completely before "Failures" is added: a new key can move the values of an
        // ordered_json, and this reference would then no longer be valid.
        auto& list = j["Classes"] = nlohmann::ordered_json::array();
        for (const auto& [name, tally] : classes) {
            // The library's dump throws on text that is not valid UTF-8, so names and messages are
            // converted first; the text form writes them as they are.
            list.push_back({{"ClassName", Utf8(name)},
                            {"Objects", tally.Objects},
                            {"Parsed", tally.Parsed},
                            {"Failed", tally.Failed},
                            {"Empty", tally.Empty},
                            {"WithUnreadBytes", tally.WithUnreadBytes},
                            {"UnreadBytes", tally.UnreadBytes}});
        }
        auto& failed = j["Failures"] = nlohmann::ordered_json::array();
        for (const auto& failure : failures) {
            failed.push_back({{"Object", Utf8(failure.ObjectPath)},
                              {"ClassName", Utf8(failure.ClassName)},
                              {"Message", Utf8(failure.Message)}});
        }
        out << j.dump(2) << "\n";
    } else {
        out << "Package: " << package.GetFileName().string() << "\n";
        for (const auto& [name, tally] : classes) {
            out << name << ": " << tally.Objects << " objects, " << tally.Parsed << " parsed, "
                << tally.Failed << " failed, " << tally.WithUnreadBytes << " with unread bytes ("
                << tally.UnreadBytes << " bytes)";
            if (tally.Empty > 0) {
                out << ", " << tally.Empty << " empty";
            }
            out << "\n";
        }
        for (const auto& failure : failures) {
            out << "Failed: " << failure.ObjectPath << " (" << failure.ClassName
                << "): " << failure.Message << "\n";
        }
    }
    // Empty objects and unread bytes appear in the report but do not make the check fail.
    return failures.empty();
}

} // namespace pellisca::cli
