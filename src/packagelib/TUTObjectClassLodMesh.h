#pragma once

#include "packagelib/TUTObjectClassMesh.h"

namespace pellisca {

// A mesh with level of detail: faces of three wedges, each wedge naming a
// vertex of a frame and carrying its texture coordinates; a face's material
// gives its texture slot.
class TUTObjectClassLodMesh : public TUTObjectClassMesh {
public:
    TUTObjectClassLodMesh(TUTPackage& package, int exportIndex);

    int FaceCount() const override;
    const TMeshFace& GetFace(int i) const;
    int MaterialCount() const override;
    const TMeshMaterial& GetMaterial(int i) const;
    int WedgeCount() const override;
    const TMeshWedge& GetWedge(int i) const;

    std::vector<TMeshWedge> Wedges;
    std::vector<TMeshFace> Faces;
    std::vector<TMeshMaterial> Materials;
    std::vector<std::uint16_t> CollapsePoints;
    std::vector<std::uint16_t> FaceLevel;
    std::vector<std::uint16_t> CollapseWedges;
    std::vector<TMeshFace> SpecialFaces;
    std::vector<std::uint16_t> RemapAnimVerts;
    std::int32_t ModelVerts = 0;
    std::int32_t SpecialVerts = 0;
    std::int32_t OldFrameVerts = 0;
    float MeshScaleMax = 0.0f;
    float LODHysteresis = 0.0f;
    float LODStrength = 0.0f;
    float LODMinVerts = 0.0f; // stored as an int32
    float LODMorph = 0.0f;
    float LODZDisplace = 0.0f;

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;
};

} // namespace pellisca
