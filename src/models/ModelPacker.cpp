#include "models/ModelPacker.h"

#include "models/WireBitmap.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/ZipArchive.h"

#include <set>
#include <system_error>

namespace pellisca {

std::filesystem::path PackModelFile(const std::filesystem::path& plainFile, const TModelo& model) {
    auto base = plainFile.stem().string();
    auto archive = plainFile.parent_path() / (base + ".plkez");

    std::vector<ZipEntry> entries;
    std::vector<std::filesystem::path> packed;
    entries.push_back({base + ".plke", ReadFileBytes(plainFile)});
    packed.push_back(plainFile);

    std::set<int> sections;
    for (const auto& item : model.Parts) {
        int n = item.Part.SectionNumber();
        if (!sections.insert(n).second) {
            continue; // two parts of one section share its wire file
        }
        auto name = WireFileName(base, n);
        auto found = FindExistingPath(plainFile.parent_path() / name);
        std::error_code ec;
        if (!found || !std::filesystem::is_regular_file(*found, ec)) {
            continue;
        }
        entries.push_back({name, ReadFileBytes(*found)});
        packed.push_back(*found);
    }

    // A model made from a model file carries its mesh file ("<base>.plkm"):
    // it goes into the archive with the model when it lies beside it.
    if (!model.File3D.empty() && LowerExtension(model.File3D) == ".plkm") {
        const auto name = ResolveStoredPath(model.File3D).filename();
        auto found = FindExistingPath(plainFile.parent_path() / name);
        std::error_code ec;
        if (found && std::filesystem::is_regular_file(*found, ec)) {
            entries.push_back({name.string(), ReadFileBytes(*found), 1});
            packed.push_back(*found);
        }
    }

    ZipArchive::Write(archive, entries);
    for (const auto& file : packed) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    return archive;
}

} // namespace pellisca
