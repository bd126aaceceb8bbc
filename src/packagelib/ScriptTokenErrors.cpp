/*
 * Builds the message texts of the script reading errors, with opcodes and native indexes in hex
 * and the depth limit in decimal.
 */
#include "packagelib/ScriptTokenErrors.h"

#include <cstdio>
#include <string>

namespace pellisca {

namespace {

// Pads to at least two digits and cuts none: 5 gives "05" and 0x123 gives "123".
std::string Hex(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%-2.2x", static_cast<unsigned>(value));
    return buffer;
}

} // namespace

EUnknownUTOpcode::EUnknownUTOpcode(int opcode)
    : PelliscaError("Unknown OpCode 0x" + Hex(opcode) + ". Will try to continue.") {}

EInvalidUTNativeIndex::EInvalidUTNativeIndex(int nativeIndex)
    : PelliscaError("Invalid native function index 0x" + Hex(nativeIndex)) {}

EScriptTooDeep::EScriptTooDeep(int depth)
    : PelliscaError("Script code nests deeper than " + std::to_string(depth) + " tokens") {}

} // namespace pellisca
