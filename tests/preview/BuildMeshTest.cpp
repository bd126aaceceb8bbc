/*
 * Builds the preview meshes from a small hand-made model and compares them with values worked out
 * from that model. BuildMesh deals the triangles out to eight actors by material, unrolls each
 * into three corners of its own, and makes one morph target per frame. It then passes on the
 * sequences and applies "None". The tests also cover the progress reports, the messages for
 * indices outside the model, the size limit and an empty model.
 */
#include "preview/BuildMesh.h"

#include "fixtures/RecordingPrompt.h"
#include "platform/Error.h"
#include "preview/TPreview.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

// Two frames of five vertices; triangles of materials 0, 1, 7, 8, -1 and 0.
TObjeto3D SmallObjeto() {
    TObjeto3D objeto;
    for (int f = 0; f < 2; ++f) {
        TObjeto3DFrame frame;
        for (int i = 0; i < 5; ++i) {
            // With y = x * x the vertices of a frame lie on a curve, so no three are in line and
            // each triangle has a real normal. The frame number changes x and z: vertex 3 is (3,
            // 9, 1) in frame 0 and (6, 9, 11) in frame 1.
            const auto x = static_cast<float>(i);
            frame.push_back(
                {x * static_cast<float>(f + 1), x * x, static_cast<float>(f * 10 + i % 2)});
        }
        objeto.Frames.push_back(frame);
    }
    for (int i = 0; i < 6; ++i) {
        objeto.TexCoords.push_back(
            {0.1f * static_cast<float>(i), 1.0f - 0.1f * static_cast<float>(i)});
    }
    const auto tri = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c, std::int8_t material) {
        // The texture indices run in the opposite order to the vertex indices, so using one set in
        // place of the other shows up.
        objeto.Triangles.push_back({{a, b, c}, {c, b, a}, material});
    };
    tri(0, 1, 2, 0);
    tri(1, 2, 3, 1);
    tri(2, 3, 4, 7);
    tri(0, 2, 4, 8);
    tri(0, 1, 3, -1);
    tri(4, 3, 2, 0);
    objeto.Sequences = {{"Wave", 0, 2, 10}, {"Stand", 1, 1, 0}};
    return objeto;
}

Vec3 At(const TObjeto3D& objeto, int frame, int vertex) {
    const TObjeto3DVertex& v = objeto.Frames[frame][vertex];
    return {v.x, v.y, v.z};
}

class BuildMeshTest : public ::testing::Test {
protected:
    // Records the progress values and event calls that BuildMesh makes, for the tests to read
    // afterwards.
    test::RecordingPrompt prompt;
    TPreview preview{prompt};
};

TEST_F(BuildMeshTest, EachActorGetsTheCornersNormalsAndFacesOfItsMaterial) {
    preview.Objeto = SmallObjeto();
    preview.BuildMesh();
    const TObjeto3D& objeto = preview.Objeto;
    // Material m goes to actor m + 1: triangles 0 and 5 have material 0 and go to actor 1,
    // triangle 2 has material 7 and goes to actor 8. Within an actor the model's order is kept.
    const std::array<std::vector<int>, 8> expected = {
        {{0, 5}, {1}, {}, {}, {}, {}, {}, {2}}}; // triangles of actors 1 to 8
    std::size_t faces = 0;
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const TMorphMesh& mesh = preview.Scene.Actor(k).Mesh();
        const std::vector<int>& triangles = expected[static_cast<std::size_t>(k - 1)];
        // Actors without triangles still get a target for each frame, just with no vertices in it.
        ASSERT_EQ(mesh.Targets.size(), 2u);
        ASSERT_EQ(mesh.Faces.size(), triangles.size());
        ASSERT_EQ(mesh.TexCoords.size(), triangles.size() * 3);
        faces += mesh.Faces.size();
        for (int f = 0; f < 2; ++f) {
            const TMorphTarget& target = mesh.Targets[static_cast<std::size_t>(f)];
            EXPECT_EQ(target.Name, "Frame" + std::to_string(f));
            ASSERT_EQ(target.Vertices.size(), triangles.size() * 3);
            ASSERT_EQ(target.Normals.size(), triangles.size() * 3);
            for (std::size_t j = 0; j < triangles.size(); ++j) {
                const TObjeto3DTriangle& tri = objeto.Triangles[triangles[j]];
                const Vec3 p1 = At(objeto, f, tri.Vertex[0]);
                const Vec3 p2 = At(objeto, f, tri.Vertex[1]);
                const Vec3 p3 = At(objeto, f, tri.Vertex[2]);
                // The three corners share one flat normal, taken from this frame's positions. The
                // order of the cross product sets its direction, and the exact comparison needs
                // the same steps as BuildMesh.
                const Vec3 normal = Normalise(Cross(p2 - p1, p3 - p1));
                for (std::size_t c = 0; c < 3; ++c) {
                    EXPECT_EQ(target.Vertices[j * 3 + c], At(objeto, f, tri.Vertex[c]));
                    EXPECT_EQ(target.Normals[j * 3 + c], normal);
                }
            }
        }
        for (std::size_t j = 0; j < triangles.size(); ++j) {
            const TObjeto3DTriangle& tri = objeto.Triangles[triangles[j]];
            // Corners are not shared between triangles: an actor's second triangle uses 3, 4 and 5
            // for vertex, normal and texture coordinate alike.
            const int first = static_cast<int>(j * 3);
            const std::array<int, 3> corners{first, first + 1, first + 2};
            EXPECT_EQ(mesh.Faces[j].Vertex, corners);
            EXPECT_EQ(mesh.Faces[j].Normal, corners);
            EXPECT_EQ(mesh.Faces[j].TexCoord, corners);
            for (std::size_t c = 0; c < 3; ++c) {
                const TObjeto3DTexCoord& uv = objeto.TexCoords[tri.TexCoord[c]];
                EXPECT_EQ(mesh.TexCoords[j * 3 + c], (Vec3{uv.u, uv.v, 0.0f}));
            }
        }
    }
    // Materials 8 and -1 appear in no actor.
    EXPECT_EQ(faces, 4u);
}

