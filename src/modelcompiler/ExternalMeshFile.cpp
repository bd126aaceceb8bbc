/*
 * Turns the in-memory model into the bytes of a mesh package. BuildExternalMeshFile first has
 * ExternalMeshContent build the mesh, then derives the GUID from that finished content and hands
 * both to the package writer. ExternalMeshContent finds one factor and shift per axis over all
 * frames, applies them to every vertex, and then gathers wedges, materials and faces from the
 * triangles. Faces refer to wedges and materials by index, so those entries are added before the
 * face that first uses them.
 */
#include "modelcompiler/ExternalMeshFile.h"

#include "modelcompiler/AdjustMaterials.h"
#include "platform/Error.h"
#include "writers/Crc32.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace pellisca {

namespace {

// The game's polygon flags of the material kinds.
constexpr std::uint32_t PfTwoSided = 0x00000001;
constexpr std::uint32_t PfMasked = 0x00000002;
constexpr std::uint32_t PfTranslucent = 0x00000004;
constexpr std::uint32_t PfModulated = 0x00000040;
// The fitted vertices stay a little inside the packed fields' range.
constexpr double FitLimit = 127.0;

// material must not be negative, since the cast would then index far past the end;
// ExternalMeshContent skips such triangles first. A number without a material name, or a kind
// without a case such as the weapon kind, gives no flags.
std::uint32_t PolyFlags(const TObjeto3D& objeto, int material) {
    if (material >= static_cast<int>(objeto.MaterialNames.size())) {
        return 0;
    }
    switch (objeto.MaterialNames[static_cast<std::size_t>(material)].Tag & MaterialKind::Mask) {
    case MaterialKind::TwoSided:
        return PfTwoSided;
    case MaterialKind::Masked:
        return PfMasked;
    case MaterialKind::Translucent:
        return PfTranslucent;
    case MaterialKind::Modulated:
        return PfModulated;
    default:
        return 0;
    }
}

std::uint8_t TexByte(float value) {
    // 0.5 becomes 127.5 and rounds to 128. Values outside 0 to 1 are clamped to the ends, and one
    // that is not finite becomes 0, because casting it to a byte would be undefined.
    const float scaled = std::round(value * 255.0f);
    return static_cast<std::uint8_t>(std::isfinite(scaled) ? std::clamp(scaled, 0.0f, 255.0f)
                                                           : 0.0f);
}

// steps is the number of packed steps per unit: with 8, 1.125 gives 9 and lies on the grid, while
// 1.1 gives 8.8 and does not.
bool OnGrid(double value, double steps) {
    const double scaled = value * steps;
    return std::isfinite(scaled) && scaled == std::round(scaled) && value > -FitLimit &&
           value <= 128.0;
}

// Scale and Origin per axis: 1 and 0 when every coordinate already lies on
// the packed steps, else the range of all frames fitted into +-FitLimit.
struct AxisFit {
    double Factor = 1.0; // stored = value * Factor + Shift
    double Shift = 0.0;
};

std::array<AxisFit, 3> FitAxes(const TObjeto3D& objeto) {
    bool onGrid = true;
    std::array<double, 3> low{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    std::array<double, 3> high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const TObjeto3DFrame& frame : objeto.Frames) {
        for (const TObjeto3DVertex& v : frame) {
            const double p[3] = {v.x, v.y, v.z};
            // One coordinate off the grid is enough to have all three axes fitted. With no
            // vertices the flag stays true, so the infinite start bounds are not used below.
            onGrid = onGrid && OnGrid(p[0], 8.0) && OnGrid(p[1], 8.0) && OnGrid(p[2], 4.0);
            for (std::size_t a = 0; a < 3; ++a) {
                low[a] = std::min(low[a], p[a]);
                high[a] = std::max(high[a], p[a]);
            }
        }
    }
    std::array<AxisFit, 3> fit{};
    if (onGrid) {
        return fit;
    }
    for (std::size_t a = 0; a < 3; ++a) {
        if (!std::isfinite(low[a]) || !std::isfinite(high[a])) {
            continue; // the packing names the coordinate that is no number
        }
        const double centre = (low[a] + high[a]) / 2;
        const double half = (high[a] - low[a]) / 2;
        // A range of 0 to 508 has centre 254 and half 254, so Factor is 0.5 and Shift is -127: 0
        // is stored as -127 and 508 as 127. A flat axis has half 0 and is only moved to 0.
        fit[a] = {half > 0 ? FitLimit / half : 1.0, 0.0};
        fit[a].Shift = -centre * fit[a].Factor;
        // A spread too thin for a float's Scale and Origin stays unscaled,
        // centred on itself.
        const auto scale = static_cast<float>(1.0 / fit[a].Factor);
        if (!std::isnormal(scale) || !std::isfinite(static_cast<float>(fit[a].Shift))) {
            fit[a] = {1.0, -centre};
        }
    }
    return fit;
}

// The same content gives the same file: the GUID comes from it.
TUTGuid ContentGuid(const TLodMeshContent& mesh) {
    const std::uint32_t parts[4] = {
        CrcUpdate(mesh.Name.data(), mesh.Name.size(), 0),
        CrcUpdate(mesh.Verts.data(), mesh.Verts.size() * sizeof(TMeshVertex), 0),
        CrcUpdate(mesh.Materials.data(), mesh.Materials.size() * sizeof(TMeshMaterial), 0),
        CrcUpdate(mesh.Faces.data(), mesh.Faces.size() * sizeof(TMeshFace), 0),
    };
    TUTGuid guid{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Each checksum fills four bytes, lowest first: byte 5 holds bits 8 to 15 of parts[1].
        guid[i] = static_cast<std::uint8_t>(parts[i / 4] >> (8 * (i % 4)));
    }
    return guid;
}

} // namespace

