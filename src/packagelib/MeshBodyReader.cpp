/*
 * Decodes mesh and animation records from one shared stream, reading the fields in stored order.
 * Each record method leaves the stream just past its record, so the readers nest: AnimSeqs reads a
 * count and calls AnimSeq for each element, which in turn reads a counted array of notifies. A
 * read added, dropped or moved shifts everything decoded after it.
 */
#include "packagelib/MeshBodyReader.h"

#include "platform/ByteReader.h"

namespace pellisca {

EMeshArrayCountError::EMeshArrayCountError(std::int64_t count, std::size_t elementSize,
                                           std::size_t position, std::size_t bytesLeft)
    : PelliscaError(CountDoesNotFitMessage(count, elementSize, static_cast<std::int64_t>(position),
                                           bytesLeft, "mesh array")) {}

std::size_t TMeshBodyReader::Count(std::size_t minElementSize) {
    return CheckCount(stream_.ReadIndex(), minElementSize);
}

std::size_t TMeshBodyReader::CheckCount(std::int64_t count, std::size_t minElementSize) {
    // Count has already consumed the index here, so only the bytes after it are weighed. With 20
    // bytes left and 12-byte vectors a count of 1 fits, while 2 would need 24 and throws.
    if (!CountFits(count, minElementSize, stream_.Remaining())) {
        throw EMeshArrayCountError(count, minElementSize, stream_.FileOffset(),
                                   stream_.Remaining());
    }
    return static_cast<std::size_t>(count);
}

TUTVector TMeshBodyReader::Vector() {
    TUTVector v;
    v.X = stream_.ReadFloat();
    v.Y = stream_.ReadFloat();
    v.Z = stream_.ReadFloat();
    return v;
}

TUTRotator TMeshBodyReader::Rotator() {
    TUTRotator r;
    r.Pitch = stream_.ReadInt32();
    r.Yaw = stream_.ReadInt32();
    r.Roll = stream_.ReadInt32();
    return r;
}

TUTQuat TMeshBodyReader::Quat() {
    TUTQuat q;
    q.X = stream_.ReadFloat();
    q.Y = stream_.ReadFloat();
    q.Z = stream_.ReadFloat();
    q.W = stream_.ReadFloat();
    return q;
}

// Two vectors of 12 bytes and one flag byte make up the 25 bytes of kBoundingBoxSize.
TUTBoundingBox TMeshBodyReader::BoundingBox() {
    TUTBoundingBox box;
    box.Min = Vector();
    box.Max = Vector();
    box.IsValid = stream_.ReadByte();
    return box;
}

TUTBoundingSphere TMeshBodyReader::BoundingSphere(bool storesW) {
    TUTBoundingSphere sphere;
    sphere.Center = Vector();
    // Without a stored W nothing is consumed, so a wrong storesW puts all later reads off by four
    // bytes.
    sphere.W = storesW ? stream_.ReadFloat() : -1.0f;
    return sphere;
}

TUT_Struct_AnimSeq TMeshBodyReader::AnimSeq() {
    TUT_Struct_AnimSeq seq;
    seq.Name = stream_.ReadIndex();
    seq.Group = stream_.ReadIndex();
    seq.StartFrame = stream_.ReadInt32();
    seq.NumFrames = stream_.ReadInt32();
    // The notifies lie between NumFrames and Rate, so the whole array must be consumed before Rate
    // is read. A notify takes at least 5 bytes, four for the float and one for the shortest index.
    seq.Notifys = Array<TUT_Struct_AnimNotify>(kNotifyMinSize, [this] {
        TUT_Struct_AnimNotify notify;
        notify.Time = stream_.ReadFloat();
        notify.Function = stream_.ReadIndex();
        return notify;
    });
    seq.Rate = stream_.ReadFloat();
    return seq;
}

// A stored face is four 16-bit words, 8 bytes in all, though the fields that receive them are 32
// bits wide.
TMeshFace TMeshBodyReader::Face() {
    TMeshFace face;
    for (auto& wedge : face.WedgeIndex) {
        wedge = stream_.ReadWord();
    }
    face.MaterialIndex = stream_.ReadWord();
    return face;
}

// The three key arrays carry their own counts, so their lengths can differ; nothing here compares
// them.
TUT_Struct_AnalogTrack TMeshBodyReader::AnalogTrack() {
    TUT_Struct_AnalogTrack track;
    track.Flags = stream_.ReadUInt32();
    track.KeyRotations = Array<TUTQuat>(kQuatSize, [this] { return Quat(); });
    track.KeyPositions = Array<TUTVector>(kVectorSize, [this] { return Vector(); });
    track.KeyTimes = Array<float>(4, [this] { return stream_.ReadFloat(); });
    return track;
}

std::vector<std::uint16_t> TMeshBodyReader::Words() {
    return Array<std::uint16_t>(2, [this] { return stream_.ReadWord(); });
}

std::vector<TUTVector> TMeshBodyReader::Vectors() {
    return Array<TUTVector>(kVectorSize, [this] { return Vector(); });
}

std::vector<TUT_Struct_AnimSeq> TMeshBodyReader::AnimSeqs() {
    // The minimum of 15 is two one-byte indices, 8 bytes of frame numbers, a one-byte count and a
    // 4-byte rate. Longer sequences are still caught by the checks on their own notifies and
    // reads.
    return Array<TUT_Struct_AnimSeq>(kAnimSeqMinSize, [this] { return AnimSeq(); });
}

std::vector<TMeshFace> TMeshBodyReader::Faces() {
    return Array<TMeshFace>(kFaceSize, [this] { return Face(); });
}

} // namespace pellisca
