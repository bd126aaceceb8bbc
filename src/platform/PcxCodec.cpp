/*
 * Converts PCX files to bitmaps and back. DecodePcx checks the header, takes the palette from the
 * header or the end of the file, and proves that the remaining bytes could fill the image before
 * it allocates. PixelStream then delivers one scanline at a time with its planes one after
 * another, and the row loop turns these into palette indices or interleaved channels. EncodePcx
 * does the reverse for 8 bits per plane, with EncodeLine packing each plane line by itself.
 */
#include "platform/PcxCodec.h"

#include "platform/ByteReader.h"
#include "platform/Error.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace pellisca {

namespace {

constexpr std::size_t HeaderSize = 128;
constexpr std::size_t PaletteTrailerSize = 769; // 0x0C and 256 RGB triples
constexpr std::uint8_t PaletteMarker = 0x0C;

[[noreturn]] void Invalid(const std::string& what) {
    throw PelliscaError("Invalid PCX file: " + what);
}

struct PcxHeader {
    int Version = 0;
    int Encoding = 0;
    int BitsPerPlane = 0;
    int Planes = 0;
    int Width = 0;
    int Height = 0;
    int BytesPerLine = 0;
};

// Reads at fixed offsets, so callers first make sure that all 128 bytes are there. The window's
// corners are inclusive: 0 to 319 is a width of 320. A right edge left of the left edge gives zero
// or less, which DecodePcx refuses.
PcxHeader ReadHeader(std::span<const std::uint8_t> b) {
    PcxHeader h;
    h.Version = b[1];
    h.Encoding = b[2];
    h.BitsPerPlane = b[3];
    h.Width = static_cast<int>(ReadU16Le(b, 8)) - static_cast<int>(ReadU16Le(b, 4)) + 1;
    h.Height = static_cast<int>(ReadU16Le(b, 10)) - static_cast<int>(ReadU16Le(b, 6)) + 1;
    h.Planes = b[65];
    h.BytesPerLine = ReadU16Le(b, 66);
    return h;
}

// Below 8 bits the planes together may give at most 4 bits, so an index stays within the 16 header
// colours: 2 bits in 2 planes pass, 2 bits in 3 planes do not.
bool KnownLayout(int bitsPerPlane, int planes) {
    if (bitsPerPlane == 8) {
        return planes == 1 || planes == 3 || planes == 4;
    }
    return (bitsPerPlane == 1 || bitsPerPlane == 2 || bitsPerPlane == 4) && planes >= 1 &&
           bitsPerPlane * planes <= 4;
}

// Reads the pixel stream scanline by scanline; a run may go on into the next
// scanline, as some writers do.
class PixelStream {
public:
    PixelStream(std::span<const std::uint8_t> data, bool rle)
        : data_(data, HeaderSize), rle_(rle) {}

    // What is left of a run stays in run_ and value_ for the next call. With 6 bytes to fill and a
    // run of 10, 6 are written now and 4 open the next scanline. Scanlines must therefore be read
    // in order, from one stream.
    void Read(std::uint8_t* out, std::size_t count) {
        if (!rle_) {
            std::memcpy(out, data_.Bytes(count, "Invalid PCX file: truncated scanline").data(),
                        count);
            return;
        }
        std::size_t done = 0;
        while (done < count) {
            // Loops because a run of zero yields nothing and another code has to be fetched.
            while (run_ == 0) {
                const std::uint8_t b = Next();
                // The two top bits mark a count, held in the low six: C5 20 gives five bytes of
                // 0x20. A byte below C0 stands for itself.
                if (b >= 0xC0) {
                    run_ = b & 0x3F; // a count of 0 is legal and writes nothing
                    value_ = Next();
                } else {
                    run_ = 1;
                    value_ = b;
                }
            }
            const std::size_t n = std::min(run_, count - done);
            std::memset(out + done, value_, n);
            done += n;
            run_ -= n;
        }
    }

private:
    std::uint8_t Next() { return data_.U8("Invalid PCX file: truncated run"); }

