/*
 * Writes the textures of a package as image files and reports what was renamed or failed. The main
 * loop walks the export table, decoding each texture and choosing its folder and file name, and
 * collects the results in batches; WriteBatch then encodes and writes a batch in parallel. The
 * package stream is opened before the loop and closed on both the normal and the throwing way out.
 * A texture that cannot be decoded is skipped and counted, while a folder or image that cannot be
 * written ends the export.
 */
#include "cli/ExportAllTextures.h"

#include "packagelib/ObjectReadGuard.h"
#include "packagelib/ObjectReference.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureFormats.h"
#include "packagelib/TextureSummary.h"
#include "platform/Error.h"
#include "platform/ExportFileNames.h"
#include "platform/ImageFileWriter.h"
#include "platform/Strings.h"
#include "project/OrderedWork.h"

#include <optional>
#include <ostream>
#include <system_error>

namespace pellisca::cli {

namespace {

// The images of one texture, decoded.
struct DecodedTexture {
    Bitmap First;
    std::optional<Bitmap> Compressed;
    std::string FirstEnding;      // ".bmp" or ".png"
    std::string CompressedEnding; // "_dxt1.png"
};

DecodedTexture Decode(TUTObjectClassTexture& texture) {
    ObjectReadGuard read(texture);
    DecodedTexture decoded;
    decoded.First = DecodeFirstMip(texture);
    decoded.FirstEnding = texture.GetFormat() == kTextureFormatP8 ? ".bmp" : ".png";
    decoded.Compressed = DecodeFirstCompMip(texture);
    // Without a compressed copy the ending stays empty and WriteBatch writes one image.
    if (decoded.Compressed) {
        decoded.CompressedEnding =
            "_" + ToLower(TextureFormatName(texture.GetCompFormat())) + ".png";
    }
    return decoded;
}

std::vector<std::string> GroupsOf(const std::string& packagePath) {
    std::vector<std::string> groups;
    if (!packagePath.empty()) {
        SplitString(packagePath, ".", groups);
    }
    return groups;
}

void MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The folder itself is tested, not the call's result, because create_directories also returns
    // false when the folder is already there. error may be unset when a file is in the way, hence
    // the fixed text.
    if (!std::filesystem::is_directory(folder)) {
        throw PelliscaError("Cannot create the folder " + folder.string() + ": " +
                            (error ? error.message() : "a file has that name"));
    }
}

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A texture decoded and named, waiting to be written.
struct PendingTexture {
    std::filesystem::path Folder;
    std::string Stem;
    DecodedTexture Decoded;
};

// Textures decoded before their images are written on every core: enough
// to keep the cores busy, few enough to bound the memory.
constexpr std::size_t kBatch = 32;

// Encodes and writes the images of the batch; the first failure in the
// batch's order is thrown. Returns how many images were written.
int WriteBatch(std::vector<PendingTexture>& batch) {
    OrderedWork<int> work(batch.size(), ThreadCountFor(0), [&batch](std::size_t i) {
        const PendingTexture& texture = batch[i];
        const DecodedTexture& decoded = texture.Decoded;
        WriteImageFile(decoded.First, texture.Folder / (texture.Stem + decoded.FirstEnding));
        if (!decoded.Compressed) {
            return 1;
        }
        WriteImageFile(*decoded.Compressed,
                       texture.Folder / (texture.Stem + decoded.CompressedEnding));
        return 2;
    });
    int images = 0;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // Results are taken by index, so a failure surfaces in batch order whichever image was
        // finished first. The batch is cleared only afterwards, since the work refers to its
        // elements.
        images += work.Take(i, [] {});
    }
    batch.clear();
    return images;
}

} // namespace

int ExportAllTextures(TUTPackage& package, const std::filesystem::path& folder, std::ostream& out,
                      std::ostream& err) {
    MakeFolder(folder);
    ExportFileNames names;
    int textures = 0;
    int images = 0;
    int failed = 0;
    std::vector<PendingTexture> batch;
    package.OpenStream();
    try {
        for (int i = 0; i < package.ExportCount(); ++i) {
            TUTExportTableObjectData& row = *package.GetExport(i);
            auto* texture = dynamic_cast<TUTObjectClassTexture*>(&row.GetObject());
            if (texture == nullptr) {
                continue;
            }
            std::string path;
            PendingTexture pending;
            std::vector<std::string> groups;
            // Errors in here cost one texture. If GetObjectPath itself threw, path is still empty
            // and the message falls back to the object name.
            try {
                path = package.GetObjectPath(-1, ExportRefOf(i));
                groups = GroupsOf(row.GetPackagePath());
                pending.Decoded = Decode(*texture);
            } catch (const std::exception& e) {
                ++failed;
                err << "Texture " << (path.empty() ? row.GetObjectName() : path)
                    << " not written: " << e.what() << "\n";
                continue;
            }
            std::vector<std::string> endings{pending.Decoded.FirstEnding};
            if (pending.Decoded.Compressed) {
                endings.push_back(pending.Decoded.CompressedEnding);
            }
            // Names are chosen after decoding because the endings must be known, so a texture that
            // failed takes no name. Being done here in table order, the choice does not depend on
            // the parallel writing.
            const ExportFileNames::Choice choice = names.Take(groups, row.GetObjectName(), endings);
            pending.Folder = folder / choice.Folder;
            pending.Stem = choice.Stem;
            if (!choice.Folder.empty()) {
                MakeFolder(pending.Folder);
            }
            ++textures;
            if (!choice.Reason.empty()) {
                out << "Texture " << path << " written as "
                    << (choice.Folder / (choice.Stem + pending.Decoded.FirstEnding))
                           .generic_string()
                    << ": " << choice.Reason << "\n";
            }
            // pending must not be read after this move, so the renaming message comes first.
            batch.push_back(std::move(pending));
            if (batch.size() == kBatch) {
                images += WriteBatch(batch);
            }
        }
        // Writes the rest: 70 textures go out as 32, 32 and 6. After an exact multiple of 32 the
        // batch is empty and adds 0.
        images += WriteBatch(batch);
    } catch (...) {
        package.CloseStream();
        throw;
    }
    package.CloseStream();
    // images can exceed textures, as a texture with a compressed copy counts two images.
    out << "Wrote " << Count(images, "image", "images") << " of "
        << Count(textures, "texture", "textures") << " to " << folder.string();
    if (failed > 0) {
        out << "; " << Count(failed, "texture", "textures") << " not written";
    }
    out << "\n";
    return failed == 0 ? 0 : 1;
}

} // namespace pellisca::cli
