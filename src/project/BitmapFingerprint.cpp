/*
 * Folds an image into one 64-bit value in a fixed order: width, height, depth, pixel bytes, then
 * colours. Each step takes the hash the previous one returned, so the digest depends on the order
 * of the values as well as on the values themselves.
 */
#include "project/BitmapFingerprint.h"

#include <cstring>

namespace pellisca {

namespace {

constexpr std::uint64_t Prime = 0x100000001B3ull;

// The multiplication carries bits upward only, so the final shift brings high bits back down into
// the low ones.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value;
    hash *= Prime;
    return hash ^ (hash >> 29);
}

std::uint64_t MixBytes(std::uint64_t hash, const std::uint8_t* bytes, std::size_t size) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        hash = Mix(hash, word);
    }
    // At most seven bytes are left here, so on a little-endian machine the top byte is free for
    // their count. Eleven bytes give one whole word and a tail marked with 3; without the count, a
    // trailing zero byte would look the same as a missing one.
    std::uint64_t tail = 0;
    if (at < size) {
        std::memcpy(&tail, bytes + at, size - at);
    }
    return Mix(hash, tail ^ (static_cast<std::uint64_t>(size - at) << 56));
}

} // namespace

std::uint64_t BitmapFingerprint(const Bitmap& image) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    hash = Mix(hash, static_cast<std::uint64_t>(static_cast<std::uint32_t>(image.Width())));
    hash = Mix(hash, static_cast<std::uint64_t>(static_cast<std::uint32_t>(image.Height())));
    hash = Mix(hash, static_cast<std::uint64_t>(static_cast<std::uint32_t>(image.BitsPerPixel())));
    const auto& pixels = image.Pixels();
    hash = MixBytes(hash, pixels.data(), pixels.size());
    for (const PaletteEntry& entry : image.Colors()) {
        hash = Mix(hash, static_cast<std::uint64_t>(entry.R) | std::uint64_t{entry.G} << 8 |
                             std::uint64_t{entry.B} << 16 | std::uint64_t{entry.Flags} << 24);
    }
    return hash;
}

} // namespace pellisca
