/*
 * Brings a texture to the colour depth and size that a model section wants, working on the
 * caller's bitmap in place. PrepareBitmapForSection settles the depth only, while
 * FitTextureToSection settles depth first, then size. A size mismatch is either reported through
 * the prompt or resampled away, and exceptions thrown on the way end inside the function.
 */
#include "imaging/TexturePreparation.h"

#include "imaging/Lanczos.h"

#include <exception>

namespace pellisca {

void PrepareBitmapForSection(Bitmap& image, const TModeloPart& section) {
    const bool keepPalette = section.Has(SectionFlag::Masked) && image.BitsPerPixel() == 8;
    if (!keepPalette && image.BitsPerPixel() != 24) {
        image = image.To24Bit();
    }
}

std::string WrongSizeMessage(const std::string& sectionName, const TModeloPart& section) {
    return "A texture on section \"" + sectionName + "\" does not have the right size (" +
           std::to_string(section.Width) + "x" + std::to_string(section.Height) +
           ") and its marked as No Resizable in the model.\r\n"
           "Please remove the texture, resize it and load again.";
}

void FitTextureToSection(Bitmap& image, const std::string& sectionName, const TModeloPart& section,
                         Prompt& prompt) {
    try {
        // Runs before the size checks, so a section that is not Masked gets 24 bits even when no
        // resize follows.
        if (!section.Has(SectionFlag::Masked) && image.BitsPerPixel() != 24) {
            image = image.To24Bit();
        }
        // A section with no positive width or height fixes no size, so any image passes.
        if (section.Width <= 0 || section.Height <= 0 || image.Width() <= 0 ||
            image.Height() <= 0 ||
            (image.Width() == section.Width && image.Height() == section.Height)) {
            return;
        }
        if (section.Has(SectionFlag::CannotResample)) {
            prompt.Message("ERROR", WrongSizeMessage(sectionName, section), MessageKind::Error);
            return;
        }
        // Built apart from image, which is replaced only once one of the two resamplers has
        // succeeded.
        Bitmap resized;
        try {
            resized = ResampleLanczos3(image, section.Width, section.Height);
        } catch (const std::exception&) {
            resized = StretchPointSampled(image, section.Width, section.Height);
        }
        image = std::move(resized);
    } catch (const std::exception&) {
        // The rule never stops a compile: the image stays as it was.
    }
}

} // namespace pellisca