TEST_F(BuildMeshTest, ActorsGetTheFramesAndSequencesAndTheListStartsOnNone) {
    preview.Objeto = SmallObjeto();
    // Both values differ from a fresh preview, so the test can see that the default frame is used
    // and that a running clock is stopped.
    preview.Objeto.DefaultFrame = 1;
    preview.Scene.Clock.Enabled = true;
    preview.BuildMesh();
    for (int k = 1; k <= 8; ++k) {
        const TActor& actor = preview.Scene.Actor(k);
        EXPECT_EQ(actor.StartFrame, 0);
        // End frames are inclusive. Two frames end at 1, and "Stand", with one frame from 1,
        // starts and ends there.
        EXPECT_EQ(actor.EndFrame, 1);
        ASSERT_EQ(actor.Animations.size(), 2u);
        EXPECT_EQ(actor.Animations[0].Name, "Wave");
        EXPECT_EQ(actor.Animations[0].StartFrame, 0);
        EXPECT_EQ(actor.Animations[0].EndFrame, 1);
        EXPECT_EQ(actor.Animations[1].StartFrame, 1);
        EXPECT_EQ(actor.Animations[1].EndFrame, 1);
        // "None" applied: still on the default frame.
        EXPECT_EQ(actor.Mode, AnimationMode::None);
        EXPECT_EQ(actor.CurrentFrame, 1);
    }
    EXPECT_EQ(preview.animseq_selection.Items, (std::vector<std::string>{"None", "Wave", "Stand"}));
    EXPECT_EQ(preview.animseq_selection.Selected, 0);
    EXPECT_FALSE(preview.Scene.Clock.Enabled);
}

TEST_F(BuildMeshTest, ProgressRisesAndEventsPassBetweenActors) {
    preview.Objeto = SmallObjeto();
    preview.BuildMesh();
    // Once for each actor.
    EXPECT_EQ(prompt.EventsProcessed, 8);
    // (2 * (k - 1) + f) * 6 of 2 * 8 * 6: steps of 6.25 percent.
    std::vector<int> expected;
    for (int step = 0; step < 16; ++step) {
        // Whole percents, rounded down: 0, 6, 12, 18, 25 and so on to 15 * 100 / 16 = 93. Progress
        // is reported before a step's work, so 100 is not among the values.
        const int percent = step * 100 / 16;
        if (expected.empty() || expected.back() != percent) {
            expected.push_back(percent);
        }
    }
    EXPECT_EQ(prompt.ProgressValues, expected);
}

TEST_F(BuildMeshTest, IndicesOutsideTheModelAreRefused) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*Change)(TObjeto3D&);
        const char* Message;
    };
    // The first three cases go just past or below a limit: five vertices allow indices 0 to 4, six
    // texture coordinates 0 to 5. In the short frame triangles 1 and 2 also use a missing vertex,
    // but triangle 5 is named because actor 1 is built first and draws 0 and 5.
    const Case cases[] = {
        {"vertex", [](TObjeto3D& o) { o.Triangles[1].Vertex[2] = 5; },
         "BuildMesh: Triangle 1 uses vertex 5, frame 0 has 5 vertices"},
        {"short frame", [](TObjeto3D& o) { o.Frames[1].resize(3); },
         "BuildMesh: Triangle 5 uses vertex 4, frame 1 has 3 vertices"},
        {"texture coordinate", [](TObjeto3D& o) { o.Triangles[0].TexCoord[1] = 6; },
         "BuildMesh: Triangle 0 uses texture coordinate 6, the model has 6"},
        {"too big",
         [](TObjeto3D& o) {
             // 65 * 64600 is 4199000, just over the limit, while 64 frames would fit. The added
             // frames are empty, so the limit must be checked before the vertices, or the message
             // would be about those.
             o.Frames.resize(65);
             o.Triangles.assign(64600, o.Triangles[0]);
         },
         "BuildMesh: 65 frames of 64600 triangles, at most 4194304 triangles in all frames fit "
         "the preview"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh model each time, so one case's change does not carry over to the next.
        preview.Objeto = SmallObjeto();
        c.Change(preview.Objeto);
        try {
            preview.BuildMesh();
            ADD_FAILURE() << "no error";
        } catch (const PelliscaError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
    // A triangle no actor draws is not looked at.
    preview.Objeto = SmallObjeto();
    // Triangle 3 has material 8, which belongs to no actor, so its bad index is not read.
    preview.Objeto.Triangles[3].Vertex[0] = 99;
    EXPECT_NO_THROW(preview.BuildMesh());
}

TEST_F(BuildMeshTest, EmptyModelGivesEmptyActors) {
    preview.BuildMesh();
    for (int k = 1; k <= 8; ++k) {
        EXPECT_TRUE(preview.Scene.Actor(k).Mesh().Targets.empty());
        // Without frames the end frame stays at 0 and does not become -1.
        EXPECT_EQ(preview.Scene.Actor(k).EndFrame, 0);
    }
    EXPECT_EQ(preview.animseq_selection.Items, std::vector<std::string>{"None"});
    // No frames means no steps, so not even a 0 is reported.
    EXPECT_TRUE(prompt.ProgressValues.empty());
}

} // namespace
} // namespace pellisca
