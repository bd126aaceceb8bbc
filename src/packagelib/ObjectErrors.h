#pragma once

#include "platform/Error.h"

#include <string>

namespace pellisca {

// A reader's precondition was not met (an accessor used before ReadObject).
class EAssertionFailed : public PelliscaError {
public:
    explicit EAssertionFailed(const std::string& message);
};

// A property tag could not be read: "Exception reading property <name>".
class EReadingUTProperty : public PelliscaError {
public:
    explicit EReadingUTProperty(const std::string& propertyName);
};

} // namespace pellisca
