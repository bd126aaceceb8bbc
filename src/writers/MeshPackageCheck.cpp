// The packed vertex form and the checks a mesh passes before it is written.

#include "platform/Error.h"
#include "writers/MeshPackageWriter.h"
#include "writers/UtxNames.h"

#include <cmath>
#include <limits>
#include <string>

namespace pellisca {

namespace {

// The largest 16-bit index; since indices start at 0, a count may be one higher, 65536.
constexpr std::int64_t kMaxWord = 0xFFFF;
// Vertices, wedges and faces of a package that stays below 2 GB.
constexpr std::int64_t kMaxFileSize = std::numeric_limits<std::int32_t>::max();

// std::to_string writes six decimals, so 128.500000 becomes 128.5 and 128.000000 becomes 128. The
// decimal point stops the loop before it reaches zeros of the whole part, as in 100.
std::string Number(double value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// One coordinate as a field of `steps` steps per unit and `bits` bits: the
// field holds q for q >= 0 and 2^bits + q for q < 0, and reads back above
// 128 as negative, so q ranges over -(half - 1)..half.
std::uint32_t PackField(float value, int steps, int bits, char axis) {
    // For 11 bits half is 1024, and at 8 steps per unit that is 128. For 10 bits it is 512, which
    // at 4 steps is 128 as well.
    const std::int64_t half = std::int64_t{1} << (bits - 1);
    const double scaled = static_cast<double>(value) * steps;
    // The lower end is one step short of -128: -127.875 for x and y, -127.75 for z.
    const double lowest = static_cast<double>(-(half - 1)) / steps;
    // Checked before rounding: llround of a huge value is undefined.
    const bool near = std::isfinite(scaled) && std::abs(scaled) < static_cast<double>(half) * 2;
    // The 0 is only a filler; the test of near below still rejects the value.
    const std::int64_t q = near ? std::llround(scaled) : 0;
    // The limits apply after rounding, so 128.05 at 8 steps becomes 1024 and passes. -half is
    // refused because it would have the same bits as +half.
    if (!near || q < -(half - 1) || q > half) {
        throw PelliscaError(std::string("Mesh vertex ") + axis + " = " + Number(value) +
                            " is outside the packed range " + Number(lowest) + " to 128");
    }
    // Masking a negative q gives 2^bits + q: -1.0 at 8 steps is -8, stored in 11 bits as 2040.
    const std::int64_t mask = (std::int64_t{1} << bits) - 1;
    return static_cast<std::uint32_t>(q & mask);
}

// The message is built before the call even when the condition holds, so its expressions must be
// valid in either case.
void Require(bool condition, const std::string& message) {
    if (!condition) {
        throw PelliscaError("Mesh " + message);
    }
}

} // namespace

// x takes bits 0 to 10, y bits 11 to 21 and z bits 22 to 31. For (1, -1, 0.5) the fields are 8,
// 2040 and 2, which together give 0xBFC008.
std::uint32_t PackMeshVertex(const TMeshVertex& vertex) {
    return PackField(vertex.X, 8, 11, 'x') | (PackField(vertex.Y, 8, 11, 'y') << 11) |
           (PackField(vertex.Z, 4, 10, 'z') << 22);
}

// Throws at the first rule that fails and changes nothing in the mesh. Counts are checked before
// the elements, because the later loops divide by FrameVerts and compare indices with these sizes.
void CheckLodMeshContent(const TLodMeshContent& mesh) {
    Require(!mesh.Name.empty(), "without a name cannot be written");
    const std::string what = "\"" + mesh.Name + "\": ";
    Require(mesh.Name.size() <= kMaxUtxNameLength && mesh.Name.find('\0') == std::string::npos,
            what + "the name cannot be stored in a package");
    // Must come before the next check, whose remainder would divide by zero for a FrameVerts of 0.
    Require(mesh.FrameVerts >= 1 && mesh.FrameVerts <= kMaxWord + 1,
            what + "vertices per frame must be 1 to 65536, not " + std::to_string(mesh.FrameVerts));
    Require(!mesh.Verts.empty() &&
                mesh.Verts.size() % static_cast<std::size_t>(mesh.FrameVerts) == 0,
            what + std::to_string(mesh.Verts.size()) + " vertices are not whole frames of " +
                std::to_string(mesh.FrameVerts));
    Require(!mesh.Faces.empty(), what + "a LodMesh needs at least one face");
    // Bytes for the three large arrays, added in 64 bits so that the sum itself cannot wrap at the
    // limit being tested. 100 frames of 500 vertices count as 200000 bytes.
    const std::int64_t size = static_cast<std::int64_t>(mesh.Verts.size()) * 4 +
                              static_cast<std::int64_t>(mesh.Wedges.size()) * 6 +
                              static_cast<std::int64_t>(mesh.Faces.size()) * 10;
    Require(size < kMaxFileSize, what + "the package would be larger than 2 GB");
    Require(static_cast<std::int64_t>(mesh.Wedges.size()) <= kMaxWord + 1,
            what + std::to_string(mesh.Wedges.size()) + " wedges do not fit 16-bit indices");
    Require(static_cast<std::int64_t>(mesh.Materials.size()) <= kMaxWord + 1,
            what + "too many materials");

    for (std::size_t i = 0; i < mesh.Verts.size(); ++i) {
        try {
            // The packed value is thrown away; the call is made only for its range check.
            PackMeshVertex(mesh.Verts[i]);
        } catch (const PelliscaError& e) {
            const auto frameVerts = static_cast<std::size_t>(mesh.FrameVerts);
            // Adds the place to the message. With 500 vertices per frame, index 1203 is reported
            // as frame 2, vertex 203.
            throw PelliscaError(e.what() + (" (Mesh \"" + mesh.Name + "\": frame " +
                                            std::to_string(i / frameVerts) + ", vertex " +
                                            std::to_string(i % frameVerts) + ")"));
        }
    }
    for (std::size_t i = 0; i < mesh.Wedges.size(); ++i) {
        const auto vertex = mesh.Wedges[i].VertexIndex;
        // Wedges number vertices within one frame, so the limit is FrameVerts and not the size of
        // Verts.
        Require(vertex >= 0 && vertex < mesh.FrameVerts,
                what + "wedge " + std::to_string(i) + " names vertex " + std::to_string(vertex) +
                    " of " + std::to_string(mesh.FrameVerts));
    }
    for (std::size_t i = 0; i < mesh.Faces.size(); ++i) {
        const TMeshFace& face = mesh.Faces[i];
        for (const auto wedge : face.WedgeIndex) {
            // The test for a negative index comes first, as the cast would turn it into a huge
            // number.
            Require(wedge >= 0 && static_cast<std::size_t>(wedge) < mesh.Wedges.size(),
                    what + "face " + std::to_string(i) + " names wedge " + std::to_string(wedge) +
                        " of " + std::to_string(mesh.Wedges.size()));
        }
        Require(face.MaterialIndex >= 0 &&
                    static_cast<std::size_t>(face.MaterialIndex) < mesh.Materials.size(),
                what + "face " + std::to_string(i) + " names material " +
                    std::to_string(face.MaterialIndex) + " of " +
                    std::to_string(mesh.Materials.size()));
    }
    for (std::size_t i = 0; i < mesh.Materials.size(); ++i) {
        const auto slot = mesh.Materials[i].TextureIndex;
        Require(slot >= 0 && slot < kMaxMeshTextureSlots,
                what + "material " + std::to_string(i) + " names texture slot " +
                    std::to_string(slot) + "; slots are 0 to " +
                    std::to_string(kMaxMeshTextureSlots - 1));
    }
    const std::int32_t frames = mesh.AnimFrames();
    for (const TLodMeshSequence& seq : mesh.Sequences) {
        Require(!seq.Name.empty() && seq.Name.size() <= kMaxUtxNameLength && !seq.Group.empty() &&
                    seq.Group.size() <= kMaxUtxNameLength,
                what + "a sequence needs a name and a group of 1 to 254 characters");
        // Widened to 64 bits before adding, since a large start plus a length could overflow 32
        // bits. A sequence starting at 10 with 5 frames covers 10 to 14 and needs at least 15
        // frames.
        Require(seq.StartFrame >= 0 && seq.NumFrames >= 1 &&
                    std::int64_t{seq.StartFrame} + seq.NumFrames <= frames,
                what + "sequence " + seq.Name + " (frames " + std::to_string(seq.StartFrame) +
                    " to " + std::to_string(std::int64_t{seq.StartFrame} + seq.NumFrames - 1) +
                    ") lies outside the " + std::to_string(frames) + " frames");
        // A rate of 0 is accepted; negative, infinite and NaN rates are not.
        Require(std::isfinite(seq.Rate) && seq.Rate >= 0.0f,
                what + "sequence " + seq.Name + " has the rate " + Number(seq.Rate));
    }
    // Only infinities and NaN are refused here; a scale of 0 passes.
    for (const TUTVector& v : {mesh.Scale, mesh.Origin}) {
        Require(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z),
                what + "scale and origin must be numbers");
    }
}

} // namespace pellisca
