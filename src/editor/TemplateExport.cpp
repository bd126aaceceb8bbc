/*
 * Saves the wire bitmaps of a model's sections as BMP files in an existing folder, passing over
 * sections without one and collecting the paths as it goes.
 */
#include "editor/TemplateExport.h"

#include "platform/BmpCodec.h"
#include "platform/Error.h"

#include <system_error>

namespace pellisca {

std::string TemplateFileName(const std::string& prefix, int sectionNumber) {
    return prefix + std::to_string(sectionNumber) + "Wire.bmp";
}

std::vector<std::filesystem::path> ExportTemplateTextures(const TModelo& model,
                                                          const std::filesystem::path& folder) {
    // With an error code the check returns false instead of throwing, so a folder that cannot be
    // queried ends in the same PelliscaError as a missing one.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        throw PelliscaError("Cannot export template textures: the folder " + folder.string() +
                            " does not exist");
    }
    std::vector<std::filesystem::path> written;
    for (const TModeloPartItem& item : model.Parts) {
        const std::shared_ptr<const Bitmap>& wire = item.Part.Wire;
        if (!wire || wire->Empty()) {
            continue;
        }
        const std::filesystem::path file =
            folder / TemplateFileName(model.Prefix, item.Part.SectionNumber());
        // Paletted templates stay 8-bit; any other depth is saved as 24-bit, converted first where
        // needed.
        if (wire->BitsPerPixel() == 8) {
            SaveBmpFile(file, *wire, BmpFormat::Indexed8);
        } else {
            SaveBmpFile(file, wire->BitsPerPixel() == 24 ? *wire : wire->To24Bit(),
                        BmpFormat::Rgb24);
        }
        written.push_back(file);
    }
    return written;
}

} // namespace pellisca
