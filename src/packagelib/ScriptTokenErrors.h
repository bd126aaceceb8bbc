#pragma once

#include "platform/Error.h"

namespace pellisca {

// A byte of script code that starts no token: "Unknown OpCode 0x%-2.2x. Will
// try to continue."
class EUnknownUTOpcode : public PelliscaError {
public:
    explicit EUnknownUTOpcode(int opcode);
};

// A native call to an index that names no native function: "Invalid native
// function index 0x%-2.2x".
class EInvalidUTNativeIndex : public PelliscaError {
public:
    explicit EInvalidUTNativeIndex(int nativeIndex);
};

// Script tokens nested deeper than the reader follows.
class EScriptTooDeep : public PelliscaError {
public:
    explicit EScriptTooDeep(int depth);
};

} // namespace pellisca
