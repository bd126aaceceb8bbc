/*
 * Rethrows the exception in flight to sort it by type, the derived class first, so the innermost
 * name is kept.
 */
#include "platform/NotEnoughMemory.h"

#include <exception>

namespace pellisca {

ENotEnoughMemory::ENotEnoughMemory(const std::string& what)
    : message_("not enough memory to read " + what) {}

void RethrowNotEnoughMemory(const std::string& what) {
    try {
        throw;
    } catch (const ENotEnoughMemory&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw ENotEnoughMemory(what);
    }
}

} // namespace pellisca
