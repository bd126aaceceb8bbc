#pragma once

// Advanced model support: a package that imports "AdvancedModelSupport" and
// holds the class "<package>SkinInfo" describes which texture slots change
// with team and face, and how its textures are named.

#include "modelcompiler/ModelExtensionWriter.h"

#include <string>

namespace pellisca {

class TUTPackage;

enum class AdvancedModelStatus {
    No,          // the package imports no AdvancedModelSupport
    Unsupported, // it does, but has no "<package>SkinInfo" class
    Yes,
};

struct AdvancedModelSupport {
    AdvancedModelStatus Status = AdvancedModelStatus::No;
    AdvancedModelValues Values; // Values.On when Status is Yes
    int HighestSkinNumber = 0;  // read, not used
    bool RelaxedSkinRules = false;
};

// Looks the support up in the package (the player classes' package) and
// reads the SkinInfo class's defaults: TalkTextureID ("C"), OldTextureNames
// (0), ChangesWithTeam[0-3] (true), ChangesWithFace[0-3] (false).
AdvancedModelSupport FindAdvancedModelSupport(TUTPackage& package);

// "Advanced Model Support: No", "...: unsupported format!" or "...: Yes".
std::string AdvancedModelSupportLine(AdvancedModelStatus status);

} // namespace pellisca
