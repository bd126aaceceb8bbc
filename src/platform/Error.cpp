/*
 * Turns the exception being handled into a PelliscaError with the place in front; nested calls
 * chain outermost first, and outside a handler only the place remains.
 */
#include "platform/Error.h"

#include <exception>

namespace pellisca {

void RethrowWithContext(const std::string& where) {
    std::exception_ptr current = std::current_exception();
    if (!current) {
        throw PelliscaError(where);
    }
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        throw PelliscaError(where + ": " + e.what());
    } catch (...) {
        throw PelliscaError(where + ": unknown error");
    }
}

} // namespace pellisca
