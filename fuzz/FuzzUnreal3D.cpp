// libFuzzer target: the Unreal 3D reader. The first two bytes give the data
// file's length; the data file follows, then the animation file.
#include "ObjetoCheck.h"
#include "modelcompiler/Unreal3DReader.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Cuts the input into two buffers, reads the header from both, then loads the whole animation once
// and checks its frames one by one. PelliscaError is an accepted outcome for malformed input; a
// trap reports a broken result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // Low byte first: 0x10 0x01 gives 16 + 256 = 272.
    std::size_t dataSize = static_cast<std::size_t>(data[0] | (data[1] << 8));
    const std::span<const std::uint8_t> rest(data + 2, size - 2);
    // first() and subspan() need a length within rest; a larger claim takes all of it and leaves
    // the animation file empty.
    if (dataSize > rest.size()) {
        dataSize = rest.size();
    }
    const auto d = rest.first(dataSize);
    const auto a = rest.subspan(dataSize);
    try {
        const pellisca::Unreal3DHeader header =
            pellisca::ReadUnreal3DHeader(d, "f_d.3d", a, "f_a.3d");
        static_cast<void>(pellisca::Unreal3DInformation(header));
        static_cast<void>(pellisca::Unreal3DShortFileText(header, "f_a.3d"));
        if (header.FrameCount > header.DeclaredFrameCount) {
            __builtin_trap();
        }
        // Every complete frame, each as the one frame a reader promises.
        pellisca::TObjeto3D all;
        pellisca::ReadUnreal3DAnimation(d, "f_d.3d", a, "f_a.3d", header.FrameCount - 1, all);
        if (all.Frames.size() != static_cast<std::size_t>(header.FrameCount) ||
            all.DefaultFrame != header.FrameCount - 1) {
            __builtin_trap();
        }
        pellisca::TObjeto3D one;
        // These arrays are copied once and only Frames changes per pass, because CheckObjeto traps
        // unless it finds exactly one frame.
        one.TexCoords = all.TexCoords;
        one.Triangles = all.Triangles;
        one.MaterialNames = all.MaterialNames;
        for (auto& frame : all.Frames) {
            // Must come before the move below, which gives the frame's vertices away.
            if (frame.size() != static_cast<std::size_t>(header.VertexCount)) {
                __builtin_trap();
            }
            one.Frames.clear();
            one.Frames.push_back(std::move(frame));
            pellisca::fuzz::CheckObjeto(one);
        }
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
