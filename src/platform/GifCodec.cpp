/*
 * Decodes a GIF held in memory into a Bitmap through giflib. giflib pulls its bytes from an Input
 * by way of OnRead, and DecodeGif steps through the records, keeping the latest transparent index,
 * until the first image descriptor turns up. ReadImage then fills a screen-sized index buffer and
 * a coverage map, and these two decide between an 8-bit and a 32-bit result. Every giflib error
 * goes through Failed, which turns it into a PelliscaError. The calls must follow the order of the
 * file, since giflib reads it as a stream.
 */
#include "platform/GifCodec.h"

#include "platform/Error.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <string>
#include <vector>

namespace pellisca {

namespace {

// Read position over the caller's bytes, which are not copied. Pos never passes Size, so Size -
// Pos cannot wrap.
struct Input {
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Pos = 0;
    bool Short = false; // a read ran past the end
};

// Copies what is left when giflib asks for more, and records the shortfall. With Size 10, Pos 8
// and length 5 it copies 2 bytes, sets Short and returns 2. A negative length counts as 0.
int OnRead(GifFileType* gif, GifByteType* out, int length) {
    auto* input = static_cast<Input*>(gif->UserData);
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(length, 0)), input->Size - input->Pos);
    std::memcpy(out, input->Data + input->Pos, n);
    input->Pos += n;
    input->Short = input->Short || n < static_cast<std::size_t>(std::max(length, 0));
    return static_cast<int>(n);
}

[[noreturn]] void Invalid(const std::string& what) {
    throw PelliscaError("Invalid GIF file: " + what);
}

// giflib names a cut-off file by what it was reading; say that it is cut off.
[[noreturn]] void Failed(GifFileType* gif, int code) {
    // Short is tested before the code, because giflib may report a cut-off read as some other
    // error. Without a handle there is no UserData to ask, so DecodeGif passes a read error code
    // instead.
    if (gif != nullptr && static_cast<const Input*>(gif->UserData)->Short) {
        Invalid("file is truncated");
    }
    if (code == D_GIF_ERR_READ_FAILED || code == D_GIF_ERR_EOF_TOO_SOON) {
        Invalid("file is truncated");
    }
    const char* text = GifErrorString(code);
    Invalid(text != nullptr ? text : "error " + std::to_string(code));
}

// Closes the handle on every way out of DecodeGif, including the throws from Failed and Invalid.
struct File {
    GifFileType* Gif = nullptr;
    ~File() {
        if (Gif != nullptr) {
            DGifCloseFile(Gif, nullptr);
        }
    }
};

// The transparent index of a graphic control extension, or `current`.
int ReadExtension(GifFileType* gif, int current) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        Failed(gif, gif->Error);
    }
    // giflib puts the block's length in block[0] and its data after it. A control block without
    // the transparency flag gives -1, so it also clears an index set by an earlier one.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
            current = control.TransparentColor;
        }
    }
    // The remaining sub-blocks must be read up to the null block, or the next record type would be
    // taken from the middle of this extension.
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
            Failed(gif, gif->Error);
        }
    }
    return current;
}

// The image's rows into `indices` (screen-sized), clipped to the screen;
// `covered` marks what the image drew.
void ReadImage(GifFileType* gif, int width, int height, std::vector<std::uint8_t>& indices,
               std::vector<bool>& covered) {
    const GifImageDesc& d = gif->Image;
    std::vector<GifPixelType> line(static_cast<std::size_t>(d.Width));
    // Interlaced rows come in four passes. For a height of 10 the order is 0, 8, then 4, then 2,
    // 6, then 1, 3, 5, 7, 9.
    static constexpr int Start[] = {0, 4, 2, 1};
    static constexpr int Step[] = {8, 8, 4, 2};
    const int passes = d.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int step = d.Interlace ? Step[pass] : 1;
        for (int row = d.Interlace ? Start[pass] : 0; row < d.Height; row += step) {
            // Rows below the screen are still decoded before being dropped: the pixels are one
            // compressed stream, and an interlaced image can have visible rows after them.
            if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
                Failed(gif, gif->Error);
            }
            const long long y = static_cast<long long>(d.Top) + row;
            if (y >= height) {
                continue;
            }
            for (int x = 0; x < d.Width && d.Left + x < width; ++x) {
                const std::size_t at =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(d.Left + x);
                indices[at] = line[static_cast<std::size_t>(x)];
                covered[at] = true;
            }
        }
    }
}

} // namespace

