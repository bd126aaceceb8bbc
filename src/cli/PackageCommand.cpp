/*
 * Reads one package file and shows or exports what is in it. ParseArgs turns the arguments into a
 * PackageArgs with at most one mode set, so the order of the mode tests in RunPackageCommand
 * decides nothing; with no mode set the tables are listed. Bad usage returns 2 before the package
 * is opened. The modes report trouble by throwing, and the single handler at the end turns that
 * into one error line and exit code 1.
 */
#include "cli/PackageCommand.h"

#include "cli/ExportAllTextures.h"
#include "cli/PackageCheckOutput.h"
#include "cli/PackageListingJson.h"
#include "cli/PackageObjectOutput.h"
#include "cli/PackageText.h"
#include "cli/TextureExport.h"
#include "packagelib/ExportReference.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"

#include <cstdio>
#include <ostream>
#include <sstream>

namespace pellisca::cli {

namespace {

constexpr const char* kUsage =
    "usage: pellisca-cli package FILE [--json] [--object REF | "
    "--export-texture REF OUT.bmp|OUT.png [--compressed] | --export-all FOLDER | --check]\n"
    "  --compressed: the first level of the texture's DXT1 copy instead of its P8 mips\n"
    "  --export-all FOLDER: every texture as FOLDER/[GROUP/]NAME.bmp (P8) or NAME.png, "
    "its DXT1 copy as NAME_dxt1.png";

// A package without a GUID gives empty text, so the listing keeps its Guid line with nothing after
// the colon.
std::string GuidText(const TUTPackage& p) {
    const auto guid = p.GetGuid();
    return guid ? FormatGuid(*guid) : std::string();
}

// Writes as it goes, so an exception from a row lookup would leave half a listing in out; the
// caller passes a string stream for that reason. The number in brackets is the zero-based table
// position.
void WritePackageText(const TUTPackage& p, std::ostream& out) {
    out << "Package: " << p.GetFileName().string() << "\n"
        << "Version: " << p.GetVersion() << "\n"
        << "Licensee: " << p.GetLicensee() << "\n"
        << "PackageFlags: " << Hex32(p.GetPackageFlags()) << "\n"
        << "Guid: " << GuidText(p) << "\n"
        << "GameVariant: " << GameVariantName(p.GetGameVariant()) << "\n"
        << "Names: " << p.NameCount() << "\n"
        << "Imports: " << p.ImportCount() << "\n"
        << "Exports: " << p.ExportCount() << "\n";
    out << "\nNames:\n";
    for (int i = 0; i < p.NameCount(); ++i) {
        const auto& name = p.Names()[static_cast<std::size_t>(i)];
        out << "  [" << i << "] " << name.Text << " (flags " << Hex32(name.Flags) << ")\n";
    }
    out << "\nImports:\n";
    for (int i = 0; i < p.ImportCount(); ++i) {
        const auto& row = *p.GetImport(i);
        out << "  [" << i << "] " << row.GetObjectName() << " (class " << row.GetClassPackage()
            << "." << row.GetClassName() << ", package \"" << row.GetPackagePath() << "\")\n";
    }
    out << "\nExports:\n";
    for (int i = 0; i < p.ExportCount(); ++i) {
        const auto& row = *p.GetExport(i);
        // SuperRef is an object reference, not text, so the package has to turn it into a path
        // before it can be shown.
        out << "  [" << i << "] " << row.GetObjectName() << " (class \"" << row.GetClassName()
            << "\", package \"" << row.GetPackagePath() << "\", super \""
            << p.GetObjectPath(-1, row.SuperRef) << "\", flags " << Hex32(row.ObjectFlags)
            << ", size " << row.SerialSize << ", offset " << row.SerialOffset << ")\n";
    }
}

} // namespace

namespace {

// An empty string means the option was not given. The mode count in ParseArgs and the dispatch in
// RunPackageCommand both rely on this.
struct PackageArgs {
    bool Json = false;
    bool Check = false;
    std::string Object;
    std::string TextureName;
    std::string TextureFile;
    bool Compressed = false; // --export-texture of the second chain
    std::string ExportFolder;
    std::vector<std::string> Files;
};

// Fills parsed; returns an error text for bad usage, or empty.
std::string ParseArgs(const std::vector<std::string>& args, PackageArgs& parsed) {
    // Options that take values move i past them, so a value is never examined as an option itself,
    // even when it begins with two dashes.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            parsed.Json = true;
        } else if (arg == "--check") {
            parsed.Check = true;
        } else if (arg == "--object") {
            if (i + 1 >= args.size()) {
                return "--object needs an object NAME";
            }
            parsed.Object = args[++i];
        } else if (arg == "--export-texture") {
            // Two values must follow. For FILE --export-texture NAME the size is 3 and i is 1, so
            // i + 2 reaches 3 and the usage error is returned.
            if (i + 2 >= args.size()) {
                return "--export-texture needs a texture NAME and an output file";
            }
            parsed.TextureName = args[++i];
            parsed.TextureFile = args[++i];
        } else if (arg == "--compressed") {
            parsed.Compressed = true;
        } else if (arg == "--export-all") {
            // An empty folder is refused here because an empty ExportFolder would later read as no
            // export at all.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                return "--export-all needs a FOLDER";
            }
            parsed.ExportFolder = args[++i];
        } else if (arg.starts_with("--")) {
            // Tested after the known options, so only unknown names get here. An argument with a
            // single dash is taken as a file name.
            return "unknown option " + arg;
        } else {
            parsed.Files.push_back(arg);
        }
    }
    // Checked after the loop, so FILE may stand before, between or after the options.
    if (parsed.Files.size() != 1) {
        return "package needs exactly one FILE";
    }
    // Counts the modes given: --check with --object X makes 2 and is refused, while 0 means the
    // plain listing. --json is not a mode and so is not counted.
    const int modes = (parsed.Check ? 1 : 0) + (parsed.Object.empty() ? 0 : 1) +
                      (parsed.TextureName.empty() ? 0 : 1) + (parsed.ExportFolder.empty() ? 0 : 1);
    if (modes > 1) {
        return "--object, --export-texture, --export-all and --check exclude each other";
    }
    if (parsed.Compressed && parsed.TextureName.empty()) {
        return "--compressed goes with --export-texture";
    }
    return {};
}

