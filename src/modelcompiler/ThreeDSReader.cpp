/*
 * Parses a tree of nested chunks into plain mesh data, then converts one chosen mesh into a
 * TObjeto3D. The reader descends from the main chunk through editor, object and triangle mesh
 * chunks, with each level bounded by the end of the chunk around it. Chunks of other kinds are
 * passed over by seeking to their end. Indices are checked once a mesh has been read in full, and
 * the later conversion relies on that when it uses face numbers as positions in its triangle list.
 */
#include "modelcompiler/ThreeDSReader.h"

#include "modelcompiler/ReaderLimits.h"
#include "platform/Error.h"

#include <cstdio>

namespace pellisca {

namespace {

constexpr std::uint16_t MainChunk = 0x4D4D;
constexpr std::uint16_t VersionChunk = 0x0002;
constexpr std::uint16_t EditorChunk = 0x3D3D;
constexpr std::uint16_t ObjectChunk = 0x4000;
constexpr std::uint16_t TriangleMeshChunk = 0x4100;
constexpr std::uint16_t VertexListChunk = 0x4110;
constexpr std::uint16_t FaceListChunk = 0x4120;
constexpr std::uint16_t FaceMaterialChunk = 0x4130;
constexpr std::uint16_t TexCoordChunk = 0x4140;
// A header is a 16-bit id followed by a 32-bit length.
constexpr std::size_t ChunkHeaderSize = 6;

std::string Hex(std::uint16_t id) {
    // "0x", four digits and the terminating zero take 7 of the 8 characters.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", id);
    return text;
}

struct Chunk {
    std::uint16_t Id = 0;
    std::size_t Start = 0; // of the header
    std::size_t End = 0;   // one past the chunk's last byte
};

// The chunk at r's position; it must end inside its parent.
Chunk NextChunk(ByteReader& r, std::size_t parentEnd) {
    Chunk c;
    c.Start = r.Position();
    // The subtraction is unsigned, so the position must not be past parentEnd; the callers' loops
    // test this before each call.
    if (parentEnd - c.Start < ChunkHeaderSize) {
        r.Fail("a chunk header at offset " + std::to_string(c.Start) + " overruns its parent");
    }
    c.Id = r.U16("a chunk header");
    const std::uint32_t length = r.U32("a chunk header");
    // The stored length counts the header too. Refusing anything below 6 also means that each
    // chunk moves the reader forward, so the loops over chunks come to an end.
    if (length < ChunkHeaderSize) {
        r.Fail("chunk " + Hex(c.Id) + " at offset " + std::to_string(c.Start) + " has a size of " +
               std::to_string(length) + " bytes, less than its header");
    }
    // The length is compared with the room left instead of being added to the start first. With 40
    // bytes left in the parent, a length of 40 passes and 41 fails.
    if (length > parentEnd - c.Start) {
        r.Fail("chunk " + Hex(c.Id) + " at offset " + std::to_string(c.Start) + " has a size of " +
               std::to_string(length) + " bytes that overruns its parent");
    }
    c.End = c.Start + length;
    return c;
}

// A zero-terminated name inside the chunk.
std::string CName(ByteReader& r, std::size_t end) {
    std::string s;
    while (true) {
        // The end is tested before each byte, so a name without its zero cannot run on into the
        // next chunk.
        if (r.Position() >= end) {
            r.Fail("a name runs past the end of its chunk");
        }
        const std::uint8_t c = r.U8("a name");
        if (c == 0) {
            return s;
        }
        s.push_back(static_cast<char>(c));
    }
}

void NeedInChunk(ByteReader& r, const Chunk& c, std::size_t count, std::size_t size,
                 const char* what) {
    const std::size_t left = c.End - r.Position();
    // Dividing rounds down, so a partial element does not count: 20 bytes left hold 2 faces of 8
    // bytes, and a claim of 3 fails.
    if (count > left / size) {
        r.Fail(std::string("chunk ") + Hex(c.Id) + " claims " + std::to_string(count) + " " + what +
               " but holds only " + std::to_string(left) + " bytes");
    }
}

void ReadFaceList(ByteReader& r, const Chunk& chunk, ThreeDSMesh& mesh) {
    const std::uint16_t count = r.U16("the face list");
    // A face takes 8 bytes: three 16-bit corners and 16 bits of flags.
    NeedInChunk(r, chunk, count, 8, "faces");
    // A repeated face list replaces the faces read before it.
    mesh.Faces.clear();
    mesh.Faces.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::array<std::uint16_t, 3> f{};
        for (auto& v : f) {
            v = r.U16("a face");
        }
        r.U16("a face"); // edge flags
        mesh.Faces.push_back(f);
    }
    // Whatever follows the faces inside this chunk is a run of nested chunks, of which the
    // material groups are kept.
    while (r.Position() < chunk.End) {
        const Chunk c = NextChunk(r, chunk.End);
        if (c.Id == FaceMaterialChunk) {
            ThreeDSFaceGroup group;
            group.Material = CName(r, c.End);
            const std::uint16_t n = r.U16("a face material group");
            NeedInChunk(r, c, n, 2, "group faces");
            group.Faces.reserve(n);
            for (std::uint16_t i = 0; i < n; ++i) {
                // Face numbers are stored unchecked here; CheckMesh compares them with the face
                // count later.
                group.Faces.push_back(r.U16("a face material group"));
            }
            mesh.Groups.push_back(std::move(group));
        }
        r.Seek(c.End);
    }
}

// The vertex, face and coordinate chunks may come in any order, because nothing here compares one
// with another.
void ReadTriangleMesh(ByteReader& r, const Chunk& chunk, ThreeDSMesh& mesh) {
    while (r.Position() < chunk.End) {
        const Chunk c = NextChunk(r, chunk.End);
        if (c.Id == VertexListChunk) {
            const std::uint16_t count = r.U16("the vertex list");
            // A vertex takes 12 bytes: three 32-bit floats.
            NeedInChunk(r, c, count, 12, "vertices");
            mesh.Vertices.clear();
            mesh.Vertices.reserve(count);
            for (std::uint16_t i = 0; i < count; ++i) {
                TObjeto3DVertex v;
                v.x = FiniteF32(r, "a vertex");
                v.y = FiniteF32(r, "a vertex");
                v.z = FiniteF32(r, "a vertex");
                mesh.Vertices.push_back(v);
            }
        } else if (c.Id == FaceListChunk) {
            ReadFaceList(r, c, mesh);
        } else if (c.Id == TexCoordChunk) {
            const std::uint16_t count = r.U16("the texture coordinates");
            NeedInChunk(r, c, count, 8, "texture coordinates");
            mesh.TexCoords.clear();
            mesh.TexCoords.reserve(count);
            for (std::uint16_t i = 0; i < count; ++i) {
                TObjeto3DTexCoord t;
                t.u = FiniteF32(r, "a texture coordinate");
                t.v = FiniteF32(r, "a texture coordinate");
                mesh.TexCoords.push_back(t);
            }
        }
        // The seek passes over unknown chunks and over bytes left unread in known ones, so the
        // next header is read from the right place.
        r.Seek(c.End);
    }
}

// Runs after the whole triangle mesh is read, since faces may be stored before the vertices they
// use. Texture coordinates need no check of their own: the conversion makes their number equal to
// the vertex count and uses the vertex indices for both.
void CheckMesh(const ByteReader& r, const ThreeDSMesh& mesh) {
    for (std::size_t f = 0; f < mesh.Faces.size(); ++f) {
        for (std::uint16_t v : mesh.Faces[f]) {
            if (v >= mesh.Vertices.size()) {
                r.Fail("face " + std::to_string(f) + " of object \"" + mesh.Name +
                       "\" uses vertex " + std::to_string(v) + " of " +
                       std::to_string(mesh.Vertices.size()));
            }
        }
    }
    for (const ThreeDSFaceGroup& g : mesh.Groups) {
        for (std::uint16_t f : g.Faces) {
            if (f >= mesh.Faces.size()) {
                r.Fail("material group \"" + g.Material + "\" of object \"" + mesh.Name +
                       "\" names face " + std::to_string(f) + " of " +
                       std::to_string(mesh.Faces.size()));
            }
        }
    }
}

void ReadObject(ByteReader& r, const Chunk& chunk, ThreeDSFile& file) {
    const std::string name = CName(r, chunk.End);
    while (r.Position() < chunk.End) {
        const Chunk c = NextChunk(r, chunk.End);
        // An object without a triangle mesh chunk adds nothing to the file's meshes, so mesh
        // numbers count meshes and not objects.
        if (c.Id == TriangleMeshChunk) {
            ThreeDSMesh mesh;
            mesh.Name = name;
            ReadTriangleMesh(r, c, mesh);
            CheckMesh(r, mesh);
            file.Meshes.push_back(std::move(mesh));
        }
        r.Seek(c.End);
    }
}

} // namespace

