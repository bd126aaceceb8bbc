#pragma once

// OpenGL error checks that turn the driver's error flags into PelliscaError.

#include <string>

namespace pellisca {

// "GL_INVALID_OPERATION" and the like; the number in hex for unknown codes.
std::string GlErrorName(unsigned code);
// Forgets errors left by whoever used the context before (a bounded number).
void DiscardGlErrors();
// Throws PelliscaError "<where>: OpenGL error GL_..." when an error is flagged.
void ThrowOnGlError(const std::string& where);

} // namespace pellisca
