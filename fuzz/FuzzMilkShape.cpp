// libFuzzer target: the MilkShape 3D reader and its conversion.
#include "ObjetoCheck.h"
#include "modelcompiler/MilkShapeReader.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>

// Parses the input, formats its summary text, then converts it into a fresh object for CheckObjeto
// to verify. Only PelliscaError is swallowed, so another exception type escaping the reader stops
// the fuzzer as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const pellisca::MilkShapeFile file = pellisca::ReadMilkShape({data, size}, "f.ms3d");
        static_cast<void>(pellisca::MilkShapeInformation(file));
        pellisca::TObjeto3D objeto;
        pellisca::MilkShapeToObjeto(file, "f.ms3d", objeto);
        pellisca::fuzz::CheckObjeto(objeto);
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
