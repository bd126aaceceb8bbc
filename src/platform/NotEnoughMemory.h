#pragma once

#include <new>
#include <stdexcept>
#include <string>

namespace pellisca {

// Memory ran out while a file or an object was read: "not enough memory to
// read <what>". A failure of its own, not a format error: it is a
// std::bad_alloc, so handlers of PelliscaError (damaged input) let it through.
class ENotEnoughMemory : public std::bad_alloc {
public:
    explicit ENotEnoughMemory(const std::string& what);
    const char* what() const noexcept override { return message_.what(); }

private:
    std::runtime_error message_; // copies without throwing
};

// Called inside a handler of std::bad_alloc: throws ENotEnoughMemory for what,
// or rethrows the one in flight when an inner reader already named its part.
[[noreturn]] void RethrowNotEnoughMemory(const std::string& what);

} // namespace pellisca
