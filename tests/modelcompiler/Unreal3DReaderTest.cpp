/*
 * Feeds the Unreal 3D reader pairs of files built in memory, one with polygons and one with packed
 * vertices frame by frame, and checks what it returns or refuses. The checks go from a single
 * packed vertex and a material name up to whole reads into a TObjeto3D, then to cut or altered
 * bytes. TenFramePair is the common pair: its vertices move with the frame number, so the
 * coordinates tell which frame was read. No test leaves state for another.
 */
#include "modelcompiler/Unreal3DReader.h"

#include "ReaderTestFiles.h"
#include "platform/Error.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Bytes;
using test::Unreal3DPolygon;

// Bits 0 to 10 hold a and bits 11 to 21 hold b, both in eighths; bits 22 to 31 hold c in quarters.
// Values above 128 have 256 taken off, then x = -b and y = -a. So 1025 gives a = 128.125 - 256 and
// y = 127.875, while 1024 is exactly 128 and stays.
TEST(Unreal3DReaderTest, UnpacksVerticesAtTheSignBoundaries) {
    struct Case {
        std::uint32_t Packed;
        TObjeto3DVertex Expected;
    };
    const Case cases[] = {
        {0, {0, 0, 0}},
        {1024, {0, -128, 0}},                   // a = 128 is kept
        {1025, {0, 127.875f, 0}},               // a = -127.875
        {1u << 11, {-0.125f, 0, 0}},            // b = 0.125
        {2047u << 11, {0.125f, 0, 0}},          // b = 255.875 - 256
        {1u << 22, {0, 0, 0.25f}},              // c = 0.25
        {513u << 22, {0, 0, -127.75f}},         // c = 128.25 - 256
        {0xFFFFFFFFu, {0.125f, 0.125f, -0.25f}} // every field at its top
    };
    for (const Case& c : cases) {
        const TObjeto3DVertex v = UnpackUnreal3DVertex(c.Packed);
        EXPECT_FLOAT_EQ(v.x, c.Expected.x) << c.Packed;
        EXPECT_FLOAT_EQ(v.y, c.Expected.y) << c.Packed;
        EXPECT_FLOAT_EQ(v.z, c.Expected.z) << c.Packed;
    }
}

// Types 1, 2, 3 and 8 get a suffix, 0 and 4 the plain name. Bit 0x10 changes nothing, so 0x11 is
// named like 1 and 0x18 like 8.
TEST(Unreal3DReaderTest, NamesMaterialsByTextureAndPolygonKind) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0, "SKIN3"},         {1, "SKIN3.TWOS"}, {2, "SKIN3.MASK"},    {3, "SKIN3.TRAN"},
        {8, "SKIN3.WEAP"},    {4, "SKIN3"},      {0x18, "SKIN3.WEAP"}, // high bits ignored
        {0x11, "SKIN3.TWOS"},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(Unreal3DMaterialName(type, 3), name) << int(type);
    }
}

// Four vertices, three polygons: a normal one, a two-sided one of the same
// texture, and a weapon polygon.
struct Unreal3DPair {
    // A header of 48 bytes, then 16 bytes for each polygon.
    Bytes Data;
    // Frame count and frame size, 16 bits each, then the frames.
    Bytes Anim;
};

// In frame f, vertex 0 has x = f, vertex 1 y = f, vertex 2 z = f, and vertex 3 the negative, so a
// wrong frame or swapped axis shows. Whole numbers this small pack without rounding. A frameSize
// other than 0 must be at least 16, the size of four packed vertices.
Unreal3DPair TenFramePair(int frameSize) {
    std::vector<Unreal3DPolygon> polygons(3);
    polygons[0] = {{0, 1, 2}, 0, 1, {0, 0, 255, 0, 0, 255}};
    polygons[1] = {{2, 1, 3}, 1, 1, {51, 102, 255, 255, 0, 0}};
    polygons[2] = {{0, 1, 3}, 8, 2, {}};
    std::vector<std::vector<std::uint32_t>> frames;
    for (int f = 0; f < 10; ++f) {
        const auto ff = static_cast<float>(f);
        frames.push_back({test::PackUnreal3DVertex(ff, 0, 0), test::PackUnreal3DVertex(0, ff, 1),
                          test::PackUnreal3DVertex(1, 1, ff),
                          test::PackUnreal3DVertex(-ff, -2, -ff)});
    }
    return {test::Unreal3DData(polygons, 4), test::Unreal3DAnim(frames, frameSize)};
}

