/*
 * Defines libzip functions under their own C names, so callers use the normal header while the
 * library is opened at run time. The first call to a forwarder goes through Resolve, which has
 * Library open the shared object once and then looks the symbol up; the pointer stays in a static
 * local, so later calls go straight to the real function. A library or symbol that cannot be found
 * throws PelliscaError out of the call, instead of giving libzip's usual error return. Only
 * zip_source_make_command_bitmap is computed here, since a variable argument list cannot be
 * forwarded.
 */
#include "platform/Error.h"

#include <cstdarg>
#include <dlfcn.h>
#include <string>
#include <zip.h>

// libzip is loaded on first use rather than at start: it brings libcrypto,
// whose load-time binding alone costs more than the rest of a short command.
// Each function below forwards to the library's own of the same name.

namespace pellisca {

namespace {

void* Library() {
    // The static is set once, even with several threads arriving together. A failed load is
    // remembered as well: the null handle stays, and later calls throw without trying again. The
    // handle is not closed here, because the resolved pointers lead into the library.
    static void* handle = [] {
        // RTLD_NOW binds everything at once, so a missing dependency shows here as null and not in
        // the middle of a later call. RTLD_LOCAL keeps the library's names out of the global
        // scope, where they would meet the same names defined below.
        void* h = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
        if (h == nullptr) {
            h = dlopen("libzip.so", RTLD_NOW | RTLD_LOCAL);
        }
        return h;
    }();
    if (handle == nullptr) {
        throw PelliscaError("Cannot load the ZIP library (libzip.so.4)");
    }
    return handle;
}

template <class Function> Function* Resolve(const char* name) {
    // Searching this handle finds the library's function; a search of the global scope could find
    // the forwarder itself, which would then call itself without end.
    void* symbol = dlsym(Library(), name);
    if (symbol == nullptr) {
        throw PelliscaError(std::string("The ZIP library lacks ") + name);
    }
    // dlsym knows no types: the cast is right only as long as the header compiled against matches
    // the library loaded.
    return reinterpret_cast<Function*>(symbol);
}

} // namespace

} // namespace pellisca

// For zip_close this makes a pointer of the type the header declares and looks up the text
// "zip_close", so a signature is not spelled a second time. If Resolve throws, the static stays
// unset and the next call tries again.
#define PELLISCA_ZIP(name) static auto* const real = pellisca::Resolve<decltype(name)>(#name)

