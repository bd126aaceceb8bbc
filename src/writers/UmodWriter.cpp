/*
 * Packs a compiled texture package into a .umod beside its project file. WriteUmod derives the
 * file names from the project's name, reads every source into memory, builds the manifests from
 * the resulting sizes and writes the archive in one atomic step. The archive entries only view the
 * bytes, so the loaded files and both manifest texts must stay alive and unchanged until the
 * archive is built.
 */
#include "writers/UmodWriter.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "writers/UmodArchive.h"
#include "writers/UmodManifests.h"

#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace pellisca {

namespace {

namespace fs = std::filesystem;

struct TSourceFile {
    std::string ArchivePath;
    std::vector<std::uint8_t> Bytes;
};

// The whole file, refused clearly when missing or beyond the format's sizes.
std::vector<std::uint8_t> ReadSource(const fs::path& file, const std::string& what) {
    std::error_code ec;
    // The error_code form does not throw; a folder or a missing file simply gives false and gets
    // the message below.
    if (!fs::is_regular_file(file, ec)) {
        throw PelliscaError("Cannot find the " + what + " " + file.string());
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // On failure file_size returns the largest possible value, so ec has to be tested first or the
    // file would be reported as too large.
    if (!ec && size > UmodMaxBytes) {
        throw PelliscaError("The " + what + " " + file.string() +
                            " is larger than 2 GiB, which the UMOD format cannot hold");
    }
    return ReadFileBytes(file, UmodMaxBytes);
}

// The read-me's extension with its dot, as its stored name has it ("notes.htm" -> ".htm").
std::string ExtensionOf(const std::string& stored) {
    return fs::path(NormaliseSeparators(stored)).extension().string();
}

// A view, not a copy: the string must outlive it, so a temporary must not be passed.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

void WriteUmod(const fs::path& projectFile, const TUmodOptions& options) {
    const std::string packageName = projectFile.stem().string();
    fs::path archiveFile = projectFile;
    archiveFile.replace_extension(".umod");
    fs::path packageFile = projectFile;
    packageFile.replace_extension(".utx");
    fs::path definitionFile = projectFile;
    definitionFile.replace_extension(".int");

    TUmodManifestInput input;
    input.PackageName = packageName;
    input.ArchiveName = archiveFile.filename().string();
    input.ProductName = options.UMODProductName;
    input.URL = options.UMODURL;
    input.Developer = options.UMODDeveloper;
    input.Version = options.UMODVersion;
    input.ServerSupport = options.ServerSupport;
    if (!options.UMODReadMe.empty()) {
        // For a package MySkins, a read-me stored as "docs/notes.htm" becomes
        // "Help\MySkins_readme.htm".
        input.ReadMePath = "Help\\" + packageName + "_readme" + ExtensionOf(options.UMODReadMe);
    }
    if (!options.UMODBitmap.empty()) {
        input.LogoPath = "Help\\" + packageName + ".bmp";
    }
    // Catches a bad field before any file is read. The file list is still empty here; the manifest
    // builders check again once it is filled.
    CheckManifestInput(input);

    std::vector<TSourceFile> files;
    files.push_back({"Textures\\" + packageName + ".utx", ReadSource(packageFile, "package file")});
    files.push_back(
        {"System\\" + packageName + ".int", ReadSource(definitionFile, "package definition file")});
    if (!options.UMODReadMe.empty()) {
        files.push_back(
            {input.ReadMePath, ReadSource(ResolveStoredPath(options.UMODReadMe), "read-me file")});
    }
    if (!options.UMODBitmap.empty()) {
        files.push_back(
            {input.LogoPath, ReadSource(ResolveStoredPath(options.UMODBitmap), "bitmap file")});
    }
    for (const auto& file : files) {
        // These paths and sizes come from the same records as the archive entries below, which
        // keeps manifest and directory in agreement.
        input.Files.push_back({file.ArchivePath, static_cast<std::uint32_t>(file.Bytes.size())});
    }

    const std::string localized = BuildLocalizedManifest(input);
    const std::string setup = BuildSetupManifest(input, localized.size());

    std::vector<TUmodEntry> entries;
    entries.push_back({"System\\Manifest.ini", BytesOf(setup), 3});
    entries.push_back({"System\\Manifest.int", BytesOf(localized), 3});
    for (const auto& file : files) {
        // The loop variable is a reference, so the span points into files itself and not into a
        // copy that ends with the iteration.
        entries.push_back({file.ArchivePath, file.Bytes, 0});
    }
    WriteFileAtomic(archiveFile, BuildUmodArchive(entries));
}

} // namespace pellisca
