#pragma once

#include "packagelib/MeshTypes.h"
#include "packagelib/TUTObject.h"

#include <vector>

namespace pellisca {

// The animations of skeletal meshes: the bones they drive, one motion chunk
// per sequence and the sequences themselves.
class TUTObjectClassAnimation : public TUTObject {
public:
    TUTObjectClassAnimation(TUTPackage& package, int exportIndex);

    int RefBoneCount() const;
    const TMeshNamedBone& GetRefBone(int i) const;
    int MoveCount() const;
    const TUT_Struct_MotionChunk& GetMove(int i) const;
    int AnimSeqCount() const;
    TUT_Struct_AnimSeq GetAnimSeq(int i) const;

    std::vector<TMeshNamedBone> RefBones;
    std::vector<TUT_Struct_MotionChunk> Moves;
    std::vector<TUT_Struct_AnimSeq> AnimSeqs;

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;
};

// MeshAnimation objects hold the same body.
class TUTObjectClassMeshAnimation : public TUTObjectClassAnimation {
public:
    using TUTObjectClassAnimation::TUTObjectClassAnimation;
};

} // namespace pellisca
