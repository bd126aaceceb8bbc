/*
 * Serves bytes already in memory to libzip, command by command. Callback deals with the free
 * command itself and passes the others to Handle, where open, read, seek and tell share position_,
 * an offset into the vector that Served picks. A failing command records its reason in error_ and
 * returns -1, and the error command hands that reason over. The data and the compressed result are
 * held by reference, so both must outlive this object.
 */
#include "platform/ZipServedEntry.h"

#include <algorithm>
#include <cstring>

namespace pellisca {

namespace {

// Bits 1 and 2 of the general purpose flags name deflate's effort:
// maximum (levels 8 and 9), normal, fast (levels 1 and 2).
constexpr zip_uint16_t DeflateEffortMask = 0x0006;

// Level 9 gives 0x0002, level 6 gives 0 and level 2 gives 0x0004. Level 0 would count as fast, but
// Handle asks only for deflated entries.
zip_uint16_t DeflateEffortFlags(int level) {
    if (level >= 8) {
        return 0x0002;
    }
    if (level <= 2) {
        return 0x0004;
    }
    return 0;
}

} // namespace

// The level is clamped as ZipCompress does it, so the flags describe the effort really used.
ZipServedEntry::ZipServedEntry(const std::vector<std::uint8_t>& data,
                               const ZipCompressed& compressed, int level, std::time_t modified)
    : data_(data), compressed_(compressed), level_(ZipLevel(level)), modified_(modified) {
    zip_error_init(&error_);
}

ZipServedEntry::~ZipServedEntry() {
    zip_error_fini(&error_);
}

const std::vector<std::uint8_t>& ZipServedEntry::Served() const {
    return compressed_.Deflated ? compressed_.Bytes : data_;
}

zip_int64_t ZipServedEntry::Callback(void* userdata, void* data, zip_uint64_t length,
                                     zip_source_cmd_t command) {
    auto* self = static_cast<ZipServedEntry*>(userdata);
    // Handled before Handle is entered, since the object is gone afterwards and no member may be
    // touched.
    if (command == ZIP_SOURCE_FREE) {
        delete self;
        return 0;
    }
    return self->Handle(data, length, command);
}

zip_int64_t ZipServedEntry::Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    const std::vector<std::uint8_t>& served = Served();
    switch (command) {
    case ZIP_SOURCE_OPEN:
        position_ = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // position_ stays within the served bytes, so the subtraction cannot wrap. With 10 bytes,
        // position 8 and length 4 this reads 2, and the next read returns 0 as the end.
        const zip_uint64_t n = std::min<zip_uint64_t>(length, served.size() - position_);
        if (n > 0) {
            std::memcpy(data, served.data() + position_, static_cast<std::size_t>(n));
        }
        position_ += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        // Yields null and fills error_ when the caller's buffer is too small for the structure.
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (st == nullptr) {
            return -1;
        }
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                    ZIP_STAT_MTIME | ZIP_STAT_ENCRYPTION_METHOD;
        st->size = data_.size();
        st->comp_size = served.size();
        st->comp_method = compressed_.Deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
        st->crc = compressed_.Crc;
        st->mtime = modified_;
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &error_);
        if (attributes == nullptr) {
            return -1;
        }
        // The effort bits have a meaning for deflate only; the mask limits the change to those
        // two.
        if (compressed_.Deflated) {
            attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
            attributes->general_purpose_bit_flags = DeflateEffortFlags(level_);
            attributes->general_purpose_bit_mask = DeflateEffortMask;
        }
        return 0;
    }
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t to =
            zip_source_seek_compute_offset(position_, served.size(), data, length, &error_);
        // A refused seek leaves position_ where it was.
        if (to < 0) {
            return -1;
        }
        position_ = static_cast<zip_uint64_t>(to);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(position_);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, length);
    case ZIP_SOURCE_SUPPORTS:
        // This list has to match the cases of the switch, as libzip goes by it when deciding what
        // it may ask for.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default:
        zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace pellisca