    ByteReader data_;
    bool rle_;
    std::size_t run_ = 0;
    std::uint8_t value_ = 0;
};

// The 16-colour palette version 3 files leave out.
constexpr std::array<std::array<std::uint8_t, 3>, 16> EgaColours{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// Serves images of up to 4 bits per pixel. Entries past the sixteenth stay zero.
Palette HeaderPalette(std::span<const std::uint8_t> b, const PcxHeader& h) {
    Palette p{};
    const int bits = h.BitsPerPlane * h.Planes;
    if (bits == 1) {
        // Monochrome: the header palette is usually left empty.
        const bool blank =
            std::all_of(b.begin() + 16, b.begin() + 22, [](auto v) { return v == 0; });
        if (blank) {
            // Entry 0 is already black from the zeroed palette, so only white has to be set. A
            // palette with any colour in its first two entries is used as it stands.
            p[1] = {255, 255, 255, 0};
            return p;
        }
    }
    for (int i = 0; i < 16; ++i) {
        if (h.Version == 3) {
            p[i] = {EgaColours[i][0], EgaColours[i][1], EgaColours[i][2], 0};
        } else {
            const std::size_t at = 16 + static_cast<std::size_t>(i) * 3;
            p[i] = {b[at], b[at + 1], b[at + 2], 0};
        }
    }
    return p;
}

// Pixels fill a byte from its high bits down. For x = 5 at 2 bits, the sample starts at bit 10, so
// it lies in byte 1 and is shifted down by 4. Because bits divides 8, no sample straddles two
// bytes.
int Sample(const std::uint8_t* plane, int x, int bits) {
    const int bit = x * bits;
    const int shift = 8 - bits - (bit % 8);
    return (plane[bit / 8] >> shift) & ((1 << bits) - 1);
}

// A count has six bits, so runs stop at 63: 100 equal bytes become one run of 63 and one of 37.
// Runs also end with the line given.
void EncodeLine(std::vector<std::uint8_t>& out, const std::uint8_t* line, std::size_t count) {
    std::size_t i = 0;
    while (i < count) {
        const std::uint8_t v = line[i];
        std::size_t run = 1;
        while (i + run < count && run < 63 && line[i + run] == v) {
            ++run;
        }
        // A lone value of C0 or more would be read as a count, so it gets a count of one: C8 is
        // written as C1 C8.
        if (run > 1 || v >= 0xC0) {
            out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        }
        out.push_back(v);
        i += run;
    }
}

} // namespace

bool LooksLikePcx(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < HeaderSize || bytes[0] != 0x0A) {
        return false;
    }
    const PcxHeader h = ReadHeader(bytes);
    // Loose enough that the decoder, not the format guess, reports what is wrong.
    const int bits = h.BitsPerPlane;
    return h.Version <= 5 && h.Version != 1 && h.Encoding <= 1 &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8) && h.Planes >= 1 && h.Planes <= 4;
}

