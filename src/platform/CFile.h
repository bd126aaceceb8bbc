#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace pellisca {

// A C stream on the file; on Windows through the wide name, so that any
// character of a file name works.
inline std::FILE* OpenCFile(const std::filesystem::path& file, const char* mode) {
#ifdef _WIN32
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return ::_wfopen(file.c_str(), wideMode.c_str());
#else
    return std::fopen(file.c_str(), mode);
#endif
}

// The path as the C libraries that take a char* name want it: the bytes of
// the name on Linux, UTF-8 on Windows (libzip).
inline std::string CPathText(const std::filesystem::path& file) {
#ifdef _WIN32
    const std::u8string text = file.u8string();
    return std::string(text.begin(), text.end());
#else
    return file.native();
#endif
}

} // namespace pellisca
