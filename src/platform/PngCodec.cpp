/*
 * Decodes and encodes PNG images in memory through libpng. The public functions create the handles
 * and hand libpng callbacks that work on a plain state struct, then call the Run* steps, which
 * report failure as false. Only then is the saved message turned into an exception, so none is
 * thrown through libpng's C frames. Decoding has two steps: the header is read first, so that size
 * and output format can be settled and the bitmap allocated before the pixels are read straight
 * into its rows.
 */
#include "platform/PngCodec.h"

#include "platform/Error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <string>

// libpng leaves a failing call by longjmp. The functions that call into it
// (the Run* steps and the callbacks) keep nothing with a destructor on their
// frames, and the handles, the bitmap and the row tables live in the callers
// above them, so no destructor is skipped.

namespace pellisca {

namespace {

constexpr std::size_t MessageSize = 160;
// The largest ancillary chunk (text, colour profile) libpng may hold.
constexpr png_alloc_size_t ChunkLimit = 8u * 1024 * 1024;
// Deflate packs at most about 1032 bytes into one: a file smaller than its
// rows over that cannot hold them, so nothing is allocated for it.
constexpr unsigned long long DeflateRatio = 1040;

// Serves as both the error pointer and the read pointer of libpng. It borrows the caller's bytes,
// and Pos never passes Size.
struct ReadState {
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Pos = 0;
    char Message[MessageSize] = {};
    char Warning[MessageSize] = {}; // the first one
};

// Data comes from realloc and is freed by WriteHandles. The first Size bytes are output, the rest
// up to Capacity is spare.
struct WriteState {
    unsigned char* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Capacity = 0;
    char Message[MessageSize] = {};
};

// libpng requires that an error handler does not return. The text is copied into a fixed buffer,
// cut if too long, because the message may not outlive the jump. The jump lands in the Run*
// function that last called setjmp.
template <class State> void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<State*>(png_get_error_ptr(png));
    std::snprintf(state->Message, MessageSize, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnReadWarning(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    // Later warnings are dropped, so the first cause is not overwritten.
    if (state->Warning[0] == 0) {
        std::snprintf(state->Warning, MessageSize, "%s", message);
    }
}

void OnRead(png_structp png, png_bytep out, std::size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // Compared by subtraction, which cannot wrap while Pos is at most Size; adding a large length
    // to Pos could.
    if (state->Size - state->Pos < length) {
        png_error(png, "file is truncated");
    }
    std::memcpy(out, state->Data + state->Pos, length);
    state->Pos += length;
}

void OnWrite(png_structp png, png_bytep data, std::size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    if (state->Capacity - state->Size < length) {
        std::size_t capacity = state->Capacity == 0 ? 65536 : state->Capacity;
        // Doubling keeps the number of reallocations small: with 65000 of 65536 bytes used, 1000
        // more bytes raise the capacity to 131072.
        while (capacity - state->Size < length) {
            capacity *= 2;
        }
        void* grown = std::realloc(state->Data, capacity);
        // On failure realloc leaves the old block alone and Data still points to it, so
        // WriteHandles can free it after the jump.
        if (grown == nullptr) {
            png_error(png, "not enough memory");
        }
        state->Data = static_cast<unsigned char*>(grown);
        state->Capacity = capacity;
    }
    std::memcpy(state->Data + state->Size, data, length);
    state->Size += length;
}

// The output is a memory buffer, so there is nothing to flush. Passing a function keeps libpng
// from using its own, which expects a stdio file.
void OnFlush(png_structp) {}

// What the pixels become.
enum class Output { Indexed, GreyIndexed, Rgb, Rgba };

// Holds the colours by value, since the table png_get_PLTE points to belongs to libpng.
struct Header {
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    int BitDepth = 0;
    int ColourType = 0;
    bool Transparent = false;
    png_color Colours[256] = {};
    int ColourCount = 0;
};

bool RunReadHeader(png_structp png, png_infop info, Header* header) {
    // Each Run* function sets its own jump target, because a jump into a function that has already
    // returned is undefined. The second return, after an error, takes this branch.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &header->Width, &header->Height, &header->BitDepth, &header->ColourType,
                 &interlace, nullptr, nullptr);
    header->Transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0 && colours != nullptr) {
        header->ColourCount = count < 256 ? count : 256;
        std::memcpy(header->Colours, colours,
                    static_cast<std::size_t>(header->ColourCount) * sizeof(png_color));
    }
    return true;
}

// The order of the tests matters. A palette image stays indexed even when it has transparency,
// which is then not carried over. Grey below 8 bits becomes a palette of greys, but with a
// transparent colour it needs an alpha channel and becomes Rgba. Grey of 8 or 16 bits becomes Rgb.
Output OutputOf(const Header& h) {
    if (h.ColourType == PNG_COLOR_TYPE_PALETTE) {
        return Output::Indexed;
    }
    if (h.ColourType == PNG_COLOR_TYPE_GRAY && h.BitDepth < 8 && !h.Transparent) {
        return Output::GreyIndexed;
    }
    if ((h.ColourType & PNG_COLOR_MASK_ALPHA) != 0 || h.Transparent) {
        return Output::Rgba;
    }
    return Output::Rgb;
}

bool RunReadPixels(png_structp png, png_infop info, Output output, png_bytepp rows,
                   std::size_t rowBytes) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    if (output == Output::Indexed || output == Output::GreyIndexed) {
        // Spreads indices of 1, 2 or 4 bits to one byte each without changing their values.
        png_set_packing(png);
    } else {
        png_set_expand(png); // low-depth grey to 8 bits, transparent colour to alpha
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
    }
    png_set_interlace_handling(png);
    // Fixes the row layout, so all transformations have to be set before it.
    png_read_update_info(png, info);
    // libpng writes this many bytes to each row pointer, so a layout other than the bitmap's is
    // stopped before any pixel is stored.
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "unexpected row layout");
    }
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut off after its last pixel is refused as well.
    png_read_end(png, nullptr);
    return true;
}