Bitmap DecodeGif(std::span<const std::uint8_t> bytes) {
    // Declared before File, so it outlives the handle whose UserData points to it.
    Input input{bytes.data(), bytes.size(), 0};
    File file;
    int error = 0;
    file.Gif = DGifOpen(&input, OnRead, &error);
    if (file.Gif == nullptr) {
        Failed(nullptr, input.Short ? D_GIF_ERR_READ_FAILED : error);
    }
    GifFileType* gif = file.Gif;
    int transparent = -1;
    // Stops at the first image, so only extensions in front of it can set the transparent index.
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            Failed(gif, gif->Error);
        }
        if (record == EXTENSION_RECORD_TYPE) {
            transparent = ReadExtension(gif, transparent);
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            break;
        } else if (record == TERMINATE_RECORD_TYPE) {
            Invalid("the file holds no image");
        }
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        Failed(gif, gif->Error);
    }
    // Refers to giflib's own record, so it is valid only while the handle is open.
    const GifImageDesc& d = gif->Image;
    Bitmap::CheckSize(d.Width, d.Height, "Invalid GIF file: image");
    // An LZW code of 12 bits gives at most 4096 pixels, and the codes that
    // fill the table once give at most 4096 * 4097 / 2: more pixels than
    // that cannot come out of the bytes there are.
    const unsigned long long most = 4096ull * bytes.size() + 4096ull * 4097 / 2;
    // For a file of 100 bytes the limit is 409600 + 8390656 = 8800256 pixels, so 3000x3000 is
    // refused here before any buffer is made for it.
    if (static_cast<unsigned long long>(d.Width) * static_cast<unsigned long long>(d.Height) >
        most) {
        Invalid("image size " + std::to_string(d.Width) + "x" + std::to_string(d.Height) +
                " cannot fit in " + std::to_string(bytes.size()) + " bytes");
    }
    // A screen of no size is taken as the image's extent.
    long long width = gif->SWidth;
    long long height = gif->SHeight;
    if (width <= 0 || height <= 0) {
        width = static_cast<long long>(d.Left) + d.Width;
        height = static_cast<long long>(d.Top) + d.Height;
    }
    Bitmap::CheckSize(width, height, "Invalid GIF file");
    const auto w = static_cast<int>(width);
    const auto h = static_cast<int>(height);

    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const bool hasTransparent = transparent >= 0 && transparent < 256;
    // Starting from the transparent index settles the uncovered pixels in advance: ReadImage
    // overwrites only what the image draws.
    std::vector<std::uint8_t> indices(count, hasTransparent ? static_cast<std::uint8_t>(transparent)
                                                            : std::uint8_t{0});
    std::vector<bool> covered(count, false);
    ReadImage(gif, w, h, indices, covered);

    // Entries past the end of the file's table stay zero, so an index beyond it gives black.
    Palette colours{};
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    if (map != nullptr) {
        for (int i = 0; i < map->ColorCount && i < 256; ++i) {
            const GifColorType& c = map->Colors[i];
            colours[static_cast<std::size_t>(i)] = {c.Red, c.Green, c.Blue, 0};
        }
    }
    const bool whole = std::find(covered.begin(), covered.end(), false) == covered.end();
    // An index buffer will do when no pixel is left open or when the open ones already hold the
    // transparent index. Otherwise no index could stand for "nothing here", and alpha is needed.
    if (whole || hasTransparent) {
        Bitmap out(w, h, 8);
        out.Colors() = colours;
        // The buffer has exactly w * h bytes, so this relies on 8-bit rows having no padding.
        out.Pixels() = std::move(indices);
        return out;
    }
    Bitmap out(w, h, 32);
    std::uint8_t* p = out.Pixels().data();
    // The pointer moves on for uncovered pixels too. Those are left as the new bitmap has them.
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (covered[i]) {
            const PaletteEntry& c = colours[indices[i]];
            p[0] = c.R;
            p[1] = c.G;
            p[2] = c.B;
            p[3] = 255;
        }
    }
    return out;
}

} // namespace pellisca
