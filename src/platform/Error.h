#pragma once

#include <stdexcept>
#include <string>

namespace pellisca {

// Every failure the program reports carries the text the user sees.
class PelliscaError : public std::runtime_error {
public:
    explicit PelliscaError(const std::string& message) : std::runtime_error(message) {}
};

// Prepends "Where: " to an error's text, the way the window's operations
// name themselves in the message chain ("FormCreate: ...").
[[noreturn]] void RethrowWithContext(const std::string& where);

} // namespace pellisca
