#pragma once

// What the current OpenGL context says about itself, without OpenGL headers.

#include <string>

namespace pellisca {

struct TGlInfo {
    int Version = 0; // 33 for 3.3; 0 without a current context
    bool Desktop = false;
    std::string Renderer;
    std::string Vendor;
    std::string VersionText;
    std::string ShadingLanguage;
};

TGlInfo QueryGlInfo();

} // namespace pellisca
