/*
 * Passes the message of each object-reading error to PelliscaError, adding the property's name
 * where there is one.
 */
#include "packagelib/ObjectErrors.h"

namespace pellisca {

EAssertionFailed::EAssertionFailed(const std::string& message) : PelliscaError(message) {}

EReadingUTProperty::EReadingUTProperty(const std::string& propertyName)
    : PelliscaError("Exception reading property " + propertyName) {}

} // namespace pellisca
