/*
 * Reads the colour table and transparent index of a GIF's first image straight from the bytes,
 * without decoding pixels. ReadGifFirstImage moves a Cursor over the blocks in file order, and
 * each read is checked against the end before it happens. The global table is taken first and
 * gives way to the image's own table if there is one.
 */
#include "platform/GifColourTable.h"

#include "platform/Error.h"

#include <string>

namespace pellisca {

namespace {

[[noreturn]] void Invalid(const std::string& what) {
    throw PelliscaError("Invalid GIF file: " + what);
}

// Forward-only reader over bytes it does not own; spans from Take point into the same memory.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> b) : b_(b) {}

    std::uint8_t Byte() {
        Need(1);
        return b_[pos_++];
    }
    std::span<const std::uint8_t> Take(std::size_t n) {
        Need(n);
        auto s = b_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    // Data sub-blocks up to the zero-length one.
    void SkipSubBlocks() {
        for (std::uint8_t n = Byte(); n != 0; n = Byte()) {
            Take(n);
        }
    }

private:
    // pos_ never exceeds the size, so the subtraction cannot wrap, whereas pos_ + n could for a
    // huge n.
    void Need(std::size_t n) const {
        if (b_.size() - pos_ < n) {
            Invalid("file is truncated");
        }
    }
    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

// Bit 7 says whether a table follows, and the low three bits give its size: 0x80 means 2 entries
// (6 bytes), 0x87 means 256 (768 bytes). Without the bit nothing is consumed.
std::vector<PaletteEntry> ReadTable(Cursor& c, std::uint8_t packed) {
    std::vector<PaletteEntry> table;
    if ((packed & 0x80) == 0) {
        return table;
    }
    const std::size_t count = std::size_t{2} << (packed & 7);
    const auto rgb = c.Take(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        table.push_back({rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 0});
    }
    return table;
}

} // namespace

GifFirstImage ReadGifFirstImage(std::span<const std::uint8_t> bytes) {
    Cursor c(bytes);
    c.Take(6 + 4); // signature, version, screen size
    const std::uint8_t screenPacked = c.Byte();
    c.Take(2); // background index, aspect ratio
    GifFirstImage result;
    result.Colours = ReadTable(c, screenPacked);
    for (;;) {
        const std::uint8_t block = c.Byte();
        if (block == 0x21) {
            const std::uint8_t label = c.Byte();
            if (label == 0xF9) {
                const std::uint8_t size = c.Byte();
                const auto gce = c.Take(size);
                // Bit 0 of the first byte marks the index in the fourth as valid; the size test
                // keeps both reads inside the block.
                if (size >= 4 && (gce[0] & 1) != 0) {
                    result.TransparentIndex = gce[3];
                }
            }
            c.SkipSubBlocks();
        } else if (block == 0x2C) {
            c.Take(8); // position and size
            const std::uint8_t packed = c.Byte();
            if ((packed & 0x80) != 0) {
                result.Colours = ReadTable(c, packed);
            }
            c.Byte(); // LZW code size
            // The pixel data is walked only to make sure that it is complete: a file cut off
            // inside it throws instead of returning a result.
            c.SkipSubBlocks();
            return result;
        } else if (block == 0x3B) {
            Invalid("the file holds no image");
        } else {
            Invalid("unknown block " + std::to_string(block));
        }
    }
}

} // namespace pellisca
