#pragma once

#include "models/TModelo.h"
#include "platform/IniFile.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace pellisca {

// Index of the model section: the first whose name begins with "model" in any
// letter case; nullopt when there is none.
std::optional<std::size_t> FindModelSection(const IniFile& ini);

// The INI text of a model file: the file itself, or for a packed model its
// "<base>.plke" entry, read in memory. nullopt when the file cannot be read,
// the archive cannot be opened or lacks that entry.
std::optional<IniFile> ReadModelFileIni(const std::filesystem::path& modelFile);

// The model of a model file's INI text; modelFile is the real path of the
// file (for a packed model the archive), stored in Location relative to the
// home folder. nullptr when there is no model section or no Prefix. Throws
// PelliscaError on a number that cannot be converted or an unreadable packed
// wire bitmap.
std::unique_ptr<TModelo> ReadModel(const IniFile& ini, const std::filesystem::path& modelFile);

} // namespace pellisca
