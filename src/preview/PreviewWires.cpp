/*
 * Finds the wire bitmap of a model section and caches it in the TPreview it is given. The
 * extension of the stored file name decides between a plain file and an archive. The time of the
 * source file is read on each lookup that has a usable name, and the bitmap is loaded only when
 * that time differs from the cached one.
 */
#include "preview/PreviewWires.h"

#include "models/WireBitmap.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "preview/TPreview.h"
#include "project/TObjetoTextura.h"

#include <string>

namespace pellisca {

namespace {

enum class ModelFileKind { Plain, Packed, None };

ModelFileKind KindOf(const std::string& stored) {
    const auto extension = LowerExtension(stored);
    if (extension == ".plke") {
        return ModelFileKind::Plain;
    }
    if (extension == ".plkez") {
        return ModelFileKind::Packed;
    }
    return ModelFileKind::None;
}

// The time of the file the wire comes from: the bitmap beside a plain model
// file, the archive of a packed one.
std::int64_t SourceTime(ModelFileKind kind, const std::filesystem::path& modelFile,
                        int sectionNumber) {
    if (kind == ModelFileKind::Packed) {
        // The sections of an archive share its time, so a changed archive makes each of its cached
        // wires load again when it is next asked for.
        return ReadFileTime(modelFile);
    }
    const auto wanted =
        modelFile.parent_path() / WireFileName(modelFile.stem().string(), sectionNumber);
    const auto found = FindExistingPath(wanted);
    // NoFileTime also stands for a missing bitmap; Find then stores an empty wire without calling
    // Load.
    return found ? ReadFileTime(*found) : NoFileTime;
}

std::shared_ptr<const Bitmap> Load(ModelFileKind kind, const std::filesystem::path& modelFile,
                                   int sectionNumber) {
    if (kind == ModelFileKind::Plain) {
        return LoadPlainWire(modelFile, sectionNumber);
    }
    // A damaged archive entry only leaves the section without its wire.
    try {
        return LoadPackedWire(modelFile, sectionNumber);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

std::shared_ptr<const Bitmap> TPreviewWires::Find(TPreview& preview, int sectionNumber) {
    const auto stored = GetField(preview.PreviewModelLocation, '|', 0);
    const auto kind = KindOf(stored);
    if (stored.empty() || kind == ModelFileKind::None) {
        return nullptr;
    }
    const auto modelFile = ResolveStoredPath(stored);
    // Path and section number together, ending in "|3" for section 3, keep the sections of one
    // model apart.
    const auto key = modelFile.string() + "|" + std::to_string(sectionNumber);
    const auto time = SourceTime(kind, modelFile, sectionNumber);
    const auto found = preview.wires_.find(key);
    if (found != preview.wires_.end() && found->second.FileTime == time) {
        return found->second.Wire; // none too, until the file changes
    }
    // Reuses the outdated entry or creates one, so a key holds a single bitmap.
    auto& cached = preview.wires_[key];
    cached.Wire = time == NoFileTime ? nullptr : Load(kind, modelFile, sectionNumber);
    // This is the time read before loading, so a file that gets a new time during the load is read
    // again on the next call.
    cached.FileTime = time;
    return cached.Wire;
}

} // namespace pellisca