// Frame k begins at 4 + k * frameSize: frame 9 lies at byte 148 with size 16 and at 292 with size
// 32. Stepping by the vertices alone would pass the first size and land in padding with the
// second.
TEST(Unreal3DReaderTest, ReadsTheSelectedFrameAtItsStoredStep) {
    // 16 bytes of vertices, stepped by themselves and by twice their size as
    // the stock model sources do.
    for (int frameSize : {16, 32}) {
        const Unreal3DPair pair = TenFramePair(frameSize);
        const Unreal3DHeader header = ReadUnreal3DHeader(pair.Data, "m_d.3d", pair.Anim, "m_a.3d");
        EXPECT_EQ(Unreal3DInformation(header),
                  (std::vector<std::string>{"Unreal3D model", "Triangles = 3", "Frames    = 10"}));
        for (int frame : {0, 1, 9}) {
            TObjeto3D objeto;
            ReadUnreal3DAnimation(pair.Data, "m_d.3d", pair.Anim, "m_a.3d", frame, objeto);
            ASSERT_EQ(objeto.Frames.size(), 10u);
            EXPECT_EQ(objeto.DefaultFrame, frame);
            const TObjeto3DFrame& read = objeto.Frames[static_cast<std::size_t>(frame)];
            ASSERT_EQ(read.size(), 4u);
            const auto f = static_cast<float>(frame);
            EXPECT_FLOAT_EQ(read[0].x, f) << frameSize << " " << frame;
            EXPECT_FLOAT_EQ(read[1].y, f);
            EXPECT_FLOAT_EQ(read[2].z, f);
            EXPECT_FLOAT_EQ(read[3].x, -f);
            EXPECT_FLOAT_EQ(read[3].y, -2);
        }
    }
}

TEST(Unreal3DReaderTest, BuildsTrianglesAndMaterialsFromThePolygons) {
    const Unreal3DPair pair = TenFramePair(16);
    TObjeto3D objeto;
    objeto.Sequences.push_back({"old", 0, 1, 1}); // replaced
    ReadUnreal3DAnimation(pair.Data, "m_d.3d", pair.Anim, "m_a.3d", 0, objeto);
    ASSERT_EQ(objeto.Sequences.size(), 1u);
    EXPECT_EQ(objeto.Sequences[0].Name, "All");
    ASSERT_EQ(objeto.MaterialNames.size(), 3u);
    EXPECT_EQ(objeto.MaterialNames[0].Name, "SKIN1");
    EXPECT_EQ(objeto.MaterialNames[1].Name, "SKIN1.TWOS");
    EXPECT_EQ(objeto.MaterialNames[2].Name, "SKIN2.WEAP"); // named, but no triangle
    // The weapon polygon adds no corners either, so three polygons give 2 triangles and 2 * 3
    // coordinates.
    ASSERT_EQ(objeto.Triangles.size(), 2u);
    ASSERT_EQ(objeto.TexCoords.size(), 6u);
    const TObjeto3DTriangle& second = objeto.Triangles[1];
    EXPECT_EQ(second.Material, 1);
    EXPECT_EQ((std::array<int, 3>{second.Vertex[0], second.Vertex[1], second.Vertex[2]}),
              (std::array<int, 3>{2, 1, 3}));
    // Triangles do not share coordinates, even at a common vertex: triangle t owns 3t to 3t + 2.
    EXPECT_EQ((std::array<int, 3>{second.TexCoord[0], second.TexCoord[1], second.TexCoord[2]}),
              (std::array<int, 3>{3, 4, 5}));
    // Stored bytes are divided by 255 and v is turned over: (51, 102) becomes u = 0.2 and v = 1 -
    // 0.4 = 0.6.
    EXPECT_FLOAT_EQ(objeto.TexCoords[3].u, 0.2f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[3].v, 0.6f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[4].u, 1.0f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[4].v, 0.0f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[0].v, 1.0f);
}