extern "C" {

// A failed close leaves the archive open, so the caller still has to discard it.
int zip_close(zip_t* a) {
    PELLISCA_ZIP(zip_close);
    return real(a);
}
void zip_discard(zip_t* a) {
    PELLISCA_ZIP(zip_discard);
    real(a);
}
void zip_error_fini(zip_error_t* a) {
    PELLISCA_ZIP(zip_error_fini);
    real(a);
}
void zip_error_init(zip_error_t* a) {
    PELLISCA_ZIP(zip_error_init);
    real(a);
}
void zip_error_init_with_code(zip_error_t* a, int b) {
    PELLISCA_ZIP(zip_error_init_with_code);
    real(a, b);
}
void zip_error_set(zip_error_t* a, int b, int c) {
    PELLISCA_ZIP(zip_error_set);
    real(a, b, c);
}
const char* zip_error_strerror(zip_error_t* a) {
    PELLISCA_ZIP(zip_error_strerror);
    return real(a);
}
zip_int64_t zip_error_to_data(const zip_error_t* a, void* b, zip_uint64_t c) {
    PELLISCA_ZIP(zip_error_to_data);
    return real(a, b, c);
}
int zip_fclose(zip_file_t* a) {
    PELLISCA_ZIP(zip_fclose);
    return real(a);
}
// The archive takes over the source only on success; after a negative result the caller must still
// free it.
zip_int64_t zip_file_add(zip_t* a, const char* b, zip_source_t* c, zip_flags_t d) {
    PELLISCA_ZIP(zip_file_add);
    return real(a, b, c, d);
}
const char* zip_file_strerror(zip_file_t* a) {
    PELLISCA_ZIP(zip_file_strerror);
    return real(a);
}
zip_file_t* zip_fopen(zip_t* a, const char* b, zip_flags_t c) {
    PELLISCA_ZIP(zip_fopen);
    return real(a, b, c);
}
zip_file_t* zip_fopen_index(zip_t* a, zip_uint64_t b, zip_flags_t c) {
    PELLISCA_ZIP(zip_fopen_index);
    return real(a, b, c);
}
zip_int64_t zip_fread(zip_file_t* a, void* b, zip_uint64_t c) {
    PELLISCA_ZIP(zip_fread);
    return real(a, b, c);
}
const char* zip_get_name(zip_t* a, zip_uint64_t b, zip_flags_t c) {
    PELLISCA_ZIP(zip_get_name);
    return real(a, b, c);
}
zip_int64_t zip_get_num_entries(zip_t* a, zip_flags_t b) {
    PELLISCA_ZIP(zip_get_num_entries);
    return real(a, b);
}
zip_int64_t zip_name_locate(zip_t* a, const char* b, zip_flags_t c) {
    PELLISCA_ZIP(zip_name_locate);
    return real(a, b, c);
}
zip_t* zip_open(const char* a, int b, int* c) {
    PELLISCA_ZIP(zip_open);
    return real(a, b, c);
}
zip_t* zip_open_from_source(zip_source_t* a, int b, zip_error_t* c) {
    PELLISCA_ZIP(zip_open_from_source);
    return real(a, b, c);
}
int zip_set_file_compression(zip_t* a, zip_uint64_t b, zip_int32_t c, zip_uint32_t d) {
    PELLISCA_ZIP(zip_set_file_compression);
    return real(a, b, c, d);
}
// With d at 0 the buffer stays the caller's and has to outlive the source; otherwise the library
// frees it.
zip_source_t* zip_source_buffer(zip_t* a, const void* b, zip_uint64_t c, int d) {
    PELLISCA_ZIP(zip_source_buffer);
    return real(a, b, c, d);
}
zip_source_t* zip_source_buffer_create(const void* a, zip_uint64_t b, int c, zip_error_t* d) {
    PELLISCA_ZIP(zip_source_buffer_create);
    return real(a, b, c, d);
}
int zip_source_close(zip_source_t* a) {
    PELLISCA_ZIP(zip_source_close);
    return real(a);
}
zip_error_t* zip_source_error(zip_source_t* a) {
    PELLISCA_ZIP(zip_source_error);
    return real(a);
}
void zip_source_free(zip_source_t* a) {
    PELLISCA_ZIP(zip_source_free);
    real(a);
}
// ZipServedEntry::Callback has the signature b asks for, with c as its userdata.
zip_source_t* zip_source_function(zip_t* a, zip_source_callback b, void* c) {
    PELLISCA_ZIP(zip_source_function);
    return real(a, b, c);
}
void zip_source_keep(zip_source_t* a) {
    PELLISCA_ZIP(zip_source_keep);
    real(a);
}
int zip_source_open(zip_source_t* a) {
    PELLISCA_ZIP(zip_source_open);
    return real(a);
}
zip_int64_t zip_source_read(zip_source_t* a, void* b, zip_uint64_t c) {
    PELLISCA_ZIP(zip_source_read);
    return real(a, b, c);
}
zip_int64_t zip_source_seek_compute_offset(zip_uint64_t a, zip_uint64_t b, void* c, zip_uint64_t d,
                                           zip_error_t* e) {
    PELLISCA_ZIP(zip_source_seek_compute_offset);
    return real(a, b, c, d, e);
}
int zip_source_stat(zip_source_t* a, zip_stat_t* b) {
    PELLISCA_ZIP(zip_source_stat);
    return real(a, b);
}
zip_source_t* zip_source_zip(zip_t* a, zip_t* b, zip_uint64_t c, zip_flags_t d, zip_uint64_t e,
                             zip_int64_t f) {
    PELLISCA_ZIP(zip_source_zip);
    return real(a, b, c, d, e, f);
}
int zip_stat(zip_t* a, const char* b, zip_flags_t c, zip_stat_t* d) {
    PELLISCA_ZIP(zip_stat);
    return real(a, b, c, d);
}
int zip_stat_index(zip_t* a, zip_uint64_t b, zip_flags_t c, zip_stat_t* d) {
    PELLISCA_ZIP(zip_stat_index);
    return real(a, b, c, d);
}
void zip_stat_init(zip_stat_t* a) {
    PELLISCA_ZIP(zip_stat_init);
    real(a);
}
const char* zip_strerror(zip_t* a) {
    PELLISCA_ZIP(zip_strerror);
    return real(a);
}

// The commands' bit mask, as the library computes it: one bit a command, the
// list ending at a negative value.
zip_int64_t zip_source_make_command_bitmap(zip_source_cmd_t first, ...) {
    // Commands 0 and 1 give 1 | 2 = 3. The first command is a named parameter and is therefore
    // taken before the loop.
    zip_int64_t bits = ZIP_SOURCE_MAKE_COMMAND_BITMASK(first);
    va_list rest;
    // The header fixes an enumeration as the last named parameter; the
    // enumeration is int-sized, so its promotion changes nothing.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
    va_start(rest, first);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    // The sign is tested before the shift, so the end marker adds no bit. A list without one would
    // read past the arguments.
    for (int cmd = va_arg(rest, int); cmd >= 0; cmd = va_arg(rest, int)) {
        bits |= ZIP_SOURCE_MAKE_COMMAND_BITMASK(cmd);
    }
    va_end(rest);
    return bits;
}

} // extern "C"
