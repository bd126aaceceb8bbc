/*
 * Reads the bones, motion chunks and sequences of an animation object in a single pass over its
 * data block. ReadData lets the base consume the leading part first, and from there the order of
 * the reads is the stored layout. The accessors need a prior ReadObject and leave the index to
 * MeshItemAt.
 */
#include "packagelib/TUTObjectClassAnimation.h"

#include "packagelib/MeshBodyReader.h"

namespace pellisca {

namespace {

// A compact index takes at least one byte, and the flags and parent index four each: 1 + 4 + 4 =
// 9.
constexpr std::size_t kNamedBoneMinSize = 9;
// Root speed, time, start bone, flags, two empty counts, an empty root track.
constexpr std::size_t kMotionChunkMinSize =
    12 + 4 + 4 + 4 + 1 + 1 + TMeshBodyReader::kAnalogTrackMinSize;

} // namespace

TUTObjectClassAnimation::TUTObjectClassAnimation(TUTPackage& package, int exportIndex)
    : TUTObject(package, exportIndex) {}

void TUTObjectClassAnimation::InitData() {
    TUTObject::InitData();
    RefBones.clear();
    Moves.clear();
    AnimSeqs.clear();
}

void TUTObjectClassAnimation::FreeData() {
    RefBones = {};
    Moves = {};
    AnimSeqs = {};
    TUTObject::FreeData();
}

void TUTObjectClassAnimation::ReadData() {
    TUTObject::ReadData();
    TUTStream& s = GetData();
    // Works on the same stream as s, so calls through either advance one shared position and can
    // be mixed freely below.
    TMeshBodyReader reader(s);
    RefBones = reader.Array<TMeshNamedBone>(kNamedBoneMinSize, [&s] {
        TMeshNamedBone bone;
        bone.Name = s.ReadIndex();
        bone.Flags = s.ReadUInt32();
        bone.ParentIndex = s.ReadInt32();
        return bone;
    });
    // A chunk varies in length because of its two inner arrays and its tracks, so only a minimum
    // size can be given. The root track comes after all bone tracks; reading it earlier would
    // shift everything behind it.
    Moves = reader.Array<TUT_Struct_MotionChunk>(kMotionChunkMinSize, [&s, &reader] {
        TUT_Struct_MotionChunk chunk;
        chunk.RootSpeed = reader.Vector();
        chunk.TrackTime = s.ReadFloat();
        chunk.StartBone = s.ReadInt32();
        chunk.Flags = s.ReadUInt32();
        chunk.BoneIndices = reader.Array<std::int32_t>(4, [&s] { return s.ReadInt32(); });
        chunk.BoneTracks = reader.Array<TUT_Struct_AnalogTrack>(
            TMeshBodyReader::kAnalogTrackMinSize, [&reader] { return reader.AnalogTrack(); });
        chunk.RootTrack = reader.AnalogTrack();
        return chunk;
    });
    AnimSeqs = reader.AnimSeqs();
}

int TUTObjectClassAnimation::RefBoneCount() const {
    CheckRead();
    return static_cast<int>(RefBones.size());
}

const TMeshNamedBone& TUTObjectClassAnimation::GetRefBone(int i) const {
    CheckRead();
    return MeshItemAt(RefBones, i);
}

int TUTObjectClassAnimation::MoveCount() const {
    CheckRead();
    return static_cast<int>(Moves.size());
}

const TUT_Struct_MotionChunk& TUTObjectClassAnimation::GetMove(int i) const {
    CheckRead();
    return MeshItemAt(Moves, i);
}

int TUTObjectClassAnimation::AnimSeqCount() const {
    CheckRead();
    return static_cast<int>(AnimSeqs.size());
}

// Returns a copy, which outlives ReleaseObject; the references from GetRefBone and GetMove do not.
TUT_Struct_AnimSeq TUTObjectClassAnimation::GetAnimSeq(int i) const {
    CheckRead();
    return MeshItemAt(AnimSeqs, i);
}

} // namespace pellisca
