/*
 * Reads the skeletal part of a mesh, which begins where the LodMesh part of the data ends. The
 * arrays and single values are read in stored order through one stream that the mesh body reader
 * shares, so a step moved or left out would misread all that follows. The accessors check that the
 * object was read before they use an array.
 */
#include "packagelib/TUTObjectClassSkeletalMesh.h"

#include "packagelib/MeshBodyReader.h"

namespace pellisca {

namespace {

// Two words and two floats: 2 + 2 + 4 + 4.
constexpr std::size_t kExtWedgeSize = 12;
// The name index takes at least 1 byte. Flags add 4, the quaternion 16, the position 12, the
// length 4, the three sizes 12, and the child count and parent index 4 each, which makes 57.
constexpr std::size_t kBoneMinSize = 57; // one-byte name index
constexpr std::size_t kBoneWeightIndexSize = 8;
constexpr std::size_t kBoneWeightSize = 4;

} // namespace

TUTObjectClassSkeletalMesh::TUTObjectClassSkeletalMesh(TUTPackage& package, int exportIndex)
    : TUTObjectClassLodMesh(package, exportIndex) {}

void TUTObjectClassSkeletalMesh::InitData() {
    TUTObjectClassLodMesh::InitData();
    ExtWedges.clear();
    Points.clear();
    RefSkeleton.clear();
    BoneWeightIndices.clear();
    BoneWeights.clear();
    LocalPoints.clear();
    SkeletalDepth = 0;
    DefaultAnimation = 0;
    WeaponBoneIndex = 0;
    WeaponAdjust = {};
}

// Empties the arrays before the base frees its part; the single values keep their contents until
// InitData resets them.
void TUTObjectClassSkeletalMesh::FreeData() {
    ExtWedges = {};
    Points = {};
    RefSkeleton = {};
    BoneWeightIndices = {};
    BoneWeights = {};
    LocalPoints = {};
    TUTObjectClassLodMesh::FreeData();
}

void TUTObjectClassSkeletalMesh::ReadData() {
    TUTObjectClassLodMesh::ReadData();
    TUTStream& s = GetData();
    TMeshBodyReader reader(s);
    ExtWedges = reader.Array<TMeshExtWedge>(kExtWedgeSize, [&s] {
        TMeshExtWedge wedge;
        wedge.VertexIndex = s.ReadWord();
        wedge.Flags = s.ReadWord();
        wedge.U = s.ReadFloat();
        wedge.V = s.ReadFloat();
        return wedge;
    });
    Points = reader.Vectors();
    RefSkeleton = reader.Array<TMeshBone>(kBoneMinSize, [&s, &reader] {
        TMeshBone bone;
        bone.Name = s.ReadIndex();
        bone.Flags = s.ReadUInt32();
        bone.Orientation = reader.Quat();
        bone.Position = reader.Vector();
        bone.Length = s.ReadFloat();
        bone.XSize = s.ReadFloat();
        bone.YSize = s.ReadFloat();
        bone.ZSize = s.ReadFloat();
        bone.NumChildren = s.ReadInt32();
        bone.ParentIndex = s.ReadInt32();
        return bone;
    });
    BoneWeightIndices = reader.Array<TMeshBoneWeightIndex>(kBoneWeightIndexSize, [&s] {
        TMeshBoneWeightIndex index;
        index.WeightIndex = s.ReadWord();
        index.Number = s.ReadWord();
        index.DetailA = s.ReadWord();
        index.DetailB = s.ReadWord();
        return index;
    });
    BoneWeights = reader.Array<TMeshBoneWeight>(kBoneWeightSize, [&s] {
        // Both words are widened to 32 bits before the shift, so a weight with its top bit set
        // does not move into a sign bit. Point 3 with weight 0x8000 packs to 0x80000003.
        const std::uint32_t point = s.ReadWord();
        const std::uint32_t weight = s.ReadWord();
        return TMeshBoneWeight{point | (weight << 16)};
    });
    LocalPoints = reader.Vectors();
    SkeletalDepth = s.ReadInt32();
    DefaultAnimation = s.ReadIndex();
    WeaponBoneIndex = s.ReadInt32();
    WeaponAdjust.Origin = reader.Vector();
    WeaponAdjust.XAxis = reader.Vector();
    WeaponAdjust.YAxis = reader.Vector();
    WeaponAdjust.ZAxis = reader.Vector();
}

int TUTObjectClassSkeletalMesh::PointCount() const {
    CheckRead();
    return static_cast<int>(Points.size());
}

const TUTVector& TUTObjectClassSkeletalMesh::GetPoint(int i) const {
    CheckRead();
    return MeshItemAt(Points, i);
}

int TUTObjectClassSkeletalMesh::BoneCount() const {
    CheckRead();
    return static_cast<int>(RefSkeleton.size());
}

// Returns a copy of the bone, whereas GetPoint returns a reference into Points.
TMeshBone TUTObjectClassSkeletalMesh::GetBone(int i) const {
    CheckRead();
    return MeshItemAt(RefSkeleton, i);
}

} // namespace pellisca
