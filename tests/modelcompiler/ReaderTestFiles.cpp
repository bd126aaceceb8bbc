/*
 * Writes model files of four formats into memory so that the reader tests can state their input in
 * code. The Put helpers append little-endian values and carry the three binary formats; Painter3D
 * is plain text. 3D Studio data is built from the innermost chunk outwards, because a chunk's
 * header holds the size of its finished body, while the other formats are appended from front to
 * back. Vertex and face indices are written as given, with no check that they exist.
 */
#include "ReaderTestFiles.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace pellisca::test {

// Only the low 16 bits are stored, so a list of 65536 elements would be written with a count of 0.
void PutU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
}

void PutF32(Bytes& out, float v) {
    std::uint32_t bits = 0;
    // Copies the bit pattern; a cast would convert the value, turning 1.5 into 1. PutU32 then
    // fixes the byte order whatever the host's is.
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, bits);
}

Bytes Unreal3DData(const std::vector<Unreal3DPolygon>& polygons, int vertexCount) {
    Bytes out;
    PutU16(out, static_cast<std::uint32_t>(polygons.size()));
    PutU16(out, static_cast<std::uint32_t>(vertexCount));
    // The two counts fill the first 4 bytes and zeros fill the rest of the header. Each polygon
    // below adds 16 bytes, so polygon i starts at 48 + 16 * i, which the damage tests rely on.
    out.resize(48, 0);
    for (const Unreal3DPolygon& p : polygons) {
        for (std::uint16_t v : p.Vertex) {
            PutU16(out, v);
        }
        out.push_back(p.Type);
        out.push_back(0x7F); // colour
        out.insert(out.end(), p.Uv.begin(), p.Uv.end());
        out.push_back(p.Texture);
        out.push_back(0); // flags
    }
    return out;
}

Bytes Unreal3DAnim(const std::vector<std::vector<std::uint32_t>>& frames, int frameSize) {
    const std::size_t vertices = frames.empty() ? 0 : frames[0].size();
    // The first frame sets the size for all of them. Four vertices with frameSize 0 give 16 bytes;
    // with frameSize 32 each frame has 16 bytes of vertices and 16 of padding.
    const std::size_t size = frameSize > 0 ? static_cast<std::size_t>(frameSize) : 4 * vertices;
    Bytes out;
    PutU16(out, static_cast<std::uint32_t>(frames.size()));
    PutU16(out, static_cast<std::uint32_t>(size));
    for (const auto& frame : frames) {
        const std::size_t start = out.size();
        for (std::uint32_t p : frame) {
            PutU32(out, p);
        }
        // This also cuts a frame whose vertices need more than size bytes. The fill is not zero,
        // so padding taken for vertices gives coordinates away from the origin.
        out.resize(start + size, 0xEE); // padding the reader must skip
    }
    return out;
}

std::uint32_t PackUnreal3DVertex(float x, float y, float z) {
    // Going through a signed integer keeps negative values defined, and the mask keeps the low
    // bits of their two's complement. For x = 1 the field b is -8 & 0x7FF = 2040. Values outside
    // the field's range wrap silently: 256 * 8 = 2048 becomes 0.
    const auto a = static_cast<std::uint32_t>(static_cast<int>(std::lround(-y * 8))) & 0x7FF;
    const auto b = static_cast<std::uint32_t>(static_cast<int>(std::lround(-x * 8))) & 0x7FF;
    const auto c = static_cast<std::uint32_t>(static_cast<int>(std::lround(z * 4))) & 0x3FF;
    return a | (b << 11) | (c << 22);
}