// Entries are made in order of first use, keyed by texture and type together: texture 4 with types
// 2, 0, 2 gives the indices 0, 1, 0.
TEST(Unreal3DReaderTest, PolygonsOfOneMaterialShareItsEntry) {
    std::vector<Unreal3DPolygon> polygons(3);
    polygons[0] = {{0, 1, 2}, 2, 4, {}};
    polygons[1] = {{0, 1, 2}, 0, 4, {}};
    polygons[2] = {{0, 1, 2}, 2, 4, {}};
    const Bytes data = test::Unreal3DData(polygons, 3);
    const Bytes anim = test::Unreal3DAnim({{0, 0, 0}});
    TObjeto3D objeto;
    ReadUnreal3DAnimation(data, "m_d.3d", anim, "m_a.3d", 0, objeto);
    ASSERT_EQ(objeto.MaterialNames.size(), 2u);
    EXPECT_EQ(objeto.Triangles[0].Material, 0);
    EXPECT_EQ(objeto.Triangles[1].Material, 1);
    EXPECT_EQ(objeto.Triangles[2].Material, 0);
}

// Each row damages a fresh copy of a good pair in one place. The message must begin with the name
// of the file at fault, and the target object must stay untouched, so a failed read never leaves a
// half-filled model.
TEST(Unreal3DReaderTest, RefusesDamagedPairsNamingTheFile) {
    const Unreal3DPair good = TenFramePair(32);
    struct Case {
        const char* What;
        std::function<void(Bytes& data, Bytes& anim)> Damage;
        const char* File;
        const char* Text;
    };
    // d[0] is the low byte of the polygon count, so 3 becomes 255. d[48 + 16 + 2] is the second
    // polygon's second vertex, where 4 is one past the last index. a[2] is the low byte of the
    // frame size, so 32 becomes 12. With 4 + 15 bytes the first frame is one byte short.
    const Case cases[] = {
        {"empty data file", [](Bytes& d, Bytes&) { d.clear(); }, "m_d.3d",
         "the header: 2 bytes at offset 0 do not fit in the file (0 bytes left)"},
        {"header cut", [](Bytes& d, Bytes&) { d.resize(40); }, "m_d.3d",
         "the header: 44 bytes at offset 4 do not fit in the file (36 bytes left)"},
        {"polygon list cut", [](Bytes& d, Bytes&) { d.resize(d.size() - 1); }, "m_d.3d",
         "polygon list"},
        {"polygon count beyond the file", [](Bytes& d, Bytes&) { d[0] = 0xFF; }, "m_d.3d",
         "polygon list"},
        {"vertex index outside", [](Bytes& d, Bytes&) { d[48 + 16 + 2] = 4; }, "m_d.3d",
         "uses vertex 4 of 4"},
        {"empty animation file", [](Bytes&, Bytes& a) { a.clear(); }, "m_a.3d",
         "the header: 2 bytes at offset 0 do not fit in the file (0 bytes left)"},
        {"frame size below the vertices' 16 bytes", [](Bytes&, Bytes& a) { a[2] = 12; }, "m_a.3d",
         "frame size of 12 bytes is smaller than the 16 bytes"},
        {"no frame whole", [](Bytes&, Bytes& a) { a.resize(4 + 15); }, "m_a.3d",
         "too short for any of its 10 frames"},
    };
    for (const Case& c : cases) {
        Bytes data = good.Data;
        Bytes anim = good.Anim;
        c.Damage(data, anim);
        TObjeto3D objeto;
        objeto.MaterialNames.push_back({"kept", 7});
        try {
            ReadUnreal3DAnimation(data, "m_d.3d", anim, "m_a.3d", 0, objeto);
            ADD_FAILURE() << c.What << ": no error";
        } catch (const PelliscaError& e) {
            const std::string text = e.what();
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(text.rfind(c.File, 0), 0u) << c.What << ": " << text;
            EXPECT_NE(text.find(c.Text), std::string::npos) << c.What << ": " << text;
        }
        ASSERT_EQ(objeto.MaterialNames.size(), 1u) << c.What; // left as it was
    }
}