// Frees whatever was created on every way out, including an exception. Info may still be null when
// the start failed halfway.
struct ReadHandles {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    ~ReadHandles() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

// The buffer lives beside the handles and is freed after them, so libpng never holds a state that
// is gone.
struct WriteHandles {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    WriteState State;
    ~WriteHandles() {
        png_destroy_write_struct(&Png, &Info);
        std::free(State.Data);
    }
};

[[noreturn]] void Invalid(const std::string& what) {
    throw PelliscaError("Invalid PNG file: " + what);
}

bool RunWrite(png_structp png, png_infop info, const Bitmap* bitmap, const png_color* colours,
              png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    int type = PNG_COLOR_TYPE_RGB;
    if (bitmap->BitsPerPixel() == 8) {
        type = PNG_COLOR_TYPE_PALETTE;
    } else if (bitmap->BitsPerPixel() == 32) {
        type = PNG_COLOR_TYPE_RGB_ALPHA;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap->Width()),
                 static_cast<png_uint_32>(bitmap->Height()), 8, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A palette image must have its colours set before png_write_info, which writes the chunks
    // that precede the pixels.
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, colours, 256);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

std::string ReadFailure(const ReadState& state) {
    std::string text = state.Message;
    // libpng gives the reason for a refused header as a warning before it.
    if (text == "Invalid IHDR data" && state.Warning[0] != 0) {
        text += std::string(" (") + state.Warning + ")";
    }
    return text;
}

} // namespace

