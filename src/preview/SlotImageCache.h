#pragma once

#include "imaging/PaletteQuality.h"
#include "platform/Bitmap.h"

#include <array>
#include <memory>

namespace pellisca {

// The last true-colour image each preview slot reduced to its palette, so a
// Draw3D after one texture changed dithers only that one again.
class TSlotImageCache {
public:
    static constexpr int SlotCount = 8;

    // source reduced onto palette (Floyd-Steinberg with the lookup of the
    // quality), for slot 1 to 8; the answer of the previous call for the slot
    // when source, palette and quality are the same.
    const Bitmap& Reduce(int slot, const Bitmap& source,
                         const std::shared_ptr<const Palette>& palette,
                         PaletteQuality quality = PaletteQuality::Classic);
    void Clear();

private:
    struct Entry {
        Bitmap Source;
        // Held so the address cannot be reused by a newer palette.
        std::shared_ptr<const Palette> Colors;
        PaletteQuality Quality = PaletteQuality::Classic;
        Bitmap Reduced;
    };
    std::array<Entry, SlotCount> entries_;
};

} // namespace pellisca