std::string ExternalMeshFileName(const std::string& base) {
    return base + ".plkm";
}

TLodMeshContent ExternalMeshContent(const TObjeto3D& objeto, const std::string& name) {
    TLodMeshContent mesh;
    mesh.Name = name;
    mesh.FrameVerts = objeto.VertexCount();
    const std::array<AxisFit, 3> fit = FitAxes(objeto);
    mesh.Scale = {static_cast<float>(1.0 / fit[0].Factor), static_cast<float>(1.0 / fit[1].Factor),
                  static_cast<float>(1.0 / fit[2].Factor)};
    mesh.Origin = {static_cast<float>(fit[0].Shift), static_cast<float>(fit[1].Shift),
                   static_cast<float>(fit[2].Shift)};
    mesh.Verts.reserve(objeto.Frames.size() * static_cast<std::size_t>(mesh.FrameVerts));
    for (const TObjeto3DFrame& frame : objeto.Frames) {
        for (const TObjeto3DVertex& v : frame) {
            mesh.Verts.push_back({static_cast<float>(v.x * fit[0].Factor + fit[0].Shift),
                                  static_cast<float>(v.y * fit[1].Factor + fit[1].Shift),
                                  static_cast<float>(v.z * fit[2].Factor + fit[2].Shift)});
        }
    }

    // One wedge per vertex and texture coordinate pair, one material entry
    // per material number, both in order of first use.
    std::unordered_map<std::uint32_t, std::int32_t> wedges;
    std::unordered_map<int, std::int32_t> materials;
    for (const TObjeto3DTriangle& tri : objeto.Triangles) {
        if (tri.Material < 0) {
            continue;
        }
        TMeshFace face;
        for (int c = 0; c < 3; ++c) {
            const TObjeto3DTexCoord uv = tri.TexCoord[c] < objeto.TexCoords.size()
                                             ? objeto.TexCoords[tri.TexCoord[c]]
                                             : TObjeto3DTexCoord{};
            const std::uint8_t u = TexByte(uv.u);
            // v is turned over because TexCoords grow upward: a v of 1 becomes byte 0.
            const std::uint8_t v = TexByte(1.0f - uv.v);
            // The key packs the vertex above the lower 16 bits and u and v into one byte each:
            // vertex 3 with u 128 and v 0 gives 229376. It uses the rounded bytes, so coordinates
            // that differ by less than a step can share a wedge.
            const std::uint32_t key = (std::uint32_t{tri.Vertex[c]} << 16) | (u << 8) | v;
            // The list size before the insertion is the index the new entry will get; emplace
            // ignores it when the key is already there.
            auto [at, added] = wedges.emplace(key, static_cast<std::int32_t>(mesh.Wedges.size()));
            if (added) {
                mesh.Wedges.push_back({tri.Vertex[c], u, v});
            }
            face.WedgeIndex[c] = at->second;
        }
        auto [at, added] =
            materials.emplace(tri.Material, static_cast<std::int32_t>(mesh.Materials.size()));
        if (added) {
            mesh.Materials.push_back({PolyFlags(objeto, tri.Material), tri.Material});
        }
        face.MaterialIndex = at->second;
        mesh.Faces.push_back(face);
    }
    for (const TObjeto3DSequence& seq : objeto.Sequences) {
        mesh.Sequences.push_back(
            {seq.Name, "None", seq.FirstFrame, seq.FrameCount, static_cast<float>(seq.Rate)});
    }
    return mesh;
}

std::vector<std::uint8_t> BuildExternalMeshFile(const TObjeto3D& objeto, const std::string& name) {
    // Only PelliscaError is given the file's name; other exceptions pass through unchanged.
    try {
        const TLodMeshContent mesh = ExternalMeshContent(objeto, name);
        return BuildMeshPackage(mesh, ContentGuid(mesh));
    } catch (const PelliscaError& e) {
        throw PelliscaError("The mesh file " + ExternalMeshFileName(name) +
                            " cannot be written: " + e.what());
    }
}

} // namespace pellisca
