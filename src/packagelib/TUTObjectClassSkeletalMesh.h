#pragma once

#include "packagelib/TUTObjectClassLodMesh.h"

namespace pellisca {

// A skeletal mesh: the LodMesh part with one frame, then the reference pose
// (Points, which the wedges index), the skeleton and the bone weights.
class TUTObjectClassSkeletalMesh : public TUTObjectClassLodMesh {
public:
    TUTObjectClassSkeletalMesh(TUTPackage& package, int exportIndex);

    int PointCount() const;
    const TUTVector& GetPoint(int i) const;
    int BoneCount() const;
    TMeshBone GetBone(int i) const;

    std::vector<TMeshExtWedge> ExtWedges;
    std::vector<TUTVector> Points;
    std::vector<TMeshBone> RefSkeleton;
    std::vector<TMeshBoneWeightIndex> BoneWeightIndices;
    std::vector<TMeshBoneWeight> BoneWeights;
    std::vector<TUTVector> LocalPoints;
    std::int32_t SkeletalDepth = 0;
    std::int32_t DefaultAnimation = 0; // object reference
    std::int32_t WeaponBoneIndex = 0;
    TMeshWeaponAdjust WeaponAdjust;

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;
};

} // namespace pellisca
