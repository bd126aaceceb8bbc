/*
 * Reads the level-of-detail part that follows the plain mesh body: collapse lists, faces, wedges,
 * materials and tuning values. The base ReadData must run first, since it leaves the stream where
 * this part begins; after that, array reads and single values share one position. The face,
 * material and wedge counts replace the zeros that the base mesh reports.
 */
#include "packagelib/TUTObjectClassLodMesh.h"

#include "packagelib/MeshBodyReader.h"

namespace pellisca {

namespace {

// Two bytes of vertex index and one each for U and V; the lambda reading wedges must consume
// exactly this much.
constexpr std::size_t kWedgeSize = 4;
constexpr std::size_t kMaterialSize = 8;

} // namespace

TUTObjectClassLodMesh::TUTObjectClassLodMesh(TUTPackage& package, int exportIndex)
    : TUTObjectClassMesh(package, exportIndex) {}

void TUTObjectClassLodMesh::InitData() {
    TUTObjectClassMesh::InitData();
    Wedges.clear();
    Faces.clear();
    Materials.clear();
    CollapsePoints.clear();
    FaceLevel.clear();
    CollapseWedges.clear();
    SpecialFaces.clear();
    RemapAnimVerts.clear();
    // These numbers are reset only here, not in FreeData, so after a release they keep their last
    // values until the next parse.
    ModelVerts = 0;
    SpecialVerts = 0;
    OldFrameVerts = 0;
    MeshScaleMax = 0.0f;
    LODHysteresis = 0.0f;
    LODStrength = 0.0f;
    LODMinVerts = 0.0f;
    LODMorph = 0.0f;
    LODZDisplace = 0.0f;
}

void TUTObjectClassLodMesh::FreeData() {
    Wedges = {};
    Faces = {};
    Materials = {};
    CollapsePoints = {};
    FaceLevel = {};
    CollapseWedges = {};
    SpecialFaces = {};
    RemapAnimVerts = {};
    TUTObjectClassMesh::FreeData();
}

void TUTObjectClassLodMesh::ReadData() {
    TUTObjectClassMesh::ReadData();
    TUTStream& s = GetData();
    TMeshBodyReader reader(s);
    // The collapse lists stand on both sides of the faces, so the reads can't be grouped by type.
    CollapsePoints = reader.Words();
    FaceLevel = reader.Words();
    Faces = reader.Faces();
    CollapseWedges = reader.Words();
    Wedges = reader.Array<TMeshWedge>(kWedgeSize, [&s] {
        TMeshWedge wedge;
        wedge.VertexIndex = s.ReadWord();
        wedge.U = s.ReadByte();
        wedge.V = s.ReadByte();
        return wedge;
    });
    Materials = reader.Array<TMeshMaterial>(kMaterialSize, [&s] {
        TMeshMaterial material;
        material.PolyFlags = s.ReadUInt32();
        material.TextureIndex = s.ReadInt32();
        return material;
    });
    // Same record form as Faces but a separate list, which FaceCount and GetFace do not cover.
    SpecialFaces = reader.Faces();
    ModelVerts = s.ReadInt32();
    SpecialVerts = s.ReadInt32();
    MeshScaleMax = s.ReadFloat();
    LODHysteresis = s.ReadFloat();
    LODStrength = s.ReadFloat();
    // Converted by value: a stored 10 becomes 10.0f. ReadFloat would reinterpret the integer's
    // bits as a different number.
    LODMinVerts = static_cast<float>(s.ReadInt32());
    LODMorph = s.ReadFloat();
    LODZDisplace = s.ReadFloat();
    RemapAnimVerts = reader.Words();
    OldFrameVerts = s.ReadInt32();
}

int TUTObjectClassLodMesh::FaceCount() const {
    CheckRead();
    return static_cast<int>(Faces.size());
}

const TMeshFace& TUTObjectClassLodMesh::GetFace(int i) const {
    CheckRead();
    return MeshItemAt(Faces, i);
}

int TUTObjectClassLodMesh::MaterialCount() const {
    CheckRead();
    return static_cast<int>(Materials.size());
}

const TMeshMaterial& TUTObjectClassLodMesh::GetMaterial(int i) const {
    CheckRead();
    return MeshItemAt(Materials, i);
}

int TUTObjectClassLodMesh::WedgeCount() const {
    CheckRead();
    return static_cast<int>(Wedges.size());
}

const TMeshWedge& TUTObjectClassLodMesh::GetWedge(int i) const {
    CheckRead();
    return MeshItemAt(Wedges, i);
}

} // namespace pellisca
