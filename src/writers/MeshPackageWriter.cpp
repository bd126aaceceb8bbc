// The mesh package: header, name table, the LodMesh body, two imports
// (Engine and its class LodMesh) and one export. The body's offset follows
// from the name table, so the absolute end offsets the body stores ahead of
// its lazily loaded arrays are written relative and moved when it is placed.

#include "writers/MeshPackageWriter.h"

#include "packagelib/MeshVertexForm.h"
#include "packagelib/TUTPackage.h"
#include "writers/UtxNames.h"
#include "writers/UtxProperties.h"
#include "writers/UtxStream.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace pellisca {

namespace {

// Import references of the class and its package.
constexpr std::int32_t kEngineRef = -1;
constexpr std::int32_t kLodMeshRef = -2;

struct TBodyWriter {
    TUtxStream Body;
    TUtxNames& Names;
    std::vector<std::size_t> EndOffsets; // positions of ends relative to the body

    void Float(float value) { Body.WriteUInt32(std::bit_cast<std::uint32_t>(value)); }
    void Vector(const TUTVector& v) {
        Float(v.X);
        Float(v.Y);
        Float(v.Z);
    }
    void Count(std::size_t count) { WriteCompactIndex(Body, static_cast<std::int32_t>(count)); }
    // An int32 that will hold where the array written after it ends.
    std::size_t EndMark() {
        EndOffsets.push_back(Body.Position());
        Body.WriteInt32(0);
        return EndOffsets.back();
    }
    void SetEnd(std::size_t mark) {
        Body.PatchInt32(mark, static_cast<std::int32_t>(Body.Position()));
    }
    void Words(std::size_t count, bool identity) {
        Count(count);
        for (std::size_t i = 0; i < count; ++i) {
            Body.WriteWord(identity ? static_cast<std::uint16_t>(i) : 0);
        }
    }
};

// Bounds in the units of the packed fields (eighths of x and y, quarters
// of z), as the game's own meshes store them.
struct TBounds {
    TUTVector Min{1e30f, 1e30f, 1e30f};
    TUTVector Max{-1e30f, -1e30f, -1e30f};
    std::vector<TUTVector> Points;

