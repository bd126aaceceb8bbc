#pragma once

#include "platform/Error.h"

#include <string>

namespace pellisca {

// The file does not start with the package signature.
class EInvalidUTPackage : public PelliscaError {
public:
    EInvalidUTPackage();
};

// Any other failure while a package is opened; names the file and the cause.
class EProcessingUTPackage : public PelliscaError {
public:
    EProcessingUTPackage(const std::string& fileName, const std::string& cause);
    // The cause alone, without the file's line.
    const std::string& Cause() const { return cause_; }

private:
    std::string cause_;
};

// A read past the end of a stream, or a seek before its start. With a
// message: the count check's text (what, count, offset, bytes left).
class EStreamReadError : public PelliscaError {
public:
    EStreamReadError();
    explicit EStreamReadError(const std::string& message);
};

// A name, import or export index outside its table.
class EListIndexError : public PelliscaError {
public:
    explicit EListIndexError(long long index);
};

} // namespace pellisca
