/*
 * Refuses the registration: RegisterFileTypes throws PelliscaError whatever program path it is
 * given.
 */
#include "platform/FileTypes.h"

#include "platform/Error.h"

namespace pellisca {

std::string RegisterFileTypes(const std::filesystem::path&) {
    throw PelliscaError("File types are registered on Windows only; on Linux the installed "
                        "package brings them");
}

} // namespace pellisca
