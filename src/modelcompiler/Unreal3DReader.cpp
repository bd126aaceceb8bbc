/*
 * Reads a model stored as two files: one with the polygons, one with the packed vertex positions
 * of each frame. The header step reads the counts of both, checks them against each other and
 * against the file sizes, and lowers the frame count to the frames that are complete. The polygon
 * and frame readers depend on that header for their bounds, so it must come first. The finished
 * model replaces the caller's object only after every part has been read.
 */
#include "modelcompiler/Unreal3DReader.h"

#include "modelcompiler/MaterialKind.h"
#include "modelcompiler/ReaderLimits.h"
#include "platform/Error.h"

#include <algorithm>

namespace pellisca {

namespace {

constexpr std::size_t DataHeaderSize = 48;
// Three 16-bit corners, type, colour, six texture coordinate bytes, texture number and flags make
// up the 16 bytes.
constexpr std::size_t PolygonSize = 16;
// The files give no rate: the sequence over all frames plays at this one.
constexpr std::int32_t Unreal3DFrameRate = 15;

} // namespace

Unreal3DHeader ReadUnreal3DHeader(std::span<const std::uint8_t> data, const std::string& dataName,
                                  std::span<const std::uint8_t> anim, const std::string& animName) {
    Unreal3DHeader header;
    ByteReader d(data);
    d.SetName(dataName);
    header.PolygonCount = d.U16("the header");
    header.VertexCount = d.U16("the header");
    // The two counts took 4 bytes of the header. Skipping the rest puts the reader at the first
    // polygon, so the count is checked against polygon bytes alone.
    d.Skip(DataHeaderSize - 4, "the header");
    d.CheckCount(static_cast<std::size_t>(header.PolygonCount), PolygonSize, "the polygon list");

    ByteReader a(anim);
    a.SetName(animName);
    header.FrameCount = a.U16("the header");
    header.FrameSize = a.U16("the header");
    const std::size_t vertexBytes = 4 * static_cast<std::size_t>(header.VertexCount);
    // Each vertex is one 32-bit word. A frame may be larger than its vertices need, and the
    // surplus is stepped over, but it may not be smaller.
    if (static_cast<std::size_t>(header.FrameSize) < vertexBytes) {
        a.Fail("the frame size of " + std::to_string(header.FrameSize) +
               " bytes is smaller than the " + std::to_string(vertexBytes) + " bytes that the " +
               std::to_string(header.VertexCount) + " vertices of " + dataName + " need");
    }
    header.DeclaredFrameCount = header.FrameCount;
    if (header.FrameCount > 0) {
        // A frame is whole when its vertices end inside the file.
        const auto declared = static_cast<std::size_t>(header.FrameCount);
        std::size_t whole = 0;
        // The last frame needs only its vertices, not its padding. With 10 vertices (40 bytes), a
        // frame size of 48 and a file of 140 bytes, the result is 1 + (140 - 4 - 40) / 48 = 3
        // frames, where dividing all 136 bytes by 48 would give 2. A frame size of 0 gets this far
        // only with no vertices, and is handled apart to avoid dividing by zero.
        if (anim.size() >= 4 + vertexBytes) {
            whole = header.FrameSize == 0
                        ? declared
                        : 1 + (anim.size() - 4 - vertexBytes) / std::size_t(header.FrameSize);
        }
        // Extra bytes after the declared frames do not add frames.
        whole = std::min(whole, declared);
        if (whole == 0) {
            a.Fail("the file is too short for any of its " + std::to_string(header.FrameCount) +
                   " frames of " + std::to_string(header.FrameSize) + " bytes (" +
                   std::to_string(anim.size()) + " bytes)");
        }
        header.FrameCount = static_cast<int>(whole);
    }
    return header;
}

std::string Unreal3DShortFileText(const Unreal3DHeader& header, const std::string& animName) {
    // An empty text means that no declared frame is missing.
    if (header.FrameCount >= header.DeclaredFrameCount) {
        return {};
    }
    const std::string held = std::to_string(header.FrameCount);
    return animName + " declares " + std::to_string(header.DeclaredFrameCount) +
           " frames and holds " + held + " complete ones: " + held + " frames are read.";
}

std::vector<std::string> Unreal3DInformation(const Unreal3DHeader& header) {
    return {"Unreal3D model", "Triangles = " + std::to_string(header.PolygonCount),
            "Frames    = " + std::to_string(header.FrameCount)};
}

TObjeto3DVertex UnpackUnreal3DVertex(std::uint32_t packed) {
    auto field = [](std::uint32_t bits, float scale) {
        float f = static_cast<float>(bits) / scale;
        if (f > 128.0f) {
            f -= 256.0f;
        }
        return f;
    };
    const float a = field(packed & 0x7FF, 8.0f);
    const float b = field((packed >> 11) & 0x7FF, 8.0f);
    const float c = field((packed >> 22) & 0x3FF, 4.0f);
    return {-b, -a, c};
}

// The suffix keeps polygons apart that share a texture but are drawn differently: a masked polygon
// with texture 2 gives "SKIN2.MASK", a plain one "SKIN2". Type bits outside the mask do not affect
// the name.
std::string Unreal3DMaterialName(std::uint8_t type, std::uint8_t textureNumber) {
    std::string name = "SKIN" + std::to_string(textureNumber);
    switch (type & MaterialKind::Mask) {
    case MaterialKind::Weapon:
        return name + ".WEAP";
    case MaterialKind::TwoSided:
        return name + ".TWOS";
    case MaterialKind::Translucent:
        return name + ".TRAN";
    case MaterialKind::Masked:
        return name + ".MASK";
    default:
        return name;
    }
}

namespace {

TObjeto3DFrame ReadFrame(std::span<const std::uint8_t> anim, const std::string& animName,
                         const Unreal3DHeader& header, int frame) {
    ByteReader a(anim);
    a.SetName(animName);
    // The first 4 bytes are the two header fields. Stepping by the frame size instead of the
    // vertex bytes passes over padding: with a size of 48, frame 2 starts at 100.
    a.Seek(4 + static_cast<std::size_t>(frame) * static_cast<std::size_t>(header.FrameSize));
    TObjeto3DFrame vertices;
    vertices.reserve(static_cast<std::size_t>(header.VertexCount));
    for (int i = 0; i < header.VertexCount; ++i) {
        vertices.push_back(UnpackUnreal3DVertex(a.U32("a frame")));
    }
    return vertices;
}

void CheckFrame(const Unreal3DHeader& header, const std::string& animName, int frame) {
    // The limit is the number of complete frames, not the declared one. A file with no frames
    // refuses every frame number.
    if (frame < 0 || frame >= header.FrameCount) {
        std::string held = std::to_string(header.FrameCount) + " frames";
        if (header.FrameCount < header.DeclaredFrameCount) {
            held = std::to_string(header.FrameCount) + " complete frames of " +
                   std::to_string(header.DeclaredFrameCount);
        }
        throw PelliscaError(animName + ": there is no frame " + std::to_string(frame) + " (" +
                            held + ")");
    }
}

// The polygons as triangles with texture coordinates and materials; no frames.
TObjeto3D ReadPolygons(std::span<const std::uint8_t> data, const std::string& dataName,
                       const Unreal3DHeader& header) {
    // Every corner gets a coordinate of its own, so 21845 polygons (65535 coordinates) are the
    // most that pass. This bound is what lets the index below be cast to 16 bits.
    CheckTexCoordRoom(3 * static_cast<std::size_t>(header.PolygonCount), dataName);
    ByteReader d(data);
    d.SetName(dataName);
    d.Seek(DataHeaderSize);
    std::vector<TObjeto3DTriangle> triangles;
    std::vector<TObjeto3DTexCoord> texCoords;
    std::vector<TObjeto3DMaterialName> materials;
    for (int p = 0; p < header.PolygonCount; ++p) {
        std::uint16_t corner[3];
        for (auto& c : corner) {
            c = d.U16("a polygon");
        }
        const std::uint8_t type = d.U8("a polygon");
        d.U8("a polygon"); // colour
        std::uint8_t uv[6];
        for (auto& x : uv) {
            x = d.U8("a polygon");
        }
        const std::uint8_t texture = d.U8("a polygon");
        d.U8("a polygon"); // flags
        const int material =
            AddMaterialName(materials, Unreal3DMaterialName(type, texture), dataName);
        // A weapon polygon yields no triangle and its corners are not checked, but its name has
        // already joined the list, so it still counts in the material numbering.
        if ((type & MaterialKind::Mask) == MaterialKind::Weapon) {
            continue;
        }
        TObjeto3DTriangle t;
        for (int k = 0; k < 3; ++k) {
            if (corner[k] >= header.VertexCount) {
                d.Fail("polygon " + std::to_string(p) + " uses vertex " +
                       std::to_string(corner[k]) + " of " + std::to_string(header.VertexCount));
            }
            t.Vertex[k] = corner[k];
            t.TexCoord[k] = static_cast<std::uint16_t>(texCoords.size());
            // Bytes 0 to 255 map to 0 to 1, and v is flipped: a stored v of 51 is 0.2 and becomes
            // 0.8.
            texCoords.push_back({static_cast<float>(uv[2 * k]) / 255.0f,
                                 1.0f - static_cast<float>(uv[2 * k + 1]) / 255.0f});
        }
        t.Material = static_cast<std::int8_t>(material);
        triangles.push_back(t);
    }
    TObjeto3D result;
    result.TexCoords = std::move(texCoords);
    result.Triangles = std::move(triangles);
    result.MaterialNames = std::move(materials);
    return result;
}

} // namespace

void ReadUnreal3DAnimation(std::span<const std::uint8_t> data, const std::string& dataName,
                           std::span<const std::uint8_t> anim, const std::string& animName,
                           int frame, TObjeto3D& objeto) {
    const Unreal3DHeader header = ReadUnreal3DHeader(data, dataName, anim, animName);
    // A bad frame number is refused before the polygons are decoded.
    CheckFrame(header, animName, frame);
    TObjeto3D result = ReadPolygons(data, dataName, header);
    result.Frames.reserve(static_cast<std::size_t>(header.FrameCount));
    // All complete frames are loaded whichever one was asked for; the requested frame is only
    // recorded as the default.
    for (int f = 0; f < header.FrameCount; ++f) {
        result.Frames.push_back(ReadFrame(anim, animName, header, f));
    }
    // A model with a single frame gets no sequence.
    if (header.FrameCount > 1) {
        result.Sequences.push_back({"All", 0, header.FrameCount, Unreal3DFrameRate});
    }
    result.DefaultFrame = frame;
    objeto = std::move(result);
}

} // namespace pellisca
