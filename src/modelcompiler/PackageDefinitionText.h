#pragma once

// The lines of a package definition file (.int): INI-like text, plain,
// UTF-8 with or without a byte order mark, or UTF-16 (little or big endian)
// with its mark.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// The file's lines without their line ends, as UTF-8. Throws PelliscaError
// naming the file when it cannot be read, is larger than a definition file
// can sensibly be (16 MB), or is not text (zero bytes, other control bytes).
std::vector<std::string> ReadPackageDefinitionLines(const std::filesystem::path& file);

// The same for bytes already in memory; fileName only names them in errors.
std::vector<std::string> PackageDefinitionLines(std::string_view bytes,
                                                const std::string& fileName);

} // namespace pellisca
