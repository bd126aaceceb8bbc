#pragma once

#include "platform/IniFile.h"

#include <filesystem>

namespace pellisca {

// A project file as read from disk.
struct ProjectFileContents {
    IniFile Ini;
    // The file breaks off in the middle: its last line has no line end, or
    // its last section is a texture entry without its Filename. Every save
    // ends each line and writes Filename last in an entry, so only a write
    // that stopped early (or a hand edit) leaves such a file.
    bool Incomplete = false;
};

// Reads a project file. A file that is not a project (no [General] section
// with a Model key: random bytes, a picture renamed .plk) is refused with a
// PelliscaError naming the file.
ProjectFileContents ReadProjectFileContents(const std::filesystem::path& file);

} // namespace pellisca
