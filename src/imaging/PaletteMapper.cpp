/*
 * Maps images onto a 256-entry palette by error diffusion, asking a cached nearest-colour lookup
 * for each pixel. The MapToPalette overloads lead into one another: image to 24 bits, palette to
 * NearestEntry, that to PaletteLookup, and the last one diffuses. A thread's spare block passes
 * the cache's memory from one lookup to the next.
 */
#include "imaging/PaletteMapper.h"

#include "imaging/ErrorDiffusion.h"

#include <algorithm>

namespace pellisca {

namespace {

// The cache of the last lookup of this thread, kept for the next one: a
// fresh block of this size would be new pages from the system every time.
// None on Windows: MinGW's runtime frees a thread's storage before it
// destroys the thread's thread_local objects.
std::vector<std::uint32_t>* SpareCache() {
#ifdef _WIN32
    return nullptr;
#else
    thread_local std::vector<std::uint32_t> spare;
    return &spare;
#endif
}

} // namespace

PaletteLookup::PaletteLookup(const Palette& palette)
    : owned_(std::make_unique<NearestEntry>(palette)), nearest_(owned_.get()) {
    Seed();
}

// The searcher is borrowed and must outlive the lookup.
PaletteLookup::PaletteLookup(NearestEntry& nearest) : nearest_(&nearest) {
    Seed();
}

PaletteLookup::~PaletteLookup() {
    // Only an empty spare is filled; if another lookup has already left its block there, this
    // one's is freed as usual.
    if (std::vector<std::uint32_t>* spare = SpareCache(); spare != nullptr && spare->empty()) {
        spare->swap(cache_);
    }
}

void PaletteLookup::Seed() {
    const Palette& palette = nearest_->Colors();
    for (int i = 0; i < 256; ++i) {
        packed_[i] = static_cast<std::uint32_t>(i) | (std::uint32_t{palette[i].R} << 8) |
                     (std::uint32_t{palette[i].G} << 16) | (std::uint32_t{palette[i].B} << 24);
    }
    // If entry 0 is black, this is 0xFFFFFF00.
    empty_ = Pack(0) ^ 0xFFFFFF00u;
    if (std::vector<std::uint32_t>* spare = SpareCache()) {
        cache_.swap(*spare);
    }
    // A recycled block still holds old answers, so every cell is overwritten.
    cache_.assign(32 * 32 * 32, empty_);
    for (int i = 0; i < 256; ++i) {
        const int cell =
            ((palette[i].R >> 3) << 10) | ((palette[i].G >> 3) << 5) | (palette[i].B >> 3);
        // Going up the indices and writing only empty cells lets the lowest index win: (200, 100,
        // 50) and (203, 101, 52) share cell 25990. These cells stay out of filled_, so Forget
        // keeps them.
        if (cache_[cell] == empty_) {
            cache_[cell] = Pack(i);
        }
    }
}

void PaletteLookup::Forget() {
    for (const int cell : filled_) {
        cache_[cell] = empty_;
    }
    filled_.clear();
}

Bitmap MapToPalette(const Bitmap& image, const Palette& palette) {
    if (image.BitsPerPixel() != 24) {
        return MapToPalette(image.To24Bit(), palette);
    }
    if (image.Empty()) {
        Bitmap result(image.Width(), image.Height(), 8);
        result.Colors() = palette;
        return result;
    }
    NearestEntry nearest(palette);
    return MapToPalette(image, nearest);
}

Bitmap MapToPalette(const Bitmap& image, NearestEntry& nearest) {
    if (image.BitsPerPixel() != 24) {
        return MapToPalette(image.To24Bit(), nearest);
    }
    PaletteLookup lookup(nearest);
    return MapToPalette(image, lookup);
}

Bitmap MapToPalette(const Bitmap& image, PaletteLookup& lookup) {
    if (image.BitsPerPixel() != 24) {
        return MapToPalette(image.To24Bit(), lookup);
    }
    // A cell's answer depends on which colour reached it first, so answers from an earlier image
    // could change this one's result.
    lookup.Forget();
    return DiffuseOntoPalette(image, lookup.Colors(),
                              [&](int r, int g, int b) { return lookup.FindPacked(r, g, b); });
}

} // namespace pellisca
