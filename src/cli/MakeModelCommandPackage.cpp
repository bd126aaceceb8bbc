/*
 * Runs make-model for a package, given as its .int or as the package itself. The option decides
 * which of the two is scanned: --class needs the .int, --mesh the package, and --list takes the
 * file as given. The scan's entries are then written out as text or JSON, or ChooseEntry narrows
 * them to one mesh, which is loaded, compiled and passed to ReportCompiledModel.
 */
#include "cli/MakeModelCommand.h"
#include "modelcompiler/PackageModel.h"
#include "modelcompiler/PackageModelCompile.h"
#include "modelcompiler/PackageScan.h"
#include "packagelib/ExportReference.h"
#include "packagelib/ObjectReference.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

namespace pellisca::cli {

namespace {

bool IsDefinitionFile(const std::filesystem::path& file) {
    return SameText(file.extension().string(), ".int");
}

// The .int beside a package: same folder and name, any letter case.
std::filesystem::path DefinitionFileOf(const std::filesystem::path& packageFile) {
    std::filesystem::path wanted = packageFile;
    wanted.replace_extension(".int");
    if (const auto found = FindExistingPath(wanted)) {
        return *found;
    }
    throw PelliscaError("No package definition file " + wanted.string() +
                        " (--class reads the player classes from it; --mesh does without)");
}

// The mesh as properties name it: Class'Package.Name'. The tables of each
// package are opened once.
class MeshReferenceNames {
public:
    std::string Of(const TMeshItem& item) {
        // The fallback without a package name, used when the package cannot be read or the
        // reference gives no path.
        const std::string plain = item.MeshClass + "'" + item.MeshName + "'";
        try {
            // The lookup adds an empty slot for a new package. If opening it throws, the slot
            // stays empty, so the next mesh of that package tries again and also gets its plain
            // name.
            auto& package = packages_[item.ReferencePackage.string()];
            if (!package) {
                package = std::make_unique<TUTPackage>(item.ReferencePackage);
            }
            std::string path = package->GetObjectPath(-1, item.MeshReference);
            // An export's path does not include its own package, so the file's stem goes in front:
            // export Foo of Bar.u becomes Bar.Foo.
            if (IsExportRef(item.MeshReference)) {
                path = item.ReferencePackage.stem().string() + "." + path;
            }
            return path.empty() ? plain : item.MeshClass + "'" + path + "'";
        } catch (const std::exception&) {
            // A package that cannot be read costs only the full path, not the whole listing.
            return plain;
        }
    }

private:
    // Keyed by the path's text; the packages stay loaded until the listing that owns this object
    // is finished.
    std::map<std::string, std::unique_ptr<TUTPackage>> packages_;
};

void WriteScanText(const TPackageScan& scan, std::ostream& out) {
    MeshReferenceNames names;
    out << "Package: " << scan.PackageFile.string() << "\n";
    int n = 0;
    for (const TMeshItem& item : scan.Entries) {
        out << ++n << ". " << item.Caption << "\n";
        // An entry without a class simply has no such line here, while the JSON form writes the
        // key with an empty text.
        if (!item.ClassName.empty()) {
            out << "   Class: " << item.ClassName << "\n";
        }
        out << "   Mesh: " << names.Of(item) << "\n"
            << "   Face slot: " << item.FaceSlot << "\n"
            << "   Team slots: " << item.TeamSlot1 << ", " << item.TeamSlot2 << "\n"
            << "   Team format: " << item.TeamFormat << "\n";
    }
    for (const TSkippedClass& skipped : scan.Skipped) {
        out << "Skipped: " << skipped.ClassPath << ": " << skipped.Reason << "\n";
    }
}

void WriteScanJson(const TPackageScan& scan, std::ostream& out) {
    MeshReferenceNames names;
    nlohmann::ordered_json j;
    j["Package"] = scan.PackageFile.string();
    // ordered_json keeps its keys in insertion order in a vector, so adding another key can move
    // the values. Finish with entries before "Skipped" is added below; the reference must not be
    // used after that.
    auto& entries = j["Entries"] = nlohmann::ordered_json::array();
    for (const TMeshItem& item : scan.Entries) {
        // Every element is a pair that starts with a string, which makes the library build an
        // object here instead of an array.
        entries.push_back({{"Caption", item.Caption},
                           {"ClassName", item.ClassName},
                           {"Mesh", names.Of(item)},
                           {"MeshReference", item.MeshReference},
                           {"FaceSlot", item.FaceSlot},
                           {"FixedSkin", item.FixedSkin},
                           {"TeamSlot1", item.TeamSlot1},
                           {"TeamSlot2", item.TeamSlot2},
                           {"TeamFormat", item.TeamFormat}});
    }
    auto& skipped = j["Skipped"] = nlohmann::ordered_json::array();
    for (const TSkippedClass& s : scan.Skipped) {
        skipped.push_back({{"ClassPath", s.ClassPath}, {"Reason", s.Reason}});
    }
    out << j.dump(2) << "\n";
}

std::string EntryList(const TPackageScan& scan, bool byClass) {
    std::string list;
    for (const TMeshItem& item : scan.Entries) {
        list += (list.empty() ? "" : ", ") +
                (byClass ? item.ClassName : item.MeshClass + "'" + item.MeshName + "'");
    }
    return list;
}

// The entry --class or --mesh names; a PelliscaError naming the choices when
// none or several fit.
const TMeshItem& ChooseEntry(const TPackageScan& scan, const MakeModelArgs& args) {
    // Needs ClassName or MeshName to be set, as CheckForm ensures for the compile form; the next
    // line reads MeshName unchecked when there is no class.
    const bool byClass = args.ClassName.has_value();
    const std::string& wanted = byClass ? *args.ClassName : *args.MeshName;
    const TExportReference ref = ParseExportReference(wanted);
    // Lets the name be given with or without the package: for Foo.u, both "Walker" and
    // "Foo.Walker" fit an entry named Walker.
    const std::string own = scan.PackageFile.stem().string() + ".";
    std::vector<const TMeshItem*> found;
    for (const TMeshItem& item : scan.Entries) {
        const bool fits =
            byClass ? (SameText(item.ClassName, wanted) || SameText(own + item.ClassName, wanted))
                    : (ref.ClassName.empty() || SameText(item.MeshClass, ref.ClassName)) &&
                          (SameText(item.MeshName, ref.Path) ||
                           SameText(own + item.MeshName, ref.Path));
        if (fits) {
            // Points into scan.Entries, so the reference returned at the end is valid only while
            // the caller's scan lives and its entries are unchanged.
            found.push_back(&item);
        }
    }
    if (found.size() == 1) {
        return *found.front();
    }
    const std::string what = byClass ? "player class" : "mesh";
    // Several matches are an error rather than a silent choice of the first.
    if (found.size() > 1) {
        throw PelliscaError("The " + what + " " + wanted + " is named by " +
                            std::to_string(found.size()) + " entries of " +
                            scan.PackageFile.string());
    }
    if (byClass) {
        // A class the scan found but could not use gets its own reason instead of a plain "No
        // player class". The text up to the first dot is cut off, so the path Foo.Walker is
        // compared as Walker.
        for (const TSkippedClass& skipped : scan.Skipped) {
            const std::string& path = skipped.ClassPath;
            const std::size_t dot = path.find('.');
            if (SameText(dot == std::string::npos ? path : path.substr(dot + 1), wanted)) {
                throw PelliscaError("The player class " + path +
                                    " gives no model: " + skipped.Reason);
            }
        }
    }
    throw PelliscaError("No " + what + " " + wanted + " in " + scan.PackageFile.string() +
                        "; the " + (byClass ? "player classes" : "meshes") +
                        " are: " + EntryList(scan, byClass));
}

} // namespace

// make-model PACKAGE.int|PACKAGE.u --list [--json]: the package scan, through
// the .int when given one, else every mesh export.
// make-model PACKAGE.int|PACKAGE.u (--class NAME | --mesh NAME) [--name TEXT]
// [--mirror-x] [--no-compression] [--yes]: the entry's mesh read and
// compiled; --class scans the .int (the one beside a .u), --mesh the
// package's mesh exports.
int RunMakeModelPackage(CommandContext& context, const MakeModelArgs& args) {
    const std::filesystem::path chosen = args.Files.front();
    CliPrompt prompt(context.Err, args.Yes);
    bool useInt = IsDefinitionFile(chosen);
    std::filesystem::path file = chosen;
    // Swaps the given file for its partner when the option needs the other kind: Foo.u with
    // --class scans Foo.int, and Foo.int with --mesh scans its package. With --list neither option
    // is set, so the file stays as chosen.
    if (args.ClassName && !useInt) {
        file = DefinitionFileOf(chosen);
        useInt = true;
    } else if (args.MeshName && useInt) {
        file = PackageFileOfDefinition(chosen);
        useInt = false;
    }
    const TPackageScan scan = ScanPackage(file, useInt);
    if (args.List) {
        // The listing is built in memory first, so an exception halfway through leaves no partial
        // text or JSON on context.Out.
        std::ostringstream text;
        if (args.Json) {
            WriteScanJson(scan, text);
        } else {
            WriteScanText(scan, text);
        }
        context.Out << text.str();
    }
    // Comes after the listing, so an empty scan still shows its skipped classes under --list, but
    // the command fails there as well.
    if (scan.Entries.empty()) {
        prompt.Message("NOTE", scan.Note, MessageKind::Information);
        return ExitFailed;
    }
    if (args.List) {
        return ExitSuccess;
    }
    // A reference into scan, which therefore has to stay alive until the model is loaded.
    const TMeshItem& entry = ChooseEntry(scan, args);
    const TPackageModel model = LoadPackageModel(scan.PackageFile, entry, prompt);
    for (const auto& line : model.Information) {
        context.Out << line << "\n";
    }
    PackageCompileOptions options;
    // Without --name the text is left empty here, whereas the external form fills in the base name
    // itself.
    options.DisplayName = args.Name.value_or("");
    options.MirrorX = args.MirrorX;
    options.UseCompression = !args.NoCompression;
    return ReportCompiledModel(context, CompilePackageModel(model, options, prompt));
}

} // namespace pellisca::cli