Bitmap DecodePng(std::span<const std::uint8_t> bytes) {
    // Declared before the handles, so it is destroyed after them; libpng keeps its address.
    ReadState state;
    state.Data = bytes.data();
    state.Size = bytes.size();
    ReadHandles handles;
    handles.Png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError<ReadState>, OnReadWarning);
    if (handles.Png == nullptr) {
        throw PelliscaError("Cannot start the PNG reader");
    }
    handles.Info = png_create_info_struct(handles.Png);
    if (handles.Info == nullptr) {
        throw PelliscaError("Cannot start the PNG reader");
    }
    // Our own size check speaks for the image size; libpng bounds the rest.
    png_set_user_limits(handles.Png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(handles.Png, ChunkLimit);
    png_set_read_fn(handles.Png, &state, OnRead);

    Header header;
    if (!RunReadHeader(handles.Png, handles.Info, &header)) {
        Invalid(ReadFailure(state));
    }
    Bitmap::CheckSize(header.Width, header.Height, "Invalid PNG file");
    // Counts the samples stored in the file, not those of the bitmap: palette and plain grey have
    // one.
    const int channels = header.ColourType == PNG_COLOR_TYPE_RGB
                             ? 3
                             : (header.ColourType == PNG_COLOR_TYPE_RGB_ALPHA
                                    ? 4
                                    : (header.ColourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1));
    const unsigned long long rowBits = static_cast<unsigned long long>(header.Width) *
                                       static_cast<unsigned long long>(channels * header.BitDepth);
    // Each row is rounded up to bytes and has one filter byte in front. At 1000x1000 in 8-bit RGB
    // that is 3001 * 1000 bytes, so a file under 2885 bytes is refused below.
    const unsigned long long raw = ((rowBits + 7) / 8 + 1) * header.Height;
    if (raw > DeflateRatio * bytes.size() + 1024) {
        Invalid(("size " + std::to_string(header.Width) + "x" + std::to_string(header.Height) +
                 " cannot fit in " + std::to_string(bytes.size()) + " bytes"));
    }
    const Output output = OutputOf(header);
    const int bits = output == Output::Rgb ? 24 : (output == Output::Rgba ? 32 : 8);
    Bitmap out(static_cast<int>(header.Width), static_cast<int>(header.Height), bits);
    if (output == Output::Indexed) {
        for (int i = 0; i < header.ColourCount; ++i) {
            const png_color& c = header.Colours[i];
            out.Colors()[static_cast<std::size_t>(i)] = {c.red, c.green, c.blue, 0};
        }
    } else if (output == Output::GreyIndexed) {
        // Spreads the grey levels over 0 to 255: at 2 bits, top is 3 and the entries are 0, 85,
        // 170 and 255. The pixels can then stay as unscaled indices.
        const int top = (1 << header.BitDepth) - 1;
        for (int i = 0; i <= top; ++i) {
            const auto v = static_cast<std::uint8_t>(i * 255 / top);
            out.Colors()[static_cast<std::size_t>(i)] = {v, v, v, 0};
        }
    }
    // The rows point into the bitmap itself, so decoding needs no second copy. If it fails, the
    // half-filled bitmap is discarded by the exception.
    std::vector<png_bytep> rows(static_cast<std::size_t>(out.Height()));
    for (int y = 0; y < out.Height(); ++y) {
        rows[static_cast<std::size_t>(y)] = out.Row(y);
    }
    if (!RunReadPixels(handles.Png, handles.Info, output, rows.data(),
                       static_cast<std::size_t>(out.Stride()))) {
        Invalid(ReadFailure(state));
    }
    return out;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
    if (bitmap.Empty()) {
        throw PelliscaError("Cannot encode an image without pixels");
    }
    WriteHandles handles;
    handles.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &handles.State,
                                          OnError<WriteState>, OnWarning);
    if (handles.Png == nullptr) {
        throw PelliscaError("Cannot start the PNG writer");
    }
    handles.Info = png_create_info_struct(handles.Png);
    if (handles.Info == nullptr) {
        throw PelliscaError("Cannot start the PNG writer");
    }
    png_set_write_fn(handles.Png, &handles.State, OnWrite, OnFlush);
    png_color colours[256];
    // Filled for every depth, but RunWrite uses it for 8-bit bitmaps only.
    for (std::size_t i = 0; i < 256; ++i) {
        const PaletteEntry& e = bitmap.Colors()[i];
        colours[i] = {e.R, e.G, e.B};
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        // libpng takes the rows as writable but only reads them.
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(bitmap.Row(y));
    }
    if (!RunWrite(handles.Png, handles.Info, &bitmap, colours, rows.data())) {
        throw PelliscaError(std::string("Cannot encode the image as png: ") +
                            handles.State.Message);
    }
    // Copies the output, because the handles free their buffer when this function returns.
    return {handles.State.Data, handles.State.Data + handles.State.Size};
}

} // namespace pellisca
