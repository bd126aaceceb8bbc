#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

struct PaletteEntry {
    std::uint8_t R = 0, G = 0, B = 0, Flags = 0;
    bool operator==(const PaletteEntry&) const = default;
};
using Palette = std::array<PaletteEntry, 256>;

// An image in memory: 8 bits per pixel with a 256-entry palette, 24 bits per
// pixel (R, G, B) or 32 bits per pixel (R, G, B, A). Rows are top-down and
// tightly packed: Stride() = Width * BitsPerPixel / 8.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, int bitsPerPixel); // pixels zeroed, palette black

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bpp_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    int Stride() const { return width_ * (bpp_ / 8); }

    std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint8_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * Stride();
    }
    std::vector<std::uint8_t>& Pixels() { return pixels_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    Palette& Colors() { return palette_; }
    const Palette& Colors() const { return palette_; }

    // A 24-bit copy: palette looked up for 8 bits, alpha dropped for 32.
    Bitmap To24Bit() const;

    bool operator==(const Bitmap&) const = default;

    // Largest side and pixel count any decoder accepts, checked before allocating.
    static constexpr int MaxSide = 16384;
    static constexpr long long MaxPixels = 64LL * 1024 * 1024;

    // True when width x height (each at least 1) is within MaxSide/MaxPixels.
    static bool SizeFits(long long width, long long height);
    // Throws PelliscaError("<what>: size WxH is out of range") unless SizeFits.
    static void CheckSize(long long width, long long height, const std::string& what);

private:
    int width_ = 0, height_ = 0, bpp_ = 24;
    std::vector<std::uint8_t> pixels_;
    Palette palette_{};
};

} // namespace pellisca
