/*
 * Asks libepoxy for the version first and reads the rest only when there is one. The texts are
 * copied, so the result stays usable after the context goes.
 */
#include "render/GlInfo.h"

#include <epoxy/gl.h>

namespace pellisca {

namespace {

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return text ? text : "";
}

} // namespace

TGlInfo QueryGlInfo() {
    TGlInfo info;
    info.Version = epoxy_gl_version();
    if (info.Version == 0) {
        return info;
    }
    info.Desktop = epoxy_is_desktop_gl();
    info.Renderer = GlString(GL_RENDERER);
    info.Vendor = GlString(GL_VENDOR);
    info.VersionText = GlString(GL_VERSION);
    info.ShadingLanguage = GlString(GL_SHADING_LANGUAGE_VERSION);
    return info;
}

} // namespace pellisca