// Real animation files exist whose last frame is cut short: the complete
// frames are read, and only a frame that is not there is refused.
TEST(Unreal3DReaderTest, CutShortAnimationReadsItsCompleteFrames) {
    const Unreal3DPair good = TenFramePair(32);
    struct Case {
        const char* What;
        std::size_t Size; // the animation file cut to this
        int Declared;     // frames the header declares
        int Held;         // the complete ones
    };
    // A frame counts once its 16 vertex bytes are there: 4 + 9 * 32 + 16 bytes hold ten frames,
    // one byte less holds nine. The last row declares 0x7F0A = 32522 frames, and the ten present
    // still set the limit.
    const Case cases[] = {
        {"whole", good.Anim.size(), 10, 10},
        {"vertices whole, padding cut", 4 + 9 * 32 + 16, 10, 10},
        {"last frame's vertices cut", 4 + 9 * 32 + 15, 10, 9},
        {"three frames cut", 4 + 7 * 32, 10, 7},
        {"declares far more", good.Anim.size(), 0x7F0A, 10},
    };
    for (const Case& c : cases) {
        Bytes anim = good.Anim;
        anim.resize(c.Size);
        anim[0] = static_cast<std::uint8_t>(c.Declared & 0xFF);
        anim[1] = static_cast<std::uint8_t>(c.Declared >> 8);
        const Unreal3DHeader header = ReadUnreal3DHeader(good.Data, "m_d.3d", anim, "m_a.3d");
        EXPECT_EQ(header.DeclaredFrameCount, c.Declared) << c.What;
        EXPECT_EQ(header.FrameCount, c.Held) << c.What;
        const std::string held = std::to_string(c.Held);
        EXPECT_EQ(Unreal3DShortFileText(header, "m_a.3d"),
                  c.Held == c.Declared
                      ? std::string()
                      : "m_a.3d declares " + std::to_string(c.Declared) + " frames and holds " +
                            held + " complete ones: " + held + " frames are read.")
            << c.What;

        TObjeto3D objeto;
        // Frames count from 0, so Held - 1 is the last readable one; Held, tried below, is refused
        // even where the header declares it.
        ReadUnreal3DAnimation(good.Data, "m_d.3d", anim, "m_a.3d", c.Held - 1, objeto);
        ASSERT_EQ(objeto.Frames.size(), static_cast<std::size_t>(c.Held)) << c.What;
        EXPECT_FLOAT_EQ(objeto.Frames.back()[0].x, static_cast<float>(c.Held - 1));
        ASSERT_EQ(objeto.Sequences.size(), 1u);
        EXPECT_EQ(objeto.Sequences[0].FrameCount, c.Held);
        EXPECT_EQ(objeto.DefaultFrame, c.Held - 1);
        try {
            ReadUnreal3DAnimation(good.Data, "m_d.3d", anim, "m_a.3d", c.Held, objeto);
            ADD_FAILURE() << c.What << ": frame " << c.Held << " read";
        } catch (const PelliscaError& e) {
            EXPECT_NE(std::string(e.what()).find("there is no frame " + held), std::string::npos)
                << e.what();
        }
    }
}

TEST(Unreal3DReaderTest, RefusesFramesOutsideTheAnimation) {
    const Unreal3DPair pair = TenFramePair(16);
    // Before the first frame, one past the last, and the top of a 16-bit number.
    for (int frame : {-1, 10, 65535}) {
        TObjeto3D objeto;
        EXPECT_THROW(ReadUnreal3DAnimation(pair.Data, "m_d.3d", pair.Anim, "m_a.3d", frame, objeto),
                     PelliscaError)
            << frame;
    }
    // The padding after the last frame's vertices is not needed.
    Unreal3DPair padded = TenFramePair(32);
    // Leaves 324 - 16 = 308 bytes, ending right after frame 9's vertices.
    padded.Anim.resize(padded.Anim.size() - 16);
    TObjeto3D objeto;
    ReadUnreal3DAnimation(padded.Data, "m_d.3d", padded.Anim, "m_a.3d", 9, objeto);
    ASSERT_EQ(objeto.Frames.size(), 10u);
    EXPECT_FLOAT_EQ(objeto.Frames[9][0].x, 9.0f);
}

} // namespace
} // namespace pellisca
