/*
 * Reads a file's last write time as a raw tick count; a missing file, a directory or a failed
 * query gives NoFileTime.
 */
#include "project/TObjetoTextura.h"

#include <system_error>

namespace pellisca {

std::int64_t ReadFileTime(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return NoFileTime;
    }
    auto time = std::filesystem::last_write_time(file, ec);
    if (ec) {
        return NoFileTime;
    }
    return static_cast<std::int64_t>(time.time_since_epoch().count());
}

} // namespace pellisca
