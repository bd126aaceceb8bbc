#pragma once

#include "platform/Prompt.h"
#include "project/Project.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace pellisca {

// Per-texture work kept between palette generations, so that a regeneration
// after one texture changed redoes only that texture (and the palettes of
// the groups it is in). A texture counts as changed when its
// BitmapRevision() or the brightness and saturation differ from the run that
// made its processed copy; nothing is compared pixel by pixel. Results are
// the same as without the cache.
class PaletteCache {
public:
    // Entries: textures held by the cache (for tests and memory checks).
    std::size_t Size() const { return entries_.size(); }
    void Clear();

private:
    friend class PaletteGeneration;
    struct Entry {
        std::uint64_t Revision = 0; // of the texture's Bitmap the processed copy was made from
        int Brightness = 50;
        int Saturation = 50;
        bool Lossless = false;     // the copy is the file's own 8-bit image
        std::uint64_t Version = 0; // changes whenever the processed copy is remade
        std::uint64_t Run = 0;     // the last generation the texture was in
    };
    // Orders keys of palettes_ and looks them up by a span of versions.
    struct VersionsLess {
        using is_transparent = void;
        bool operator()(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b) const {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
        }
    };
    std::unordered_map<const TObjetoTextura*, Entry> entries_;
    // Palettes of the last generation by the versions of their group's images.
    std::map<std::vector<std::uint64_t>, std::shared_ptr<const Palette>, VersionsLess> palettes_;
    std::uint64_t nextVersion_ = 1;
    std::uint64_t run_ = 0;
    PaletteQuality quality_ = PaletteQuality::Classic; // of everything held
    Rgb key_{255, 0, 255};                             // likewise, the masked key colour
};

// Makes every texture's processed copy (brightness and saturation of the
// project options; masked paletted textures also reduced to their palette)
// and assigns the palettes of the project's palette mode: one per texture,
// one per skin or one for the whole project.
//
// Masked paletted textures always keep a palette of their own, made from
// their mask colour at entry 0 and their own colours, whatever the mode; the
// other textures share palettes by the mode without them. A true-colour image
// in a masked section likewise keeps a palette of its own: the project's key
// colour at entry 0, taken by its key-colour pixels and by no other
// (QuantizeKeyed). A skin without
// textures keeps its (black, unused) palette in mode 1.
//
// With one palette per texture, brightness and saturation at 50, a texture
// of an unmasked section whose file is paletted (FilePaletted) keeps that
// file's image as its copy and its palette as the palette: nothing is
// reduced again, so a reopened package loses no colour. A masked paletted
// texture at brightness and saturation 50 likewise keeps its palette and
// indices (KeepMaskedPaletted).
//
// The copies and palettes are made on `threads` threads (every core for 0
// or less); the results are the same whatever the count. Events are
// processed on the calling thread only.
//
// The window is busy and the wait window shows "Generating palettes..."
// during the run; both are undone whatever happens. Errors are thrown on.
void GeneratePalettes(Project& project, Prompt& prompt, PaletteCache* cache = nullptr,
                      int threads = 0);

} // namespace pellisca
