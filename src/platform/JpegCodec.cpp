/*
 * Decodes JPEG bytes to a 24-bit Bitmap and encodes a Bitmap as JPEG, both through libjpeg and
 * both in memory. Decoding has two steps: RunReadHeader gives the size, DecodeJpeg makes the
 * buffers, and RunReadPixels fills them. Encoding is a single RunWrite into a Destination that
 * grows as needed. A failure inside a Run* step jumps back to that step's setjmp and makes it
 * return false, and the caller then throws with the message left in ErrorState.
 */
#include "platform/JpegCodec.h"

#include "platform/Error.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <string>

// libjpeg reports a failure through error_exit, which must not return; ours
// leaves by longjmp. The functions that call into libjpeg (the Run* steps and
// the callbacks) keep nothing with a destructor on their frames; the bitmap
// and row buffers live in the callers above them.

namespace pellisca {

namespace {

// Manager must stay the first member: Leave gets from libjpeg's error pointer to the whole struct
// by a cast.
struct ErrorState {
    jpeg_error_mgr Manager{};
    std::jmp_buf Jump{};
    char Message[JMSG_LENGTH_MAX] = {};
};

// Copies the message into ErrorState before jumping, because the caller's text may lie on a frame
// that the jump discards. Jump must have been set by a Run* step that is still running.
[[noreturn]] void Leave(j_common_ptr info, const char* message) {
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    std::snprintf(state->Message, sizeof state->Message, "%s", message);
    std::longjmp(state->Jump, 1);
}

void OnErrorExit(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    Leave(info, text);
}

// Keeps libjpeg's warnings off stderr, where its standard handler prints them.
void OnOutputMessage(j_common_ptr) {}

void InitErrors(ErrorState& state) {
    // Fills in every handler with the standard one, so our own must be set after it.
    jpeg_std_error(&state.Manager);
    state.Manager.error_exit = OnErrorExit;
    state.Manager.output_message = OnOutputMessage;
}

// The whole file is in memory: asking for more means it was cut short.
void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info) {
    Leave(reinterpret_cast<j_common_ptr>(info), "file is truncated");
}

// With 100 bytes left, a skip of 40 leaves 60, while a skip of 101 ends the decoding as truncated.
void SkipInput(j_decompress_ptr info, long count) {
    jpeg_source_mgr* source = info->src;
    if (count <= 0) {
        return;
    }
    if (static_cast<unsigned long>(count) > source->bytes_in_buffer) {
        FillInput(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

void TermSource(j_decompress_ptr) {}

struct Header {
    JDIMENSION Width = 0;
    JDIMENSION Height = 0;
    bool Cmyk = false;
};

bool RunReadHeader(jpeg_decompress_struct* info, ErrorState* errors, jpeg_source_mgr* source,
                   Header* header) {
    if (setjmp(errors->Jump)) {
        return false;
    }
    // Creating the object clears the struct except for its error manager, so err is set before
    // this call and src after it.
    jpeg_create_decompress(info);
    info->src = source;
    jpeg_read_header(info, TRUE);
    header->Width = info->image_width;
    header->Height = info->image_height;
    // libjpeg can turn YCCK into CMYK but neither of them into RGB, so both take the CMYK path.
    header->Cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    return true;
}

// Adobe stores CMYK inverted: each byte is 255 minus the ink.
void CmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned k = cmyk[3];
        // The inverted values act as light, so colour and black are multiplied: 200 with a k of
        // 128 gives 25600 / 255 = 100. A k of 0 gives black.
        rgb[0] = static_cast<std::uint8_t>(cmyk[0] * k / 255);
        rgb[1] = static_cast<std::uint8_t>(cmyk[1] * k / 255);
        rgb[2] = static_cast<std::uint8_t>(cmyk[2] * k / 255);
    }
}

bool RunReadPixels(jpeg_decompress_struct* info, ErrorState* errors, std::uint8_t* pixels,
                   std::size_t stride, std::uint8_t* cmykRow) {
    // A new jump target is needed, since the one set in RunReadHeader died when that function
    // returned.
    if (setjmp(errors->Jump)) {
        return false;
    }
    // Output settings count only between reading the header and starting the decompression. A null
    // cmykRow selects RGB written directly into the bitmap.
    info->out_color_space = cmykRow != nullptr ? JCS_CMYK : JCS_RGB;
    info->scale_num = 1;
    info->scale_denom = 1;
    jpeg_start_decompress(info);
    const int components = cmykRow != nullptr ? 4 : 3;
    // The buffers were sized from the header, so any other layout would write outside them.
    if (info->output_width != info->image_width || info->output_height != info->image_height ||
        info->output_components != components) {
        Leave(reinterpret_cast<j_common_ptr>(info), "unexpected output layout");
    }
    // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out before
    // the call.
    while (info->output_scanline < info->output_height) {
        std::uint8_t* row = pixels + info->output_scanline * stride;
        JSAMPROW target = cmykRow != nullptr ? cmykRow : row;
        if (jpeg_read_scanlines(info, &target, 1) != 1) {
            Leave(reinterpret_cast<j_common_ptr>(info), "file is truncated");
        }
        if (cmykRow != nullptr) {
            CmykToRgb(cmykRow, row, info->output_width);
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

// Also works when creation failed early: the struct starts zeroed, and libjpeg skips the cleanup
// when there is no memory manager.
struct Decompressor {
    jpeg_decompress_struct Info{};
    ~Decompressor() { jpeg_destroy_decompress(&Info); }
};

// The encoder's output: a buffer grown with realloc, freed by its owner.
struct Destination {
    jpeg_destination_mgr Manager{};
    unsigned char* Data = nullptr;
    std::size_t Capacity = 0;
    std::size_t Size = 0;
};

void InitDestination(j_compress_ptr info) {
    auto* d = reinterpret_cast<Destination*>(info->dest);
    d->Capacity = 65536;
    d->Data = static_cast<unsigned char*>(std::malloc(d->Capacity));
    if (d->Data == nullptr) {
        Leave(reinterpret_cast<j_common_ptr>(info), "not enough memory");
    }
    d->Manager.next_output_byte = d->Data;
    d->Manager.free_in_buffer = d->Capacity;
}

// Called when the buffer is full, so all of Capacity counts as written. The first call grows 65536
// bytes to 131072 and lets libjpeg go on at offset 65536 with 65536 free.
boolean EmptyOutput(j_compress_ptr info) {
    auto* d = reinterpret_cast<Destination*>(info->dest);
    void* grown = std::realloc(d->Data, d->Capacity * 2);
    // A failed realloc leaves the old block in Data, and Compressor still frees it.
    if (grown == nullptr) {
        Leave(reinterpret_cast<j_common_ptr>(info), "not enough memory");
    }
    d->Data = static_cast<unsigned char*>(grown);
    d->Manager.next_output_byte = d->Data + d->Capacity;
    d->Manager.free_in_buffer = d->Capacity;
    d->Capacity *= 2;
    return TRUE;
}

void TermDestination(j_compress_ptr info) {
    auto* d = reinterpret_cast<Destination*>(info->dest);
    // For 100000 bytes of output in a buffer of 131072, 31072 are free and Size becomes 100000.
    d->Size = d->Capacity - d->Manager.free_in_buffer;
}

// Owns the output buffer as well, so it is released when RunWrite fails halfway. free accepts the
// null pointer of a run that never allocated.
struct Compressor {
    jpeg_compress_struct Info{};
    Destination Output;
    ~Compressor() {
        jpeg_destroy_compress(&Info);
        std::free(Output.Data);
    }
};

bool RunWrite(jpeg_compress_struct* info, ErrorState* errors, Destination* destination,
              const Bitmap* rgb) {
    if (setjmp(errors->Jump)) {
        return false;
    }
    jpeg_create_compress(info);
    info->dest = &destination->Manager;
    info->image_width = static_cast<JDIMENSION>(rgb->Width());
    info->image_height = static_cast<JDIMENSION>(rgb->Height());
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set before this call, and the quality after
    // it because the defaults would reset it.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, 95, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        // libjpeg takes the rows as writable but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(rgb->Row(static_cast<int>(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

} // namespace

Bitmap DecodeJpeg(std::span<const std::uint8_t> bytes) {
    // The error state and the source are declared before the Decompressor, so they still exist
    // when its destructor calls libjpeg.
    ErrorState errors;
    InitErrors(errors);
    jpeg_source_mgr source{};
    source.next_input_byte = bytes.data();
    source.bytes_in_buffer = bytes.size();
    source.init_source = InitSource;
    source.fill_input_buffer = FillInput;
    source.skip_input_data = SkipInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = TermSource;

    Decompressor decompressor;
    decompressor.Info.err = &errors.Manager;
    Header header;
    if (!RunReadHeader(&decompressor.Info, &errors, &source, &header)) {
        throw PelliscaError(std::string("Invalid JPEG file: ") + errors.Message);
    }
    Bitmap::CheckSize(header.Width, header.Height, "Invalid JPEG file");
    Bitmap out(static_cast<int>(header.Width), static_cast<int>(header.Height), 24);
    // One row of four bytes per pixel, made here so that a jump out of RunReadPixels does not skip
    // its destructor.
    std::vector<std::uint8_t> cmykRow(header.Cmyk ? static_cast<std::size_t>(header.Width) * 4 : 0);
    if (!RunReadPixels(&decompressor.Info, &errors, out.Pixels().data(),
                       static_cast<std::size_t>(out.Stride()),
                       header.Cmyk ? cmykRow.data() : nullptr)) {
        throw PelliscaError(std::string("Invalid JPEG file: ") + errors.Message);
    }
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap) {
    if (bitmap.Empty()) {
        throw PelliscaError("Cannot encode an image without pixels");
    }
    // RunWrite hands rows to libjpeg as three bytes per pixel, so other depths are converted
    // first.
    const Bitmap rgb = bitmap.BitsPerPixel() == 24 ? bitmap : bitmap.To24Bit();
    ErrorState errors;
    InitErrors(errors);
    Compressor compressor;
    compressor.Info.err = &errors.Manager;
    compressor.Output.Manager.init_destination = InitDestination;
    compressor.Output.Manager.empty_output_buffer = EmptyOutput;
    compressor.Output.Manager.term_destination = TermDestination;
    if (!RunWrite(&compressor.Info, &errors, &compressor.Output, &rgb)) {
        throw PelliscaError(std::string("Cannot encode the image as jpeg: ") + errors.Message);
    }
    // The bytes are copied into the result before the Compressor frees its buffer.
    return {compressor.Output.Data, compressor.Output.Data + compressor.Output.Size};
}

} // namespace pellisca
