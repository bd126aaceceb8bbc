/*
 * Keeps one palette-reduced image per preview slot and computes it again only when the slot's
 * source, palette or quality differs from the last call.
 */
#include "preview/SlotImageCache.h"

#include "imaging/FinePalette.h"
#include "platform/Error.h"

#include <string>

namespace pellisca {

// The returned reference points into the slot's entry, so a later reduction for the same slot, or
// Clear, changes what it shows.
const Bitmap& TSlotImageCache::Reduce(int slot, const Bitmap& source,
                                      const std::shared_ptr<const Palette>& palette,
                                      PaletteQuality quality) {
    if (slot < 1 || slot > SlotCount || !palette) {
        throw PelliscaError("no palette slot " + std::to_string(slot));
    }
    Entry& entry = entries_[static_cast<std::size_t>(slot - 1)];
    // Palettes are never changed in place: a new palette is a new object.
    if (entry.Colors == palette && entry.Quality == quality && entry.Source == source) {
        return entry.Reduced;
    }
    entry.Reduced = MapToPalette(source, *palette, quality);
    entry.Source = source;
    entry.Colors = palette;
    entry.Quality = quality;
    return entry.Reduced;
}

void TSlotImageCache::Clear() {
    entries_ = {};
}

} // namespace pellisca
