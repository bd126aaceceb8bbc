#pragma once

#include "platform/ZipDeflate.h"

#include <cstdint>
#include <ctime>
#include <vector>
#include <zip.h>

namespace pellisca {

// A libzip source serving an entry compressed beforehand: its stat states
// the deflate method, both sizes and the crc, so libzip copies the bytes
// into the archive as they are. Stored entries serve the data itself.
// Created with new; libzip deletes it through ZIP_SOURCE_FREE.
class ZipServedEntry {
public:
    ZipServedEntry(const std::vector<std::uint8_t>& data, const ZipCompressed& compressed,
                   int level, std::time_t modified);
    ~ZipServedEntry();
    ZipServedEntry(const ZipServedEntry&) = delete;
    ZipServedEntry& operator=(const ZipServedEntry&) = delete;

    // The zip_source_callback; userdata is the ZipServedEntry.
    static zip_int64_t Callback(void* userdata, void* data, zip_uint64_t length,
                                zip_source_cmd_t command);

private:
    const std::vector<std::uint8_t>& data_;
    const ZipCompressed& compressed_;
    int level_;
    std::time_t modified_;
    zip_uint64_t position_ = 0;
    zip_error_t error_;

    const std::vector<std::uint8_t>& Served() const;
    zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command);
};

} // namespace pellisca
