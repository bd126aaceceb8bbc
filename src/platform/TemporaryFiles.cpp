/*
 * Builds names for temporary files that carry the id of the process writing them, reads that id
 * back, and clears a folder of those whose process has ended. TemporaryFileName and
 * TemporaryFileOwner share Marker and SuffixDigits and must change together, or leftovers are no
 * longer recognised.
 */
#include "platform/TemporaryFiles.h"

#include "platform/ProcessIds.h"

#include <charconv>
#include <cstdint>
#include <random>
#include <system_error>

namespace pellisca {

namespace {

constexpr std::string_view Marker = ".tmp-";
constexpr std::size_t SuffixDigits = 12;

std::string RandomSuffix() {
    // One engine per thread needs no lock; mixing in the process id helps separate processes whose
    // random_device gives equal values.
    static thread_local std::mt19937_64 engine{std::random_device{}() ^
                                               static_cast<std::uint64_t>(CurrentProcessId())};
    static const char digits[] = "0123456789abcdef";
    std::uint64_t bits = engine();
    std::string out;
    for (std::size_t i = 0; i < SuffixDigits; ++i) {
        // Each digit takes the lowest four bits, so 12 digits use 48 of the 64.
        out += digits[bits & 0xF];
        bits >>= 4;
    }
    return out;
}

bool IsHexDigit(char c) {
    // Lower case only, as RandomSuffix writes it.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

std::string TemporaryFileName(std::string_view targetName) {
    return "." + std::string(targetName) + std::string(Marker) +
           std::to_string(CurrentProcessId()) + "-" + RandomSuffix();
}

std::optional<long> TemporaryFileOwner(std::string_view name) {
    // "." name ".tmp-" pid "-" 12 hex digits, the name itself not empty.
    if (name.size() < 1 + 1 + Marker.size() + 1 + 1 + SuffixDigits || name[0] != '.') {
        return std::nullopt;
    }
    const std::string_view suffix = name.substr(name.size() - SuffixDigits);
    for (char c : suffix) {
        if (!IsHexDigit(c)) {
            return std::nullopt;
        }
    }
    const std::string_view rest = name.substr(0, name.size() - SuffixDigits - 1);
    if (name[name.size() - SuffixDigits - 1] != '-') {
        return std::nullopt;
    }
    // Searching from the right lets the target name itself contain ".tmp-". In the example rest is
    // ".a.tmp-7", marker is 2 and the digits are "7"; a marker below 2 would mean an empty target
    // name.
    const std::size_t marker = rest.rfind(Marker);
    if (marker == std::string_view::npos || marker < 2) {
        return std::nullopt;
    }
    const std::string_view digits = rest.substr(marker + Marker.size());
    long pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // The error_code overloads make an unreadable folder end the loop instead of throwing.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<long> owner = TemporaryFileOwner(name);
        std::error_code statError;
        // The name alone is not enough: a directory named like a temporary file stays.
        if (owner && ProcessIsGone(*owner) && it->is_regular_file(statError)) {
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
        }
    }
}

} // namespace pellisca
