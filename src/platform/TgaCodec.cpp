/*
 * Decodes TGA bytes into a Bitmap and encodes a Bitmap as TGA bytes. The format test and the
 * decoder share one header parse and one header check, so both give the same verdict on header
 * fields that cannot be used. The decoder takes the bytes in file order through a single reader:
 * header, image id, colour map, pixels. Each pixel goes with its running index to the writer
 * class, which is the one place that deals with the origin corner and the channel layout. The
 * encoder needs none of this and appends its output front to back.
 */
#include "platform/TgaCodec.h"

#include "platform/ByteReader.h"
#include "platform/Error.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace pellisca {

namespace {

constexpr std::size_t HeaderSize = 18;
constexpr char FooterSignature[] = "TRUEVISION-XFILE."; // followed by a zero byte

[[noreturn]] void Invalid(const std::string& what) {
    throw PelliscaError("Invalid TGA file: " + what);
}

struct TgaHeader {
    int IdLength = 0;
    int ColourMapType = 0;
    int ImageType = 0;
    int MapFirst = 0;
    int MapLength = 0;
    int MapBits = 0;
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    int Descriptor = 0;

    // Bit 3 of the type marks the run-length form: type 10 gives 10 & ~8 = 2, true colour, with
    // Rle() true.
    int BaseType() const { return ImageType & ~8; }
    bool Rle() const { return (ImageType & 8) != 0; }
    std::size_t MapBytes() const {
        // Entry bits are rounded up to whole bytes, so 15-bit entries take 2 bytes and 256 entries
        // of 24 bits take 768.
        return ColourMapType == 1 ? static_cast<std::size_t>(MapLength) * ((MapBits + 7) / 8) : 0;
    }
    std::size_t PixelBytes() const { return static_cast<std::size_t>((Depth + 7) / 8); }
    // The low four descriptor bits are the number of alpha bits. A 32-bit file that declares none
    // is decoded as 24 bits, and its fourth byte is dropped.
    bool HasAlpha() const { return Depth == 32 && (Descriptor & 0x0F) != 0; }
};

constexpr std::string_view Truncated = "Invalid TGA file: truncated";

// Takes exactly 18 bytes, which leaves the reader at the image id. Bytes 8 to 11, the position of
// the image on a screen, are not kept.
TgaHeader ReadHeader(ByteReader& r) {
    const auto b = r.Bytes(HeaderSize, "Invalid TGA file: truncated header");
    TgaHeader h;
    h.IdLength = b[0];
    h.ColourMapType = b[1];
    h.ImageType = b[2];
    h.MapFirst = ReadU16Le(b, 3);
    h.MapLength = ReadU16Le(b, 5);
    h.MapBits = b[7];
    h.Width = ReadU16Le(b, 12);
    h.Height = ReadU16Le(b, 14);
    h.Depth = b[16];
    h.Descriptor = b[17];
    return h;
}

bool ValidMapBits(int bits) {
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

// Empty when the header is usable, else what is wrong with it.
std::string HeaderProblem(const TgaHeader& h) {
    if (h.ColourMapType > 1) {
        return "colour map type " + std::to_string(h.ColourMapType) + " is not supported";
    }
    const int base = h.BaseType();
    if (h.ImageType == 0) {
        return "the file holds no image";
    }
    // Type 8 gets past the test for 0 but has base type 0, so it is refused here.
    if (base < 1 || base > 3) {
        return "image type " + std::to_string(h.ImageType) + " is not supported";
    }
    // Checked for every image type: a true colour or grey file may carry a map too, and its entry
    // size is needed to step over it.
    if (h.ColourMapType == 1 && !ValidMapBits(h.MapBits)) {
        return "colour map entries of " + std::to_string(h.MapBits) + " bits are not supported";
    }
    if (base == 1 && (h.ColourMapType != 1 || h.Depth != 8)) {
        return "colour-mapped images need a colour map and 8 bits per pixel";
    }
    if (base == 2 && !ValidMapBits(h.Depth)) {
        return std::to_string(h.Depth) + " bits per pixel is not supported";
    }
    if (base == 3 && h.Depth != 8) {
        return "grey images of " + std::to_string(h.Depth) + " bits are not supported";
    }
    if (h.Width == 0 || h.Height == 0) {
        return "image size is " + std::to_string(h.Width) + "x" + std::to_string(h.Height);
    }
    return {};
}

std::uint8_t Expand5(int v) {
    // Repeating the top bits at the bottom spreads 0 to 31 over the full byte range: 31 gives 248
    // | 7 = 255, 16 gives 128 | 4 = 132.
    return static_cast<std::uint8_t>((v << 3) | (v >> 2));
}

// One stored colour (15/16/24/32 bits, blue first) as R, G, B, A.
void ReadColour(const std::uint8_t* p, int bits, std::uint8_t* rgba) {
    // The top bit of a 16-bit colour is ignored. Bytes 00 7C make v = 0x7C00, whose red field is
    // 31, so the result is 255, 0, 0, 255.
    if (bits == 15 || bits == 16) {
        const int v = p[0] | (p[1] << 8);
        rgba[0] = Expand5((v >> 10) & 31);
        rgba[1] = Expand5((v >> 5) & 31);
        rgba[2] = Expand5(v & 31);
        rgba[3] = 255;
    } else {
        rgba[0] = p[2];
        rgba[1] = p[1];
        rgba[2] = p[0];
        rgba[3] = bits == 32 ? p[3] : 255;
    }
}

// Puts pixels in file order into the bitmap, following the origin corner.
class PixelWriter {
public:
    // Keeps references, so header and bitmap must outlive the writer. The channel count comes from
    // the bitmap, not the file: a 16-bit file is written as 3 channels.
    PixelWriter(const TgaHeader& h, Bitmap& out)
        : h_(h), out_(out), width_(static_cast<std::size_t>(h.Width)),
          channels_(static_cast<std::size_t>(out.BitsPerPixel() / 8)) {}

    // The index must be below width * height. In a 4x4 bottom-up image index 5 is file row 1,
    // column 1, and lands in bitmap row 4 - 1 - 1 = 2; with right-to-left order the column becomes
    // 2.
    void Put(std::size_t index, const std::uint8_t* p) {
        const std::size_t row = index / width_;
        std::size_t x = index % width_;
        const int y = (h_.Descriptor & 0x20) != 0 ? static_cast<int>(row)
                                                  : h_.Height - 1 - static_cast<int>(row);
        if ((h_.Descriptor & 0x10) != 0) {
            x = width_ - 1 - x;
        }
        std::uint8_t* dst = out_.Row(y) + x * channels_;
        if (h_.BaseType() == 1) {
            dst[0] = p[0];
        } else if (h_.BaseType() == 3) {
            dst[0] = dst[1] = dst[2] = p[0];
        } else {
            // ReadColour fills four bytes whatever the depth. Going through a local array keeps it
            // from writing past a 3-channel pixel, which at the end of a row could be outside it.
            std::uint8_t rgba[4];
            ReadColour(p, h_.Depth, rgba);
            std::memcpy(dst, rgba, channels_);
        }
    }

private:
    const TgaHeader& h_;
    Bitmap& out_;
    std::size_t width_;
    std::size_t channels_;
};

} // namespace

bool LooksLikeTga(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < HeaderSize) {
        return false;
    }
    ByteReader r(bytes);
    const TgaHeader h = ReadHeader(r);
    // Stricter than DecodeTga, which ignores the top two descriptor bits and accepts an empty map.
    // With no signature to go by, these tests lower the chance of taking another format for TGA.
    if (!HeaderProblem(h).empty() || (h.Descriptor & 0xC0) != 0) {
        return false;
    }
    if (h.ColourMapType == 1 && h.MapLength == 0) {
        return false;
    }
    // The pixels are not required: a cut-off file is still told as TGA.
    return bytes.size() > HeaderSize + static_cast<std::size_t>(h.IdLength) + h.MapBytes();
}

