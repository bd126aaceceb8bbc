/*
 * Hands the image back untouched when no conversion is needed, otherwise returns the result of
 * To24Bit.
 */
#include "project/TexturePreparationRule.h"

namespace pellisca {

Bitmap PrepareLoadedImage(Bitmap image, const TModeloPart& part) {
    if (part.Has(SectionFlag::Masked) || image.BitsPerPixel() == 24) {
        return image;
    }
    return image.To24Bit();
}

} // namespace pellisca
