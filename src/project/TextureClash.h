#pragma once

#include "project/Project.h"

#include <string>

namespace pellisca {

// The refusal of two textures that get one package name: the game would
// find only one of them. Places are "<skin>.<section>.<texture>" captions.
std::string NameClashMessage(const std::string& firstPlace, const std::string& secondPlace,
                             const std::string& packageName);

// For a texture about to join section (a second "<Blue Team>" of one
// section, say): the refusal when another texture of the project already
// gets its package name (letter case ignored); empty when the name is free.
std::string NewTextureClash(const Project& project, const ProjectNode& section,
                            const std::string& identifier, const std::string& description);

} // namespace pellisca
