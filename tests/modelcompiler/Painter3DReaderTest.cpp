/*
 * Feeds Painter3D text to the reader and checks the resulting TObjeto3D, the material recreation
 * that follows and the error messages. ReadPainter3DInformation only counts, while
 * ReadPainter3DMesh fills an object from one mesh chosen by its index. RecreatePainter3DMaterials
 * then works in place on such an object, splitting the texture into four squares, so it has to run
 * after the read and sees the v values already flipped. Most input is built by Painter3DText; the
 * bad files are spelled out so that their line numbers are known.
 */
#include "modelcompiler/Painter3DReader.h"

#include "ReaderTestFiles.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <limits>

namespace pellisca {
namespace {

using test::Painter3DMeshSpec;

// One triangle per quadrant: each first corner lies in another quadrant of
// the texture (as the file stores it, v downward).
Painter3DMeshSpec QuadrantMesh() {
    // Each corner is a pair of vertex and texture coordinate, both counted from one as in the
    // file. The first corners use coordinates 1, 2, 3 and 4 in turn, so triangle i should get
    // material i.
    Painter3DMeshSpec m;
    m.Vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5f}};
    m.TexCoords = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    m.Triangles = {{{{1, 1}, {2, 2}, {3, 3}}},
                   {{{2, 2}, {3, 1}, {4, 4}}},
                   {{{3, 3}, {4, 4}, {1, 1}}},
                   {{{4, 4}, {1, 1}, {2, 2}}}};
    return m;
}

TEST(Painter3DReaderTest, CountsMeshesAndTheFirstMeshTriangles) {
    Painter3DMeshSpec small;
    small.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    small.TexCoords = {{0, 0}};
    small.Triangles = {{{{1, 1}, {2, 1}, {3, 1}}}};
    const std::string text = test::Painter3DText({QuadrantMesh(), small, small});
    const Painter3DInfo info = ReadPainter3DInformation(text, "m.p3d");
    // The triangle count is that of the first mesh only; the two small meshes add nothing to the
    // 4.
    EXPECT_EQ(Painter3DInformation(info),
              (std::vector<std::string>{"Painter3D model", "Triangles = 4", "Meshes    = 3"}));

    TObjeto3D objeto;
    // Meshes are counted from zero here: index 1 is the first small one, and with three meshes
    // index 3 is already outside.
    ReadPainter3DMesh(text, "m.p3d", 1, objeto);
    ASSERT_EQ(objeto.Frames.size(), 1u);
    EXPECT_EQ(objeto.Frames[0].size(), 3u);
    EXPECT_EQ(objeto.Triangles.size(), 1u);
    EXPECT_THROW(ReadPainter3DMesh(text, "m.p3d", 3, objeto), PelliscaError);
}

