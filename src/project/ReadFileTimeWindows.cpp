#include "project/TObjetoTextura.h"

#include <windows.h>

// Windows: one question of the file system gives both the kind of file and its
// time (in 100 ns ticks), where the C runtime's stat asks several.

namespace pellisca {

std::int64_t ReadFileTime(const std::filesystem::path& file) {
    if (file.empty()) {
        return NoFileTime;
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return NoFileTime;
    }
    return static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime);
}

} // namespace pellisca
