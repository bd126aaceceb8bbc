// libFuzzer target: the Painter3D text reader and its quadrant materials.
#include "ObjetoCheck.h"
#include "modelcompiler/Painter3DReader.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads the header information first, because its mesh count drives the loop that fills one fresh
// object per mesh. Materials are recreated before the check, so the check also covers the material
// indices they leave behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const pellisca::Painter3DInfo info = pellisca::ReadPainter3DInformation(text, "f.p3d");
        static_cast<void>(pellisca::Painter3DInformation(info));
        // The count comes from the input, so the cap bounds the work: a claimed 500 meshes reads
        // 0, 1 and 2, and a zero or negative count reads none.
        for (int mesh = 0; mesh < info.MeshCount && mesh < 3; ++mesh) {
            pellisca::TObjeto3D objeto;
            pellisca::ReadPainter3DMesh(text, "f.p3d", mesh, objeto);
            pellisca::RecreatePainter3DMaterials(objeto);
            pellisca::fuzz::CheckObjeto(objeto);
        }
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
