/*
 * Collects a texture package in memory as a name table, import rows and export rows with their
 * serialized bodies. The constructor fills in the fixed names and imports and draws the GUID and
 * times. Then groups, palettes and textures are added in that order, since each palette or texture
 * needs the reference of its group, and a texture that of its palette. Adding an object appends a
 * row, writes its body and records its size, which the file layout later turns into offsets.
 * Negative references mean imports, positive ones exports, and 0 neither.
 */
#include "writers/UtxWriter.h"

#include "packagelib/ObjectReference.h"
#include "platform/Error.h"

#include <string>

namespace pellisca {

namespace {

// PackageRef is itself a reference into the table below: 0 for the two packages, -1 for a row
// inside Core, -2 for one inside Engine. Moving a row therefore means renumbering these values.
struct TFixedImport {
    std::string_view ClassPackage, ClassName;
    std::int32_t PackageRef;
    std::string_view ObjectName;
};

// References -1 to -5, in this order.
constexpr TFixedImport kFixedImports[] = {
    {"Core", "Package", 0, "Core"},   {"Core", "Package", 0, "Engine"},
    {"Core", "Class", -1, "Package"}, {"Core", "Class", -2, "Texture"},
    {"Core", "Class", -2, "Palette"},
};

// These follow the package name, so unless that name is one of them it gets index 0, "Color" 1 and
// "Palette" 7. "None" is not listed and joins the table when the first body is written.
constexpr std::string_view kFixedNames[] = {"Color", "Core",    "Package", "Engine",
                                            "Class", "Texture", "Palette"};

std::int32_t CheckedInternalTime(std::int32_t value) {
    if (value < 0 || value > TUtxRandomSource::kMaxInternalTime) {
        throw PelliscaError("Package writer: InternalTime value out of range: " +
                            std::to_string(value));
    }
    return value;
}

} // namespace

std::uint32_t UtxPackageFlags(const TUtxPackageOptions& options) {
    std::uint32_t flags = 0;
    // The two bits are independent: with both options false the result is 1, with both true it is
    // 2.
    if (!options.NotAllowDownload) {
        flags |= 0x1u;
    }
    if (options.ClientOptional) {
        flags |= 0x2u;
    }
    return flags;
}

TUtxWriter::TUtxWriter(std::string_view packageName, TUtxRandomSource random) {
    // If either function is missing both are replaced, so values never come from a mix of the
    // given source and the system's.
    if (!random.NewGuid || !random.NextInternalTime) {
        random = TUtxRandomSource::System();
    }
    if (packageName.empty()) {
        throw PelliscaError("A texture package needs a name");
    }
    names_.AddName(packageName);
    for (auto name : kFixedNames) {
        names_.AddName(name);
    }
    for (const auto& fixed : kFixedImports) {
        TObjetoImportado row;
        row.ClassPackage = names_.AddName(fixed.ClassPackage);
        row.ClassName = names_.AddName(fixed.ClassName);
        row.PackageRef = fixed.PackageRef;
        row.ObjectName = names_.AddName(fixed.ObjectName);
        imports_.push_back(row);
    }
    // Drawn once per writer, so all its textures share the same two times and a repeated layout
    // keeps the same GUID.
    guid_ = random.NewGuid();
    internalTime_[0] = CheckedInternalTime(random.NextInternalTime());
    internalTime_[1] = CheckedInternalTime(random.NextInternalTime());
}

std::int32_t TUtxWriter::ImportRef(std::string_view objectName) {
    // Comparing name indices makes the search ignore letter case. A name not yet in the table is
    // added even when no import matches and 0 is returned.
    const int index = names_.AddName(objectName);
    for (std::size_t i = 0; i < imports_.size(); ++i) {
        if (imports_[i].ObjectName == index) {
            return ImportRefOf(static_cast<std::int32_t>(i));
        }
    }
    return 0;
}

std::int32_t TUtxWriter::AddExport(std::int32_t classRef, std::int32_t packageRef,
                                   std::string_view name, std::uint32_t flags) {
    TObjetoExportado object;
    object.ClassRef = classRef;
    object.PackageRef = packageRef;
    // AddName can throw, and it runs before the row is appended, so a bad name adds no export.
    object.ObjectName = names_.AddName(name);
    object.ObjectFlags = flags;
    exports_.push_back(std::move(object));
    // Export references count from 1: the third object added gets 3.
    return ExportRefOf(static_cast<std::int32_t>(exports_.size() - 1));
}

void TUtxWriter::CheckExportRef(std::int32_t ref, std::string_view what) const {
    // This rules out 0 and import references, but not an export of the wrong kind, such as a
    // palette given as a group.
    if (ref < 1 || ref > static_cast<std::int32_t>(exports_.size())) {
        throw PelliscaError("Package writer: " + std::string(what) + " " + std::to_string(ref) +
                            " is not an export of the package");
    }
}

void TUtxWriter::Finish(TObjetoExportado& object) {
    std::size_t size = object.Data.Position();
    // Pixels kept apart from Data still belong to the body, so this must run after both Data and
    // Mips have their final content.
    for (const Bitmap& mip : object.Mips) {
        size += mip.Pixels().size();
    }
    object.SerialSize = static_cast<std::int32_t>(size);
}

std::int32_t TUtxWriter::AddGroup(std::string_view skinCode) {
    // Package reference 0 puts the group at the top level; palettes and textures then name the
    // group as their own package reference.
    const std::int32_t ref = AddExport(ImportRef("Package"), 0, skinCode, kUtxGroupFlags);
    TObjetoExportado& group = exports_.back();
    WriteNone(group.Data, names_);
    Finish(group);
    return ref;
}

std::int32_t TUtxWriter::AddPalette(std::int32_t groupRef, std::string_view name,
                                    const Palette& entries) {
    CheckExportRef(groupRef, "skin group");
    const std::int32_t ref = AddExport(ImportRef("Palette"), groupRef, name, kUtxPaletteFlags);
    TObjetoExportado& palette = exports_.back();
    WritePaletteBody(palette.Data, names_, entries);
    Finish(palette);
    return ref;
}

std::int32_t TUtxWriter::AddTexture(std::int32_t groupRef, std::string_view name,
                                    const TUtxTextureInput& texture) {
    return AddTextureExport(groupRef, name, texture, nullptr);
}

std::int32_t TUtxWriter::AddTexture(std::int32_t groupRef, std::string_view name,
                                    const TUtxTextureInput& texture, std::vector<Bitmap>&& mips) {
    TUtxTextureInput kept = texture;
    // The span looks into the caller's vector, which must stay filled until the body has been
    // written. Any mips already set in the given texture are ignored.
    kept.Mips = mips;
    return AddTextureExport(groupRef, name, kept, &mips);
}

std::int32_t TUtxWriter::AddTextureExport(std::int32_t groupRef, std::string_view name,
                                          const TUtxTextureInput& texture,
                                          std::vector<Bitmap>* kept) {
    // Both references are checked before the export is added, so a wrong one changes nothing.
    CheckExportRef(groupRef, "skin group");
    CheckExportRef(texture.PaletteRef, "palette");
    const std::int32_t ref = AddExport(ImportRef("Texture"), groupRef, name, kUtxTextureFlags);
    TObjetoExportado& object = exports_.back();
    TUtxTextureBody body;
    body.PaletteRef = texture.PaletteRef;
    body.Mips = texture.Mips;
    body.MipZero = texture.MipZero;
    body.LODSetWorld = texture.LODSetWorld;
    body.InternalTime = internalTime_;
    body.CompMips = texture.CompMips;
    // The properties take less than 256 bytes, a mip record 19 and its pixels.
    std::size_t size = 256;
    for (const Bitmap& mip : texture.Mips) {
        // The 19 bytes are the end offset (4), the compact size (up to 5), the two sides (8) and
        // the two bit counts (2). Kept pixels never enter Data, so no room is reserved for them.
        size += 19 + (kept != nullptr ? 0 : mip.Pixels().size());
    }
    for (const TCompressedMip& mip : texture.CompMips) {
        size += 19 + mip.Blocks.size();
    }
    object.Data.Reserve(size);
    try {
        WriteTextureBody(object.Data, object.MipOffsetPositions, names_, body,
                         kept != nullptr ? &object.PixelsAt : nullptr);
    } catch (...) {
        // The row was appended before its body was written, so it is taken out again to keep a
        // half-written texture out of the package. Names added meanwhile stay in the table.
        exports_.pop_back();
        throw;
    }
    if (kept != nullptr) {
        // Moved only after the body is written, because body.Mips looks into this vector. If
        // writing throws, the caller still has its images.
        object.Mips = std::move(*kept);
    }
    Finish(object);
    return ref;
}

} // namespace pellisca
