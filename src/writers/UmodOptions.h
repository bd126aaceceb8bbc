#pragma once

#include <string>

namespace pellisca {

// The project's UMOD fields, as the compile hands them to the UMOD writer.
// UMODBitmap and UMODReadMe are file paths as stored in the project (either
// separator; relative ones resolve against the home folder); empty means none.
struct TUmodOptions {
    std::string UMODProductName; // the package name when empty
    std::string UMODURL;
    std::string UMODDeveloper;
    std::string UMODVersion; // "100" when empty
    std::string UMODBitmap;
    std::string UMODReadMe;
    bool ServerSupport = true; // "Add Server support"
};

} // namespace pellisca
