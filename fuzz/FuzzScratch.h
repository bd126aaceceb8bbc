#pragma once

// A scratch folder of the fuzz process for readers that open a path: in
// memory (/dev/shm) when the machine has it, so a write costs no disk sync.
#include "platform/AtomicFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>

namespace pellisca::fuzz {

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path made = base / ("pellisca-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return made;
    }();
    return folder;
}

// The bytes as a file of that name in the scratch folder.
inline std::filesystem::path WriteScratch(const std::string& name,
                                          std::span<const std::uint8_t> bytes) {
    const std::filesystem::path file = ScratchFolder() / name;
    WriteFileAtomic(file, bytes);
    return file;
}

} // namespace pellisca::fuzz
