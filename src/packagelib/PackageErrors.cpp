/*
 * Builds the message texts of the package exceptions: each constructor passes its finished text to
 * PelliscaError, and the processing error also stores its cause so that Cause() can return it
 * without the file name.
 */
#include "packagelib/PackageErrors.h"

namespace pellisca {

EInvalidUTPackage::EInvalidUTPackage() : PelliscaError("ERROR! This isn't an Unreal package") {}

EProcessingUTPackage::EProcessingUTPackage(const std::string& fileName, const std::string& cause)
    : PelliscaError("Exception processing package " + fileName + "\r\n" + cause), cause_(cause) {}

EStreamReadError::EStreamReadError() : PelliscaError("Stream read error") {}

EStreamReadError::EStreamReadError(const std::string& message) : PelliscaError(message) {}

EListIndexError::EListIndexError(long long index)
    : PelliscaError("List index out of bounds (" + std::to_string(index) + ")") {}

} // namespace pellisca