Bitmap DecodeTga(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    const TgaHeader h = ReadHeader(r);
    if (const std::string problem = HeaderProblem(h); !problem.empty()) {
        Invalid(problem);
    }
    // Comes before the pixel count and the Bitmap are worked out from these two sizes.
    Bitmap::CheckSize(h.Width, h.Height, "Invalid TGA file");
    r.Skip(static_cast<std::size_t>(h.IdLength), "Invalid TGA file: truncated image id");

    Palette palette{};
    // The map is read for any image type, because the pixels start behind it; its colours are used
    // for colour-mapped images alone.
    if (h.ColourMapType == 1) {
        const std::size_t entryBytes = static_cast<std::size_t>((h.MapBits + 7) / 8);
        const auto map =
            r.Bytes(entryBytes * r.CheckCount(h.MapLength, entryBytes,
                                              "Invalid TGA file: truncated colour map"),
                    Truncated);
        // An 8-bit pixel cannot name an entry past 255, so those are dropped: with MapFirst 250
        // and MapLength 20, entries 0 to 5 fill palette slots 250 to 255.
        for (int i = 0; h.BaseType() == 1 && i < h.MapLength && h.MapFirst + i < 256; ++i) {
            std::uint8_t rgba[4];
            ReadColour(map.data() + static_cast<std::size_t>(i) * entryBytes, h.MapBits, rgba);
            palette[static_cast<std::size_t>(h.MapFirst + i)] = {rgba[0], rgba[1], rgba[2], 0};
        }
    }

    const std::size_t ps = h.PixelBytes();
    const std::size_t total = static_cast<std::size_t>(h.Width) * h.Height;
    if (!h.Rle()) {
        // Either branch holds the bytes left against the least the image can need, before memory
        // for the bitmap is taken.
        r.CheckCount(static_cast<std::int64_t>(total), ps, "Invalid TGA file: truncated pixels");
    } else {
        // A run packet of 1 + ps bytes gives at most 128 pixels.
        const std::size_t packets = (total + 127) / 128;
        // For 100x100 pixels of 24 bits this asks for (10000 + 127) / 128 = 79 packets of 4 bytes,
        // 316 bytes.
        r.CheckCount(static_cast<std::int64_t>(packets), 1 + ps,
                     "Invalid TGA file: truncated run packets");
    }

    const int bpp = h.BaseType() == 1 ? 8 : (h.HasAlpha() ? 32 : 24);
    Bitmap out(h.Width, h.Height, bpp);
    out.Colors() = palette;
    PixelWriter writer(h, out);
    if (!h.Rle()) {
        const std::uint8_t* data = r.Bytes(total * ps, Truncated).data();
        for (std::size_t i = 0; i < total; ++i) {
            writer.Put(i, data + i * ps);
        }
        return out;
    }
    std::size_t i = 0;
    while (i < total) {
        const std::uint8_t packet = r.U8("Invalid TGA file: truncated run packet");
        // The low seven bits hold the count less one: 0x83 is a run of 4 pixels from one stored
        // colour, 0x03 is 4 pixels stored one by one.
        const std::size_t count = (packet & 0x7Fu) + 1;
        const bool run = (packet & 0x80) != 0;
        // A raw packet reaching past the image needs to have just the pixels still wanted, so
        // missing surplus bytes are no error.
        const std::size_t stored = run ? 1 : std::min(count, total - i);
        const std::uint8_t* data =
            r.Bytes(ps * r.CheckCount(static_cast<std::int64_t>(stored), ps,
                                      "Invalid TGA file: truncated run packet pixels"),
                    Truncated)
                .data();
        // Packets may go on into the next row; one running past the image is cut.
        for (std::size_t k = 0; k < count && i < total; ++k) {
            writer.Put(i++, run ? data : data + k * ps);
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodeTga(const Bitmap& bitmap) {
    if (bitmap.Empty()) {
        throw PelliscaError("Cannot write an empty image as TGA");
    }
    const bool mapped = bitmap.BitsPerPixel() == 8;
    // The header starts as zeros, and fields left alone, such as the id length and first map
    // index, rely on that.
    std::vector<std::uint8_t> out(HeaderSize, 0);
    out[1] = mapped ? 1 : 0;
    out[2] = mapped ? 1 : 2;
    if (mapped) {
        PutU16Le(out, 5, 256);
        out[7] = 24;
    }
    PutU16Le(out, 12, bitmap.Width());
    PutU16Le(out, 14, bitmap.Height());
    out[16] = static_cast<std::uint8_t>(bitmap.BitsPerPixel());
    // Eight alpha bits make HasAlpha() true when the file is read again. The origin bits stay
    // zero, meaning bottom left, which is why the rows below are written last to first.
    out[17] = bitmap.BitsPerPixel() == 32 ? 8 : 0;
    if (mapped) {
        for (const PaletteEntry& c : bitmap.Colors()) {
            out.push_back(c.B);
            out.push_back(c.G);
            out.push_back(c.R);
        }
    }
    const std::size_t width = static_cast<std::size_t>(bitmap.Width());
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const std::uint8_t* row = bitmap.Row(y);
        if (mapped) {
            out.insert(out.end(), row, row + width);
            continue;
        }
        const std::size_t step = static_cast<std::size_t>(bitmap.BitsPerPixel() / 8);
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* p = row + x * step;
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            if (step == 4) {
                out.push_back(p[3]);
            }
        }
    }
    out.insert(out.end(), 8, 0); // no extension area, no developer area
    // sizeof counts the closing zero byte: 8 + 18 gives the 26 bytes of the footer.
    out.insert(out.end(), FooterSignature, FooterSignature + sizeof FooterSignature);
    return out;
}

} // namespace pellisca