    void Add(const TMeshVertex& v) {
        const TUTVector p{v.X * 8.0f, v.Y * 8.0f, v.Z * 4.0f};
        Min = {std::min(Min.X, p.X), std::min(Min.Y, p.Y), std::min(Min.Z, p.Z)};
        Max = {std::max(Max.X, p.X), std::max(Max.Y, p.Y), std::max(Max.Z, p.Z)};
        Points.push_back(p);
    }
    void WriteBox(TBodyWriter& w) const {
        w.Vector(Min);
        w.Vector(Max);
        w.Body.WriteByte(1); // valid
    }
    // Centred on the box, reaching the farthest point.
    void WriteSphere(TBodyWriter& w) const {
        const TUTVector c{(Min.X + Max.X) / 2, (Min.Y + Max.Y) / 2, (Min.Z + Max.Z) / 2};
        float radius = 0.0f;
        for (const TUTVector& p : Points) {
            const float dx = p.X - c.X, dy = p.Y - c.Y, dz = p.Z - c.Z;
            radius = std::max(radius, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
        w.Vector(c);
        w.Float(radius);
    }
};

int TextureSlots(const TLodMeshContent& mesh) {
    int slots = 0;
    for (const TMeshMaterial& material : mesh.Materials) {
        slots = std::max(slots, material.TextureIndex + 1);
    }
    return slots;
}

void WriteMeshPart(TBodyWriter& w, const TLodMeshContent& mesh) {
    const auto frameVerts = static_cast<std::size_t>(mesh.FrameVerts);
    const std::size_t frames = mesh.Verts.size() / frameVerts;
    std::vector<std::uint32_t> packed;
    packed.reserve(mesh.Verts.size());
    TBounds all;
    std::vector<TBounds> perFrame(frames);
    for (std::size_t i = 0; i < mesh.Verts.size(); ++i) {
        packed.push_back(PackMeshVertex(mesh.Verts[i]));
        // The bounds describe what the file holds: the unpacked vertex.
        const TMeshVertex stored = UnpackPackedVertex(packed.back());
        all.Add(stored);
        perFrame[i / frameVerts].Add(stored);
    }

    WriteCompactIndex(w.Body, w.Names.AddName("None")); // no properties
    all.WriteBox(w);                                    // the primitive's bounds
    all.WriteSphere(w);

    const std::size_t vertsEnd = w.EndMark();
    w.Count(packed.size());
    for (const std::uint32_t p : packed) {
        w.Body.WriteUInt32(p);
    }
    w.SetEnd(vertsEnd);
    const std::size_t trisEnd = w.EndMark();
    w.Count(0); // no triangles: the faces are below
    w.SetEnd(trisEnd);

    w.Count(mesh.Sequences.size());
    for (const TLodMeshSequence& seq : mesh.Sequences) {
        WriteCompactIndex(w.Body, w.Names.AddName(seq.Name));
        WriteCompactIndex(w.Body, w.Names.AddName(seq.Group));
        w.Body.WriteInt32(seq.StartFrame);
        w.Body.WriteInt32(seq.NumFrames);
        w.Count(0); // notifys
        w.Float(seq.Rate);
    }
    const std::size_t connectsEnd = w.EndMark();
    w.Count(0);
    w.SetEnd(connectsEnd);
    all.WriteBox(w); // the mesh's bounds
    all.WriteSphere(w);
    const std::size_t linksEnd = w.EndMark();
    w.Count(0);
    w.SetEnd(linksEnd);

    const int slots = TextureSlots(mesh);
    w.Count(static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        WriteCompactIndex(w.Body, 0); // skins are set by the game
    }
    w.Count(frames);
    for (const TBounds& b : perFrame) {
        b.WriteBox(w);
    }
    w.Count(frames);
    for (const TBounds& b : perFrame) {
        b.WriteSphere(w);
    }
    w.Body.WriteInt32(mesh.FrameVerts);
    w.Body.WriteInt32(static_cast<std::int32_t>(frames));
    w.Body.WriteUInt32(0xFFFFFFFFu); // ANDFlags
    w.Body.WriteUInt32(0);           // ORFlags
    w.Vector(mesh.Scale);
    w.Vector(mesh.Origin);
    w.Body.WriteInt32(mesh.RotOrigin.Pitch);
    w.Body.WriteInt32(mesh.RotOrigin.Yaw);
    w.Body.WriteInt32(mesh.RotOrigin.Roll);
    w.Body.WriteInt32(0); // CurPoly
    w.Body.WriteInt32(0); // CurVertex
    w.Count(static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        w.Float(1.0f); // TextureLOD
    }
}

void WriteLodPart(TBodyWriter& w, const TLodMeshContent& mesh) {
    const auto frameVerts = static_cast<std::size_t>(mesh.FrameVerts);
    w.Words(frameVerts, true);         // CollapsePoints: every vertex stays
    w.Words(mesh.Faces.size(), false); // FaceLevel
    w.Count(mesh.Faces.size());
    for (const TMeshFace& face : mesh.Faces) {
        for (const auto wedge : face.WedgeIndex) {
            w.Body.WriteWord(static_cast<std::uint16_t>(wedge));
        }
        w.Body.WriteWord(static_cast<std::uint16_t>(face.MaterialIndex));
    }
    w.Words(mesh.Wedges.size(), true); // CollapseWedges
    w.Count(mesh.Wedges.size());
    for (const TMeshWedge& wedge : mesh.Wedges) {
        w.Body.WriteWord(static_cast<std::uint16_t>(wedge.VertexIndex));
        w.Body.WriteByte(wedge.U);
        w.Body.WriteByte(wedge.V);
    }
    w.Count(mesh.Materials.size());
    for (const TMeshMaterial& material : mesh.Materials) {
        w.Body.WriteUInt32(material.PolyFlags);
        w.Body.WriteInt32(material.TextureIndex);
    }
    w.Count(0);                         // SpecialFaces
    w.Body.WriteInt32(mesh.FrameVerts); // ModelVerts
    w.Body.WriteInt32(0);               // SpecialVerts
    w.Float(1.0f);                      // MeshScaleMax
    w.Float(0.0f);                      // LODHysteresis
    w.Float(1.0f);                      // LODStrength
    w.Body.WriteInt32(mesh.FrameVerts); // LODMinVerts: never fewer than all
    w.Float(0.3f);                      // LODMorph
    w.Float(0.0f);                      // LODZDisplace
    w.Count(0);                         // RemapAnimVerts
    w.Body.WriteInt32(0);               // OldFrameVerts
}

} // namespace

std::vector<std::uint8_t> BuildMeshPackage(const TLodMeshContent& mesh, const TUTGuid& guid) {
    CheckLodMeshContent(mesh);
    TUtxNames names;
    for (const char* name : {"None", "Core", "Engine", "Package", "Class", "LodMesh"}) {
        names.AddName(name);
    }
    const int objectName = names.AddName(mesh.Name);
    TBodyWriter body{{}, names, {}};
    WriteMeshPart(body, mesh);
    WriteLodPart(body, mesh);

    TUtxStream file;
    file.WriteUInt32(kPackageSignature);
    file.WriteWord(kMeshPackageVersion);
    file.WriteWord(0);   // licensee
    file.WriteUInt32(1); // may be downloaded
    file.WriteInt32(names.Count());
    const std::size_t nameOffsetAt = file.Position();
    file.WriteInt32(0);
    file.WriteInt32(1); // exports
    const std::size_t exportOffsetAt = file.Position();
    file.WriteInt32(0);
    file.WriteInt32(2); // imports
    const std::size_t importOffsetAt = file.Position();
    file.WriteInt32(0);
    file.WriteBytes(guid);
    file.WriteInt32(1); // one generation: the whole package
    file.WriteInt32(1);
    file.WriteInt32(names.Count());

    file.PatchInt32(nameOffsetAt, static_cast<std::int32_t>(file.Position()));
    for (const TUTName& name : names.Entries()) {
        WriteNameEntryText(file, name.Text);
        file.WriteUInt32(name.Flags);
    }
    const std::size_t serialOffset = file.Position();
    for (const std::size_t at : body.EndOffsets) {
        body.Body.PatchInt32(at,
                             body.Body.ReadInt32At(at) + static_cast<std::int32_t>(serialOffset));
    }
    file.WriteBytes(body.Body.Bytes());

    file.PatchInt32(importOffsetAt, static_cast<std::int32_t>(file.Position()));
    const auto import = [&](const char* classPackage, const char* className, std::int32_t outer,
                            const char* object) {
        WriteCompactIndex(file, names.Find(classPackage));
        WriteCompactIndex(file, names.Find(className));
        file.WriteInt32(outer);
        WriteCompactIndex(file, names.Find(object));
    };
    import("Core", "Package", 0, "Engine");
    import("Core", "Class", kEngineRef, "LodMesh");

    file.PatchInt32(exportOffsetAt, static_cast<std::int32_t>(file.Position()));
    WriteCompactIndex(file, kLodMeshRef);
    WriteCompactIndex(file, 0); // super
    file.WriteInt32(0);         // package: the file itself
    WriteCompactIndex(file, objectName);
    file.WriteUInt32(kMeshExportFlags);
    WriteCompactIndex(file, static_cast<std::int32_t>(body.Body.Position()));
    WriteCompactIndex(file, static_cast<std::int32_t>(serialOffset));
    return std::move(file.Bytes());
}

} // namespace pellisca