int RunObject(TUTPackage& package, const PackageArgs& args, std::ostream& out) {
    TUTObject& object = package.GetExport(FindExportByReference(package, args.Object))->GetObject();
    // Lives until the function returns, so the object is formatted while the guard is held.
    ObjectReadGuard read(object);
    // Formatted whole before printing: a failure gives the error alone.
    std::ostringstream text;
    if (args.Json) {
        WriteObjectJson(object, text);
    } else {
        WriteObjectText(object, text);
    }
    out << text.str();
    return 0;
}

int RunTextureExport(TUTPackage& package, const PackageArgs& args, std::ostream& out) {
    TUTObject& object =
        package.GetExport(FindExportByReference(package, args.TextureName))->GetObject();
    // Held across the export for the same reason as in RunObject.
    ObjectReadGuard read(object);
    if (args.Compressed) {
        ExportCompressedMip(object, args.TextureFile);
    } else {
        ExportTextureMip(object, args.TextureFile);
    }
    // Reached only when the export did not throw, so the line is not printed for a failed one.
    out << "Wrote " << args.TextureFile << "\n";
    return 0;
}

} // namespace

// Expects the arguments after the command name. Results go to out, while usage and error texts go
// to err.
int RunPackageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PackageArgs parsed;
    if (const std::string problem = ParseArgs(args, parsed); !problem.empty()) {
        err << "pellisca-cli: " << problem << "\n" << kUsage << "\n";
        return 2;
    }
    try {
        TUTPackage package;
        // Listing and checking stay inside the file; an inspected object may
        // name enumerations and structs of the packages beside it.
        package.FollowImports = !parsed.Object.empty();
        package.LoadFromFile(parsed.Files.front());
        if (!parsed.Object.empty()) {
            return RunObject(package, parsed, out);
        }
        if (!parsed.TextureName.empty()) {
            return RunTextureExport(package, parsed, out);
        }
        if (!parsed.ExportFolder.empty()) {
            return ExportAllTextures(package, parsed.ExportFolder, out, err);
        }
        if (parsed.Check) {
            std::ostringstream text;
            // The report is printed even when exports failed, and only then does the result choose
            // the exit code. An exception in the check itself skips the report and ends in the
            // handler below.
            const bool clean = WritePackageCheck(package, parsed.Json, text);
            out << text.str();
            return clean ? 0 : 1;
        }
        if (parsed.Json) {
            // Written row by row; a broken table is found before the first byte.
            WritePackageJson(package, out);
        } else {
            // Formatted whole before printing, so a broken table gives the error alone.
            std::ostringstream text;
            WritePackageText(package, text);
            out << text.str();
        }
        // Pushes buffered output through first, so that a write error shows in the stream state
        // tested next. Without the flush a failed write could still end with 0.
        out.flush();
        if (!out) {
            // Thrown inside the try block, so it takes the same way out as a read error: text on
            // err and exit code 1.
            throw PelliscaError("Could not write the listing of " + parsed.Files.front());
        }
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
}

} // namespace pellisca::cli