ThreeDSFile ReadThreeDS(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    ByteReader r(bytes);
    r.SetName(fileName);
    // The size test comes first so that the two id bytes exist. They are combined low byte first.
    if (bytes.size() < ChunkHeaderSize || (bytes[0] | (bytes[1] << 8)) != MainChunk) {
        r.Fail("not a 3D Studio file (no main chunk)");
    }
    const Chunk main = NextChunk(r, bytes.size());
    ThreeDSFile file;
    // Bytes after the end of the main chunk are ignored.
    while (r.Position() < main.End) {
        const Chunk c = NextChunk(r, main.End);
        // A version chunk with fewer than 4 bytes of content is passed over and leaves Release at
        // 0.
        if (c.Id == VersionChunk && c.End - r.Position() >= 4) {
            file.Release = r.U32("the version chunk");
        } else if (c.Id == EditorChunk) {
            while (r.Position() < c.End) {
                const Chunk e = NextChunk(r, c.End);
                if (e.Id == ObjectChunk) {
                    ReadObject(r, e, file);
                }
                r.Seek(e.End);
            }
        }
        r.Seek(c.End);
    }
    return file;
}

std::vector<std::string> ThreeDSInformation(const ThreeDSFile& file) {
    const std::size_t faces = file.Meshes.empty() ? 0 : file.Meshes[0].Faces.size();
    return {"3DStudio model", "Triangles = " + std::to_string(faces),
            "Meshes    = " + std::to_string(file.Meshes.size())};
}