Bitmap DecodePcx(std::span<const std::uint8_t> bytes) {
    // Must come first, as the checks below index straight into the header.
    ByteReader(bytes).BytesAt(0, HeaderSize, "Invalid PCX file: truncated header");
    if (bytes[0] != 0x0A) {
        Invalid("not a PCX file");
    }
    const PcxHeader h = ReadHeader(bytes);
    if (h.Encoding > 1) {
        Invalid("unknown encoding " + std::to_string(h.Encoding));
    }
    if (!KnownLayout(h.BitsPerPlane, h.Planes)) {
        Invalid(std::to_string(h.BitsPerPlane) + " bits in " + std::to_string(h.Planes) +
                " planes is not supported");
    }
    if (h.Width <= 0 || h.Height <= 0) {
        Invalid("the image window is empty");
    }
    Bitmap::CheckSize(h.Width, h.Height, "Invalid PCX file");
    // Rounds up to whole bytes: 13 pixels at 1 bit need 2 bytes. Together with the check below,
    // this keeps every pixel read inside its plane's part of the scanline.
    const long long minLine = (static_cast<long long>(h.Width) * h.BitsPerPlane + 7) / 8;
    if (h.BytesPerLine < minLine) {
        Invalid("bytes per line (" + std::to_string(h.BytesPerLine) + ") too small for width " +
                std::to_string(h.Width));
    }

    std::span<const std::uint8_t> data = bytes.subspan(HeaderSize);
    const bool paletted256 = h.BitsPerPlane == 8 && h.Planes == 1;
    Palette palette{};
    if (paletted256) {
        // The palette is found by counting back from the end of the file, so its marker byte is
        // what tells it from pixel data. The size test keeps the trailer from overlapping the
        // header.
        if (bytes.size() < HeaderSize + PaletteTrailerSize ||
            bytes[bytes.size() - PaletteTrailerSize] != PaletteMarker) {
            Invalid("the 256-colour palette is missing (file truncated?)");
        }
        const std::size_t at = bytes.size() - PaletteTrailerSize + 1;
        for (std::size_t i = 0; i < 256; ++i) {
            palette[i] = {bytes[at + i * 3], bytes[at + i * 3 + 1], bytes[at + i * 3 + 2], 0};
        }
        // Takes the palette off the pixel data, so a short pixel stream fails instead of reading
        // colours as pixels.
        data = data.first(data.size() - PaletteTrailerSize);
    } else if (h.BitsPerPlane < 8) {
        palette = HeaderPalette(bytes, h);
    }

    // Refuse sizes the data cannot hold before anything is allocated: stored
    // scanlines must all be there; compressed, two bytes give at most 63.
    const std::size_t lineBytes = static_cast<std::size_t>(h.BytesPerLine) * h.Planes;
    const ByteReader pixels(data, HeaderSize);
    if (h.Encoding == 1) {
        const std::uint64_t needed = static_cast<std::uint64_t>(lineBytes) * h.Height;
        // Rounded up: 630 bytes of scanlines need at least 20 compressed bytes. This is only a
        // lower bound; PixelStream still reports data that runs out later.
        pixels.CheckCount(1, static_cast<std::size_t>((2 * needed + 62) / 63),
                          "Invalid PCX file: truncated compressed scanlines");
    } else {
        pixels.CheckCount(h.Height, lineBytes, "Invalid PCX file: truncated scanlines");
    }

    // Images with fewer than 8 bits per plane are widened to one index byte per pixel.
    const int bpp = h.BitsPerPlane < 8 || h.Planes == 1 ? 8 : (h.Planes == 3 ? 24 : 32);
    Bitmap out(h.Width, h.Height, bpp);
    out.Colors() = palette;
    std::vector<std::uint8_t> line(lineBytes);
    PixelStream stream(data, h.Encoding == 1);
    const std::size_t bpl = static_cast<std::size_t>(h.BytesPerLine);
    for (int y = 0; y < h.Height; ++y) {
        // One read covers all planes of the row; plane c starts at c * bpl. Bytes between the
        // width and bpl are padding and are left behind.
        stream.Read(line.data(), line.size());
        std::uint8_t* row = out.Row(y);
        if (paletted256) {
            std::memcpy(row, line.data(), static_cast<std::size_t>(h.Width));
        } else if (h.BitsPerPlane == 8) {
            const std::size_t channels = static_cast<std::size_t>(h.Planes);
            for (std::size_t x = 0; x < static_cast<std::size_t>(h.Width); ++x) {
                for (std::size_t c = 0; c < channels; ++c) {
                    row[x * channels + c] = line[c * bpl + x];
                }
            }
        } else {
            for (int x = 0; x < h.Width; ++x) {
                // The first plane gives the lowest bits. Four 1-bit planes holding 1, 0, 1, 1 make
                // index 1 + 4 + 8 = 13.
                int index = 0;
                for (int p = 0; p < h.Planes; ++p) {
                    index |=
                        Sample(line.data() + static_cast<std::size_t>(p) * bpl, x, h.BitsPerPlane)
                        << (p * h.BitsPerPlane);
                }
                row[x] = static_cast<std::uint8_t>(index);
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodePcx(const Bitmap& bitmap) {
    if (bitmap.Empty()) {
        throw PelliscaError("Cannot write an empty image as PCX");
    }
    const int planes = bitmap.BitsPerPixel() == 8 ? 1 : 3;
    const int bpl = (bitmap.Width() + 1) & ~1; // even, as the format asks
    std::vector<std::uint8_t> out(HeaderSize, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    // The window's left and top stay zero, so its inclusive right and bottom are the size less
    // one.
    PutU16Le(out, 8, bitmap.Width() - 1);
    PutU16Le(out, 10, bitmap.Height() - 1);
    PutU16Le(out, 12, 72);
    PutU16Le(out, 14, 72);
    if (planes == 1) {
        // The first 16 colours go into the header too; the full table follows the pixels.
        for (std::size_t i = 0; i < 16; ++i) {
            const PaletteEntry& c = bitmap.Colors()[i];
            out[16 + i * 3] = c.R;
            out[17 + i * 3] = c.G;
            out[18 + i * 3] = c.B;
        }
    }
    out[65] = static_cast<std::uint8_t>(planes);
    PutU16Le(out, 66, bpl);
    PutU16Le(out, 68, 1);

    const std::size_t width = static_cast<std::size_t>(bitmap.Width());
    // The distance between pixels in the source row: for 32 bits it is 4 while only channels 0 to
    // 2 are copied, which is how alpha drops out.
    const std::size_t step = static_cast<std::size_t>(bitmap.BitsPerPixel() / 8);
    // With an odd width the last byte is padding. The copy below never touches it, so it stays
    // zero on every line.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(bpl), 0);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.Row(y);
        for (std::size_t c = 0; c < static_cast<std::size_t>(planes); ++c) {
            for (std::size_t x = 0; x < width; ++x) {
                line[x] = row[x * step + c];
            }
            EncodeLine(out, line.data(), line.size());
        }
    }
    if (planes == 1) {
        // Has to be the last thing written, since readers look for the marker 769 bytes before the
        // end.
        out.push_back(PaletteMarker);
        for (const PaletteEntry& c : bitmap.Colors()) {
            out.push_back(c.R);
            out.push_back(c.G);
            out.push_back(c.B);
        }
    }
    return out;
}

} // namespace pellisca
