#pragma once

#include <cstdint>

namespace pellisca {

// An object reference: 0 is no object, r > 0 is export row r-1, r < 0 is
// import row -r-1. Computed in 64 bits so the most negative value is safe.
inline bool IsExportRef(std::int32_t ref) {
    return ref > 0;
}
inline bool IsImportRef(std::int32_t ref) {
    return ref < 0;
}
inline std::int64_t ExportIndexOfRef(std::int32_t ref) {
    return std::int64_t{ref} - 1;
}
inline std::int64_t ImportIndexOfRef(std::int32_t ref) {
    return -std::int64_t{ref} - 1;
}
inline std::int32_t ExportRefOf(std::int32_t exportIndex) {
    return exportIndex + 1;
}
inline std::int32_t ImportRefOf(std::int32_t importIndex) {
    return -(importIndex + 1);
}

} // namespace pellisca
