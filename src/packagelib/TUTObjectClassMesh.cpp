/*
 * Reads a vertex mesh: vertices in one of two encodings, then triangles, sequences, bounds,
 * textures and placement, with the package version deciding which fields are present. ReadVertices
 * picks the encoding and leaves the stream behind the last vertex, where ReadData carries on. The
 * vertices of all frames lie in one array, FrameVerts to a frame, and GetFrameVert and GetFrame
 * work out positions in it. Faces, materials and wedges count as 0 here, for subclasses to
 * override.
 */
#include "packagelib/TUTObjectClassMesh.h"

#include "packagelib/MeshBodyReader.h"
#include "packagelib/MeshVertexForm.h"
#include "packagelib/TUTPackage.h"
#include "platform/LittleEndian.h"

namespace pellisca {

namespace {

// Three 2-byte indices, three U and V byte pairs, and two 4-byte values: 6 + 6 + 4 + 4 = 20. It
// must match what ReadTri consumes.
constexpr std::size_t kTriSize = 20;
constexpr std::size_t kConnectSize = 8;

TMeshTri ReadTri(TUTStream& s) {
    TMeshTri tri;
    for (auto& index : tri.VertexIndex) {
        index = s.ReadWord();
    }
    // The coordinate pairs follow after all the indices; they are not interleaved corner by
    // corner.
    for (auto& uv : tri.UV) {
        uv.U = s.ReadByte();
        uv.V = s.ReadByte();
    }
    tri.PolyFlags = s.ReadUInt32();
    tri.TextureIndex = s.ReadInt32();
    return tri;
}

} // namespace

TUTObjectClassMesh::TUTObjectClassMesh(TUTPackage& package, int exportIndex)
    : TUTObjectClassPrimitive(package, exportIndex) {}

void TUTObjectClassMesh::InitData() {
    TUTObjectClassPrimitive::InitData();
    Verts.clear();
    Tris.clear();
    Textures.clear();
    AnimSeqs.clear();
    Connects.clear();
    MeshBoundingBox = {};
    MeshBoundingSphere = {};
    VertLinks.clear();
    FrameBoundingBoxes.clear();
    FrameBoundingSpheres.clear();
    Scale = {};
    Origin = {};
    RotOrigin = {};
    FrameVerts = 0;
    AnimFrames = 0;
    ANDFlags = 0;
    ORFlags = 0;
    CurPoly = 0;
    CurVertex = 0;
    TextureLOD.clear();
    WideVertices = false;
}

void TUTObjectClassMesh::FreeData() {
    Verts = {};
    Tris = {};
    Textures = {};
    AnimSeqs = {};
    Connects = {};
    VertLinks = {};
    FrameBoundingBoxes = {};
    FrameBoundingSpheres = {};
    TextureLOD = {};
    TUTObjectClassPrimitive::FreeData();
}

void TUTObjectClassMesh::ReadVertices() {
    TUTStream& s = GetData();
    TMeshBodyReader reader(s);
    const int version = GetPackage().GetVersion();
    // Stays 0 before version 62, where no end position is stored.
    std::int64_t endPosition = 0;
    if (version >= 62) {
        // The stored position counts from the start of the file, while positions in Data count
        // from the start of the block: 5000 in a block starting at 4200 becomes 800. The
        // subtraction is done in 64 bits so it can't overflow.
        endPosition = std::int64_t{s.ReadInt32()} - GetSerialStart();
    }
    // Negative or too large, the count fails the check below.
    const std::int32_t count = s.ReadIndex();
    // The position is taken after the count was read, so it marks the first vertex and can be set
    // against endPosition.
    WideVertices = UsesWideVertices(GetPackage().GetGameVariant(), count, endPosition,
                                    static_cast<std::int64_t>(s.GetPosition()));
    const std::size_t size = WideVertices ? kWideVertexSize : kPackedVertexSize;
    Verts.resize(reader.CheckCount(count, size));
    // The count was checked against the bytes left: decode straight from them.
    const std::uint8_t* p = s.Bytes().data() + s.GetPosition();
    // Captures p by reference, so the offsets follow it as the loop advances; a copy would decode
    // the first vertex again and again.
    const auto word = [&p](std::size_t at) { return ReadU16Le(p + at); };
    for (auto& vert : Verts) {
        if (WideVertices) {
            vert = UnpackWideVertex(word(0), word(2), word(4));
        } else {
            // The low word comes first: words 0x5678 and 0x1234 combine to 0x12345678.
            vert = UnpackPackedVertex(std::uint32_t{word(0)} | (std::uint32_t{word(2)} << 16));
        }
        p += size;
    }
    // Decoding through the pointer did not move the stream, so it is advanced here by the whole
    // vertex block; otherwise the triangles would be read from vertex bytes.
    s.Skip(static_cast<std::int64_t>(Verts.size() * size));
}

void TUTObjectClassMesh::ReadData() {
    TUTObjectClassPrimitive::ReadData();
    TUTStream& s = GetData();
    TMeshBodyReader reader(s);
    const int version = GetPackage().GetVersion();
    const bool v62 = version >= 62;

    ReadVertices();
    if (v62) {
        // From version 62 on an extra int32 stands here, before Connects and before VertLinks. The
        // values are dropped but must be consumed, or the fields behind them shift by four bytes.
        s.ReadInt32();
    }
    Tris = reader.Array<TMeshTri>(kTriSize, [&s] { return ReadTri(s); });
    AnimSeqs = reader.AnimSeqs();
    if (v62) {
        s.ReadInt32();
    }
    Connects = reader.Array<TMeshConnect>(kConnectSize, [&s] {
        TMeshConnect connect;
        connect.NumVertTriangles = s.ReadInt32();
        connect.TriangleListOffset = s.ReadInt32();
        return connect;
    });
    MeshBoundingBox = reader.BoundingBox();
    MeshBoundingSphere = reader.BoundingSphere(v62);
    if (v62) {
        s.ReadInt32();
    }
    VertLinks = reader.Array<std::int32_t>(4, [&s] { return s.ReadInt32(); });
    // One byte is the least a compact index takes, so this is a lower bound and not the record
    // size.
    Textures = reader.Array<std::int32_t>(1, [&s] { return s.ReadIndex(); });
    FrameBoundingBoxes = reader.Array<TUTBoundingBox>(TMeshBodyReader::kBoundingBoxSize,
                                                      [&reader] { return reader.BoundingBox(); });
    // Spheres are four bytes longer from version 62 on, so the element size and the flag passed to
    // BoundingSphere must change together.
    FrameBoundingSpheres = reader.Array<TUTBoundingSphere>(
        v62 ? 16 : 12, [&reader, v62] { return reader.BoundingSphere(v62); });
    FrameVerts = s.ReadInt32();
    AnimFrames = s.ReadInt32();
    ANDFlags = s.ReadUInt32();
    ORFlags = s.ReadUInt32();
    Scale = reader.Vector();
    Origin = reader.Vector();
    RotOrigin = reader.Rotator();
    CurPoly = s.ReadInt32();
    CurVertex = s.ReadInt32();
    // Version 65 stores one bare float, later versions a counted array; both end up in TextureLOD.
    // Older packages have neither, and the list stays empty as InitData left it.
    if (version == 65) {
        TextureLOD.assign(1, s.ReadFloat());
    } else if (version >= 66) {
        TextureLOD = reader.Array<float>(4, [&s] { return s.ReadFloat(); });
    }
}

int TUTObjectClassMesh::FrameCount() const {
    CheckRead();
    return AnimFrames;
}

int TUTObjectClassMesh::AnimSeqCount() const {
    CheckRead();
    return static_cast<int>(AnimSeqs.size());
}

TUT_Struct_AnimSeq TUTObjectClassMesh::GetAnimSeq(int i) const {
    CheckRead();
    return MeshItemAt(AnimSeqs, i);
}

int TUTObjectClassMesh::TextureRefCount() const {
    CheckRead();
    return static_cast<int>(Textures.size());
}

std::int32_t TUTObjectClassMesh::GetTextureRef(int i) const {
    CheckRead();
    return MeshItemAt(Textures, i);
}

int TUTObjectClassMesh::TriCount() const {
    CheckRead();
    return static_cast<int>(Tris.size());
}

const TMeshTri& TUTObjectClassMesh::GetTri(int i) const {
    CheckRead();
    return MeshItemAt(Tris, i);
}

int TUTObjectClassMesh::VertCount() const {
    CheckRead();
    return static_cast<int>(Verts.size());
}

const TMeshVertex& TUTObjectClassMesh::GetVert(int i) const {
    CheckRead();
    return MeshItemAt(Verts, i);
}

const TMeshVertex& TUTObjectClassMesh::GetFrameVert(int frame, int vertex) const {
    CheckRead();
    // The vertex needs its own test because a too large one would land in another frame: with 10
    // vertices per frame, frame 0 vertex 12 is really frame 1 vertex 2. The error carries the
    // vertex if that is out of range, else the frame.
    if (frame < 0 || vertex < 0 || vertex >= FrameVerts) {
        throw EListIndexError(vertex < 0 || vertex >= FrameVerts ? vertex : frame);
    }
    // A frame past the end is not caught above; it shows only as an index beyond Verts.
    return MeshItemAt(Verts, static_cast<long long>(frame) * FrameVerts + vertex);
}

std::span<const TMeshVertex> TUTObjectClassMesh::GetFrame(int frame) const {
    CheckRead();
    const long long first = static_cast<long long>(frame) * FrameVerts;
    // The frame must fit completely. With 25 vertices and 10 per frame, frame 2 would run from 20
    // to 30 and is refused, although item 23 exists.
    if (frame < 0 || FrameVerts < 0 || first + FrameVerts > static_cast<long long>(Verts.size())) {
        throw EListIndexError(frame);
    }
    // A view into Verts without a copy: it must not be used after the last ReleaseObject or a new
    // parse.
    return std::span<const TMeshVertex>(Verts).subspan(static_cast<std::size_t>(first),
                                                       static_cast<std::size_t>(FrameVerts));
}

int TUTObjectClassMesh::FaceCount() const {
    // Even the fixed answer requires a prior ReadObject, so callers meet the same rule here as in
    // subclasses with real counts.
    CheckRead();
    return 0;
}

int TUTObjectClassMesh::MaterialCount() const {
    CheckRead();
    return 0;
}

int TUTObjectClassMesh::WedgeCount() const {
    CheckRead();
    return 0;
}

} // namespace pellisca
