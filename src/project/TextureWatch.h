#pragma once

#include "platform/Prompt.h"
#include "project/Project.h"

namespace pellisca {

// Compares every texture file's time with the one it had when loaded:
// deleted files are reported once ("WARNING"), changed ones reloaded; the
// file of a texture marked Missing that is back in place gives the texture
// its image and clears the mark. True when something changed.
bool CheckTextureFiles(Project& project, Prompt& prompt);
// The timer's work: CheckTextureFiles and, when something changed, the
// textures' refresh. Errors come back as "RefreshTextures: <text>".
bool RefreshTextures(Project& project, Prompt& prompt);

} // namespace pellisca