Bytes Chunk3DS(std::uint16_t id, const Bytes& body) {
    Bytes out;
    PutU16(out, id);
    // The size counts the 6 header bytes too, so a 12-byte body is stored as 18.
    PutU32(out, static_cast<std::uint32_t>(body.size() + 6));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

namespace {

void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

void AppendName(Bytes& out, const std::string& name) {
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
}

} // namespace

Bytes ThreeDSObjectChunk(const ThreeDSObjectSpec& object) {
    Bytes mesh;
    Bytes vertices;
    PutU16(vertices, static_cast<std::uint32_t>(object.Vertices.size()));
    for (const auto& v : object.Vertices) {
        PutF32(vertices, v.x);
        PutF32(vertices, v.y);
        PutF32(vertices, v.z);
    }
    Append(mesh, Chunk3DS(0x4110, vertices));
    // An object without coordinates gets no coordinate chunk at all, which is a different case for
    // the reader than a chunk with a count of 0.
    if (!object.TexCoords.empty()) {
        Bytes uv;
        PutU16(uv, static_cast<std::uint32_t>(object.TexCoords.size()));
        for (const auto& t : object.TexCoords) {
            PutF32(uv, t.u);
            PutF32(uv, t.v);
        }
        Append(mesh, Chunk3DS(0x4140, uv));
    }
    Bytes faces;
    PutU16(faces, static_cast<std::uint32_t>(object.Faces.size()));
    for (const auto& f : object.Faces) {
        for (std::uint16_t v : f) {
            PutU16(faces, v);
        }
        // A fourth 16-bit value brings each face to 8 bytes; the offsets in ThreeDSReaderTest.cpp
        // depend on that.
        PutU16(faces, 7);
    }
    for (const auto& [name, members] : object.Groups) {
        Bytes group;
        AppendName(group, name);
        PutU16(group, static_cast<std::uint32_t>(members.size()));
        for (std::uint16_t m : members) {
            PutU16(group, m);
        }
        // Groups are nested in the face chunk behind the face list, so that chunk's size covers
        // more than its faces and must be computed after the groups are added.
        Append(faces, Chunk3DS(0x4130, group));
    }
    Append(mesh, Chunk3DS(0x4120, faces));
    Bytes body;
    AppendName(body, object.Name);
    Append(body, Chunk3DS(0x4100, mesh));
    return Chunk3DS(0x4000, body);
}

Bytes ThreeDSFileBytes(std::uint32_t release, const std::vector<ThreeDSObjectSpec>& objects) {
    Bytes version;
    PutU32(version, release);
    Bytes editor;
    for (const auto& o : objects) {
        Append(editor, ThreeDSObjectChunk(o));
    }
    Bytes main = Chunk3DS(0x0002, version);
    Append(main, Chunk3DS(0x3D3D, editor));
    return Chunk3DS(0x4D4D, main);
}

Bytes MilkShapeFileBytes(const std::vector<TObjeto3DVertex>& vertices,
                         const std::vector<MilkShapeTriangleSpec>& triangles,
                         const std::vector<MilkShapeGroupSpec>& groups,
                         const std::vector<std::string>& materials, std::int32_t frames) {
    // The sections follow one another without sizes or offsets, so a reader finds each one by
    // stepping over the records before it: 15 bytes per vertex, 70 per triangle, 361 per material,
    // and groups whose length depends on their triangle count. One field too many or too few
    // shifts everything behind it.
    const std::string magic = "MS3D000000";
    Bytes out(magic.begin(), magic.end());
    PutU32(out, 4);
    PutU16(out, static_cast<std::uint32_t>(vertices.size()));
    for (const auto& v : vertices) {
        out.push_back(0);
        PutF32(out, v.x);
        PutF32(out, v.y);
        PutF32(out, v.z);
        out.push_back(0xFF); // no bone
        out.push_back(1);
    }
    PutU16(out, static_cast<std::uint32_t>(triangles.size()));
    for (const auto& t : triangles) {
        PutU16(out, 0);
        for (std::uint16_t v : t.Vertex) {
            PutU16(out, v);
        }
        for (int i = 0; i < 9; ++i) {
            PutF32(out, 0.0f);
        }
        // The three S values come first and then the three T values, not S and T in pairs.
        for (float s : t.S) {
            PutF32(out, s);
        }
        for (float tv : t.T) {
            PutF32(out, tv);
        }
        out.push_back(1);
        out.push_back(0);
    }
    PutU16(out, static_cast<std::uint32_t>(groups.size()));
    for (const auto& g : groups) {
        out.push_back(0);
        Bytes name(32, 0);
        // Longer names are cut, and a name of 32 bytes or more fills the field without leaving a
        // zero at its end.
        std::memcpy(name.data(), g.Name.data(), std::min<std::size_t>(g.Name.size(), 32));
        Append(out, name);
        PutU16(out, static_cast<std::uint32_t>(g.Triangles.size()));
        for (std::uint16_t t : g.Triangles) {
            PutU16(out, t);
        }
        // The default Material of -1 is stored as 0xFF.
        out.push_back(static_cast<std::uint8_t>(g.Material));
    }
    PutU16(out, static_cast<std::uint32_t>(materials.size()));
    for (const auto& m : materials) {
        Bytes record(361, 0);
        std::memcpy(record.data(), m.data(), std::min<std::size_t>(m.size(), 32));
        Append(out, record);
    }
    PutF32(out, 24.0f);
    PutF32(out, 0.0f);
    PutU32(out, static_cast<std::uint32_t>(frames));
    return out;
}

std::string Painter3DText(const std::vector<Painter3DMeshSpec>& meshes) {
    std::ostringstream out;
    out << "Voodoo Ascii File\r\n";
    for (const auto& m : meshes) {
        out << "TriM {\r\n  Coor {\r\n";
        for (const auto& v : m.Vertices) {
            // The stream prints six significant digits by default, so 0.1234567 is written as
            // 0.123457 and a value read back may differ slightly from the one given.
            out << "    Vect " << v.x << ", " << v.y << ", " << v.z << "\r\n";
        }
        out << "  }\r\n  UVCo {\r\n";
        for (const auto& t : m.TexCoords) {
            out << "    Vect " << t.u << ", " << t.v << "\r\n";
        }
        out << "  }\r\n";
        for (const auto& tri : m.Triangles) {
            out << "  MshT {\r\n";
            for (const auto& [v, t] : tri) {
                out << "    CNUV " << v << ", 0, " << t << "\r\n";
            }
            out << "  }\r\n";
        }
        out << "}\r\n";
    }
    return out.str();
}

} // namespace pellisca::test
