#pragma once

#include "platform/IniFile.h"
#include "project/ProjectTree.h"

#include <string>

namespace pellisca {

// The project file's section for a texture node: "<code>#<section
// number>#<caption>" with Identifier and Description (when not empty) and
// Filename (a Missing texture's as the project file had it).
IniSection TextureEntry(const std::string& skinCode, const ProjectNode& textureNode);
// A kept entry's section name under the skin's current code.
std::string KeptEntryName(const std::string& skinCode, const std::string& storedName);
// Writes every key of an entry into the file's section of that name.
void WriteEntry(IniFile& ini, const std::string& name, const IniSection& entry);

} // namespace pellisca
