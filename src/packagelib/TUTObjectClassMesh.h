#pragma once

#include "packagelib/MeshTypes.h"
#include "packagelib/TUTObjectClassPrimitive.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// A vertex-animated mesh: every frame stores all its vertices, and the
// triangles carry their own texture coordinates and texture slot.
class TUTObjectClassMesh : public TUTObjectClassPrimitive {
public:
    TUTObjectClassMesh(TUTPackage& package, int exportIndex);

    // Accessors of the read data; each checks that the object was read and
    // that the index is inside its array (EListIndexError otherwise).
    int FrameCount() const;
    int AnimSeqCount() const;
    TUT_Struct_AnimSeq GetAnimSeq(int i) const;
    int TextureRefCount() const;
    std::int32_t GetTextureRef(int i) const;
    int TriCount() const;
    const TMeshTri& GetTri(int i) const;
    int VertCount() const; // all frames
    const TMeshVertex& GetVert(int i) const;
    // Vertex v of animation frame f.
    const TMeshVertex& GetFrameVert(int frame, int vertex) const;
    // The FrameVerts vertices of animation frame f.
    std::span<const TMeshVertex> GetFrame(int frame) const;
    // Faces, materials and wedges: none in a plain mesh.
    virtual int FaceCount() const;
    virtual int MaterialCount() const;
    virtual int WedgeCount() const;

    // Frame f's vertex v is entry f * FrameVerts + v.
    std::vector<TMeshVertex> Verts;
    std::vector<TMeshTri> Tris;
    std::vector<std::int32_t> Textures; // object references, one per slot
    std::vector<TUT_Struct_AnimSeq> AnimSeqs;
    std::vector<TMeshConnect> Connects;
    TUTBoundingBox MeshBoundingBox;
    TUTBoundingSphere MeshBoundingSphere;
    std::vector<std::int32_t> VertLinks;
    std::vector<TUTBoundingBox> FrameBoundingBoxes;
    std::vector<TUTBoundingSphere> FrameBoundingSpheres;
    TUTVector Scale;
    TUTVector Origin;
    TUTRotator RotOrigin;
    std::int32_t FrameVerts = 0;
    std::int32_t AnimFrames = 0;
    std::uint32_t ANDFlags = 0;
    std::uint32_t ORFlags = 0;
    std::int32_t CurPoly = 0;
    std::int32_t CurVertex = 0;
    std::vector<float> TextureLOD;
    // Whether the vertices were stored in the 8-byte form.
    bool WideVertices = false;

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;

private:
    void ReadVertices();
};

} // namespace pellisca
