// libFuzzer target: the 3D Studio chunk reader and its conversion.
#include "ObjetoCheck.h"
#include "modelcompiler/ThreeDSReader.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>

// Parses the chunks, formats the summary, then converts meshes one by one, each into its own
// object, since CheckObjeto accepts exactly one frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const pellisca::ThreeDSFile file = pellisca::ReadThreeDS({data, size}, "f.3ds");
        static_cast<void>(pellisca::ThreeDSInformation(file));
        // Caps the work per input: a file with ten meshes has only 0 to 3 converted.
        for (std::size_t i = 0; i < file.Meshes.size() && i < 4; ++i) {
            pellisca::TObjeto3D objeto;
            pellisca::ThreeDSMeshToObjeto(file, static_cast<int>(i), "f.3ds", objeto);
            pellisca::fuzz::CheckObjeto(objeto);
        }
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