void ThreeDSMeshToObjeto(const ThreeDSFile& file, int meshnum, const std::string& fileName,
                         TObjeto3D& objeto) {
    if (meshnum < 0 || static_cast<std::size_t>(meshnum) >= file.Meshes.size()) {
        throw PelliscaError(fileName + ": there is no mesh object " + std::to_string(meshnum) +
                            " (" + std::to_string(file.Meshes.size()) + " objects)");
    }
    const ThreeDSMesh& mesh = file.Meshes[static_cast<std::size_t>(meshnum)];
    CheckVertexRoom(mesh.Vertices.size(), fileName);

    // The model is built in a local object and moved out at the end, so an error on the way leaves
    // objeto as it was.
    TObjeto3D result;
    result.Frames.push_back(mesh.Vertices);
    result.TexCoords = mesh.TexCoords;
    // One coordinate per vertex: missing ones are (0, 0), extra ones unused.
    result.TexCoords.resize(mesh.Vertices.size());
    const bool reversed = file.Release == 1 || file.Release == 2;
    result.Triangles.reserve(mesh.Faces.size());
    for (const auto& f : mesh.Faces) {
        TObjeto3DTriangle t;
        for (int k = 0; k < 3; ++k) {
            // In a reversed file the corners 5, 6, 7 become 7, 6, 5, which turns the triangle's
            // winding round. A release of 0, meaning no version was read, keeps the stored order.
            const std::uint16_t v = f[static_cast<std::size_t>(reversed ? 2 - k : k)];
            t.Vertex[k] = v;
            t.TexCoord[k] = v;
        }
        // -1 marks a face that no group has claimed yet; the last loop looks for it.
        t.Material = -1;
        result.Triangles.push_back(t);
    }
    for (const ThreeDSFaceGroup& g : mesh.Groups) {
        // An empty group would otherwise take up a material slot that no triangle uses.
        if (g.Faces.empty()) {
            continue;
        }
        const int material = AddMaterialName(result.MaterialNames, g.Material, fileName);
        for (std::uint16_t f : g.Faces) {
            // A face listed in several groups keeps the material of the last one. The cast fits
            // because AddMaterialName returns at most 127.
            result.Triangles[f].Material = static_cast<std::int8_t>(material);
        }
    }
    // Faces in no group share a material of their own, so that they keep a
    // section instead of joining another group's.
    for (TObjeto3DTriangle& t : result.Triangles) {
        // The name is added at the first unclaimed face and found again for the others. If a group
        // already bears that name, these faces join its material.
        if (t.Material < 0) {
            t.Material = static_cast<std::int8_t>(
                AddMaterialName(result.MaterialNames, UngroupedMaterialName, fileName));
        }
    }
    objeto = std::move(result);
}

} // namespace pellisca
