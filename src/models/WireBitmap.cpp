#include "models/WireBitmap.h"

#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/ZipArchive.h"

#include <system_error>

namespace pellisca {

namespace {
// Wire bitmaps are UV layouts of a few hundred pixels a side; anything larger
// than this is not one.
constexpr std::uint64_t MaxWireBytes = 64u << 20;
} // namespace

std::string WireFileName(const std::string& base, int sectionNumber) {
    return base + "Wire" + std::to_string(sectionNumber) + ".bmp";
}

std::shared_ptr<const Bitmap> LoadPlainWire(const std::filesystem::path& modelFile,
                                            int sectionNumber) {
    auto wanted = modelFile.parent_path() / WireFileName(modelFile.stem().string(), sectionNumber);
    auto found = FindExistingPath(wanted);
    std::error_code ec;
    if (!found || !std::filesystem::is_regular_file(*found, ec)) {
        return nullptr;
    }
    // The wire is only an overlay: a file that is not a bitmap leaves the
    // section without one rather than refusing the whole model.
    try {
        return std::make_shared<const Bitmap>(LoadBmpFile(*found).To24Bit());
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<const Bitmap> LoadPackedWire(const std::filesystem::path& archive,
                                             int sectionNumber) {
    auto entry = WireFileName(archive.stem().string(), sectionNumber);
    try {
        // An archive without the section's entry simply has no wire for it.
        auto bytes = ZipArchive::ReadEntry(archive, entry, MaxWireBytes);
        if (!bytes) {
            return nullptr;
        }
        return std::make_shared<const Bitmap>(DecodeBmp(*bytes).To24Bit());
    } catch (const std::exception& e) {
        throw PelliscaError(ToStoredPath(archive) + ": wire bitmap " + entry + ": " + e.what());
    }
}

} // namespace pellisca
