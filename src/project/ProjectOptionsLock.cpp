/*
 * Turns the model's HasMasked flag into a readable reason, so an empty result doubles as the
 * answer "not forced".
 */
#include "project/ProjectOptionsLock.h"

namespace pellisca {

std::string ForcedPalettesReason(const TModelo& model) {
    if (!model.HasMasked) {
        return {};
    }
    return "This model has masked sections: their textures keep a palette of their own, so "
           "the palettes are made one per texture.";
}

} // namespace pellisca