TEST(Painter3DReaderTest, ReadsCornersAndFlipsTextureRows) {
    TObjeto3D objeto;
    ReadPainter3DMesh(test::Painter3DText({QuadrantMesh()}), "m.p3d", 0, objeto);
    ASSERT_EQ(objeto.Frames[0].size(), 4u);
    EXPECT_FLOAT_EQ(objeto.Frames[0][3].z, 0.5f);
    ASSERT_EQ(objeto.TexCoords.size(), 4u);
    EXPECT_FLOAT_EQ(objeto.TexCoords[1].u, 0.75f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[1].v, 0.75f); // 1 - 0.25
    ASSERT_EQ(objeto.Triangles.size(), 4u);
    // The file has the corners {2, 2}, {3, 1}, {4, 4}. Less one, that gives vertices 1, 2, 3 and
    // texture coordinates 1, 0, 3.
    const TObjeto3DTriangle& t = objeto.Triangles[1];
    EXPECT_EQ((std::array<int, 3>{t.Vertex[0], t.Vertex[1], t.Vertex[2]}),
              (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ((std::array<int, 3>{t.TexCoord[0], t.TexCoord[1], t.TexCoord[2]}),
              (std::array<int, 3>{1, 0, 3}));
    // Reading alone assigns no quadrant; every material is 0 until RecreatePainter3DMaterials
    // runs.
    EXPECT_EQ(t.Material, 0);
}

TEST(Painter3DReaderTest, MaterialsComeFromTheFirstCornersQuadrant) {
    TObjeto3D objeto;
    ReadPainter3DMesh(test::Painter3DText({QuadrantMesh()}), "m.p3d", 0, objeto);
    RecreatePainter3DMaterials(objeto);
    ASSERT_EQ(objeto.MaterialNames.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(objeto.MaterialNames[static_cast<std::size_t>(i)].Name,
                  "SKIN" + std::to_string(i));
    }
    // Stored coordinates: (0.25, 0.75) upper left, (0.75, 0.75) upper right,
    // (0.25, 0.25) lower left, (0.75, 0.25) lower right.
    EXPECT_EQ(objeto.Triangles[0].Material, 0);
    EXPECT_EQ(objeto.Triangles[1].Material, 1);
    EXPECT_EQ(objeto.Triangles[2].Material, 2);
    EXPECT_EQ(objeto.Triangles[3].Material, 3);
    // Every coordinate lands in its quadrant's own square: (0.75, 0.25) -> (0.5, 0.5).
    for (const TObjeto3DTexCoord& c : objeto.TexCoords) {
        // A coordinate is doubled, and 1 is taken off in the right or upper half: u = 2 * 0.75 - 1
        // and v = 2 * 0.25 both give 0.5.
        EXPECT_FLOAT_EQ(c.u, 0.5f);
        EXPECT_FLOAT_EQ(c.v, 0.5f);
    }
}

TEST(Painter3DReaderTest, QuadrantEdgesBelongToTheUpperAndRightSquares) {
    TObjeto3D objeto;
    objeto.Frames.push_back({{0, 0, 0}});
    // The last one is as large as the file may write: doubled it stays finite.
    objeto.TexCoords = {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.49f, 1.0f}, {-3.0e38f, 3.0e38f}};
    // Only the first corner is set because it alone decides the material. The fourth coordinate
    // belongs to no triangle but is still rescaled.
    for (std::uint16_t i = 0; i < 3; ++i) {
        TObjeto3DTriangle t;
        t.TexCoord[0] = i;
        objeto.Triangles.push_back(t);
    }
    RecreatePainter3DMaterials(objeto);
    // Exactly 0.5 counts as right and upper, so (0.5, 0.5) gets material 1 and its u becomes 2 *
    // 0.5 - 1 = 0.
    EXPECT_EQ(objeto.Triangles[0].Material, 1);
    EXPECT_EQ(objeto.Triangles[1].Material, 2);
    EXPECT_EQ(objeto.Triangles[2].Material, 0);
    EXPECT_FLOAT_EQ(objeto.TexCoords[0].u, 0.0f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[2].u, 0.98f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[2].v, 1.0f);
    // Twice 3.0e38 exceeds the largest float, about 3.4e38, so the result is held at that limit
    // instead of becoming infinite.
    EXPECT_EQ(objeto.TexCoords[3].u, -std::numeric_limits<float>::max());
    EXPECT_EQ(objeto.TexCoords[3].v, std::numeric_limits<float>::max());
}

TEST(Painter3DReaderTest, RefusesBadFilesNamingTheFileAndLine) {
    const std::string head = "Voodoo Ascii File\nTriM\nCoor\nVect 0,0,0\nVect 1,0,0\n"
                             "Vect 0,1,0\n}\nUVCo\nVect 0.5,0.5\n}\n";
    struct Case {
        const char* What;
        std::string Text;
        const char* Message;
    };
    // In a CNUV line the first number is the vertex and the third the texture coordinate. A wrong
    // corner is reported at its own line, but a wrong number of corners at the MshT line.
    const Case cases[] = {
        {"other first line", "Voodoo Binary File\nTriM\n", "m.p3d is not a valid Painter 3D file."},
        {"empty", "", "m.p3d is not a valid Painter 3D file."},
        {"no mesh", "Voodoo Ascii File\n", "there is no mesh 0"},
        {"vertex index outside", head + "MshT\nCNUV 1,0,1\nCNUV 2,0,1\nCNUV 4,0,1\n}\n",
         "line 14: vertex 4 of 3 does not exist"},
        {"coordinate index outside", head + "MshT\nCNUV 1,0,1\nCNUV 2,0,2\nCNUV 3,0,1\n}\n",
         "line 13: texture coordinate 2 of 1 does not exist"},
        {"index zero", head + "MshT\nCNUV 0,0,1\nCNUV 2,0,1\nCNUV 3,0,1\n}\n",
         "line 12: '0' is not a valid index"},
        {"two corners", head + "MshT\nCNUV 1,0,1\nCNUV 2,0,1\n}\n",
         "line 11: the triangle has 2 corners instead of 3"},
        {"corner without coordinate field", head + "MshT\nCNUV 1,0\n}\n",
         "line 12: a corner needs"},
        {"comma as decimal point", "Voodoo Ascii File\nTriM\nCoor\nVect 0;5,0,0\n}\n",
         "line 4: '0;5' is not a valid number"},
        {"too few numbers", "Voodoo Ascii File\nTriM\nUVCo\nVect 0.5\n}\n",
         "line 4: expected 2 numbers"},
        {"not a number", "Voodoo Ascii File\nTriM\nCoor\nVect nan,0,0\n}\n",
         "line 4: 'nan' is not a valid number"},
        {"huge number", "Voodoo Ascii File\nTriM\nCoor\nVect 1e300,0,0\n}\n",
         "line 4: '1e300' is not a valid number"},
    };
    for (const Case& c : cases) {
        try {
            TObjeto3D objeto;
            ReadPainter3DMesh(c.Text, "m.p3d", 0, objeto);
            ADD_FAILURE() << c.What << ": no error";
        } catch (const PelliscaError& e) {
            const std::string text = e.what();
            // A search backwards from position 0 can only match at the very start, so the message
            // has to begin with the file name.
            EXPECT_EQ(text.rfind("m.p3d", 0), 0u) << c.What << ": " << text;
            EXPECT_NE(text.find(c.Message), std::string::npos) << c.What << ": " << text;
        }
    }
}

} // namespace
} // namespace pellisca
