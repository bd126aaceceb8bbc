/*
 * Checks how ExpandMeshCorners flattens an indexed mesh into three corners per face. Positions and
 * normals are stored again for each frame in Frames, while TexCoords is held once for all frames.
 * The tests cover that layout, filled-in data, empty meshes and the exact messages for bad indices
 * and oversized meshes.
 */
#include "render/MeshCorners.h"

#include "RenderTestKit.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// Corner k's position and normal in frame f.
Vec3 CornerPosition(const TMeshCorners& c, int f, int k) {
    // Whole frames follow one another: with 6 corners a frame, corner 1 of frame 2 is entry 2 * 6
    // + 1 = 13. f and k must stay below FrameCount and CornerCount.
    const float* p = c.Frames.data() + (f * c.CornerCount + k) * TMeshCorners::FloatsPerCorner;
    return {p[0], p[1], p[2]};
}

Vec3 CornerNormal(const TMeshCorners& c, int f, int k) {
    // The normal follows the three position floats of the same corner.
    const float* p = c.Frames.data() + (f * c.CornerCount + k) * TMeshCorners::FloatsPerCorner + 3;
    return {p[0], p[1], p[2]};
}

TEST(MeshCornersTest, FramesFollowEachOtherCornerByCorner) {
    const TMeshCorners c = ExpandMeshCorners(QuadMesh(0, 0, 10, 20, 3, 100.0f));
    ASSERT_EQ(c.CornerCount, 6);
    ASSERT_EQ(c.FrameCount, 3);
    ASSERT_EQ(c.Frames.size(), 3u * 6 * TMeshCorners::FloatsPerCorner);
    // Faces (0, 1, 2) and (0, 2, 3) of the square.
    EXPECT_EQ(CornerPosition(c, 0, 1), (Vec3{10, 0, 0}));
    EXPECT_EQ(CornerPosition(c, 0, 5), (Vec3{0, 20, 0}));
    // Each frame moves the square by 100 in x: 10 + 2 * 100 = 210.
    EXPECT_EQ(CornerPosition(c, 2, 1), (Vec3{210, 0, 0}));
    EXPECT_EQ(CornerNormal(c, 2, 4), (Vec3{0, 0, 1}));
    const std::vector<float> uv = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    EXPECT_EQ(c.TexCoords, uv);
}

TEST(MeshCornersTest, MissingNormalsAndCoordinatesAreFilledIn) {
    TMorphMesh mesh = QuadMesh(0, 0, 10, 10);
    mesh.Targets[0].Normals.clear();
    mesh.TexCoords.clear();
    std::swap(mesh.Faces[1].Vertex[1], mesh.Faces[1].Vertex[2]); // turned to face -z
    const TMeshCorners c = ExpandMeshCorners(mesh);
    // With no stored normals, corners take the direction of their face's winding. Corners 0 to 2
    // belong to face 0, 3 to 5 to the turned face 1.
    EXPECT_EQ(CornerNormal(c, 0, 0), (Vec3{0, 0, 1}));
    EXPECT_EQ(CornerNormal(c, 0, 3), (Vec3{0, 0, -1}));
    EXPECT_EQ(c.TexCoords, std::vector<float>(12, 0.0f));
}

TEST(MeshCornersTest, EmptyMeshHasNoCorners) {
    TMorphMesh noFaces = QuadMesh(0, 0, 1, 1);
    noFaces.Faces.clear();
    for (const TMorphMesh& mesh : {TMorphMesh{}, noFaces}) {
        const TMeshCorners c = ExpandMeshCorners(mesh);
        EXPECT_EQ(c.CornerCount, 0);
        EXPECT_TRUE(c.Frames.empty());
    }
}

TEST(MeshCornersTest, BadIndicesAreErrors) {
    struct Case {
        void (*Break)(TMorphMesh&);
        const char* Message;
    };
    const Case cases[] = {
        {[](TMorphMesh& m) { m.Faces[1].Vertex[0] = -1; },
         "Mesh face 1 names vertex -1 of 4 in frame 0"},
        {[](TMorphMesh& m) { m.Targets[1].Vertices.pop_back(); },
         "Mesh face 1 names vertex 3 of 3 in frame 1"},
        {[](TMorphMesh& m) { m.Faces[0].Normal[2] = 9; },
         "Mesh face 0 names normal 9 of 4 in frame 0"},
        {[](TMorphMesh& m) { m.Faces[1].TexCoord[1] = 4; },
         "Mesh face 1 names texture coordinate 4 of 4"},
    };
    for (const Case& c : cases) {
        // A fresh mesh keeps one case's damage out of the next. It needs two frames because one
        // case shortens only frame 1, where face 1 (0, 2, 3) is the first to name the lost vertex
        // 3.
        TMorphMesh mesh = QuadMesh(0, 0, 1, 1, 2, 1.0f);
        c.Break(mesh);
        try {
            ExpandMeshCorners(mesh);
            ADD_FAILURE() << "no error for: " << c.Message;
        } catch (const PelliscaError& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
}

// 100000 faces of 72 bytes a frame pass 1 GiB at 150 frames; checked before
// any index is looked at or anything is allocated.
TEST(MeshCornersTest, MeshTooLargeForTheCardIsRefused) {
    TMorphMesh mesh;
    mesh.Faces.resize(100000);
    // 150 frames make 1.08e9 bytes against 1073741824; 149 would stay below. The frames hold no
    // vertices, so checking indices first would give a different message.
    mesh.Targets.resize(150);
    try {
        ExpandMeshCorners(mesh);
        FAIL() << "no error";
    } catch (const PelliscaError& error) {
        EXPECT_STREQ(error.what(), "Mesh of 100000 faces and 150 frames is too large to draw");
    }
}

} // namespace
} // namespace pellisca::test
