// The bundled sample model's mesh as the build wrote it: a player with a
// material per section of the sample model, looping sequences, faces turned
// outward, and a placement in the model file that stands it upright facing
// the preview's camera.

#include "BuiltSample.h"
#include "models/ModelFileReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace pellisca::test {
namespace {

struct V3 {
    double X = 0, Y = 0, Z = 0;
};
V3 operator-(V3 a, V3 b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
V3 operator+(V3 a, V3 b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
double Dot(V3 a, V3 b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
V3 Cross(V3 a, V3 b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
V3 Normalised(V3 a) {
    const double length = std::sqrt(Dot(a, a));
    return {a.X / length, a.Y / length, a.Z / length};
}
V3 Of(const TMeshVertex& v) {
    return {v.X, v.Y, v.Z};
}

// The preview's model transform: translate * turn (about y) * pitch (about
// x) * roll (about z) * scale, right-handed, angles in degrees.
V3 Placed(const TModelo& model, V3 p) {
    const auto turn = [](V3 v, double degrees, int axis) {
        const double r = degrees * std::numbers::pi / 180.0;
        const double c = std::cos(r), s = std::sin(r);
        switch (axis) {
        case 0:
            return V3{v.X, c * v.Y - s * v.Z, s * v.Y + c * v.Z};
        case 1:
            return V3{c * v.X + s * v.Z, v.Y, -s * v.X + c * v.Z};
        default:
            return V3{c * v.X - s * v.Y, s * v.X + c * v.Y, v.Z};
        }
    };
    p = {p.X * model.ScaleX, p.Y * model.ScaleY, p.Z * model.ScaleZ};
    p = turn(turn(turn(p, model.Roll, 2), model.Pitch, 0), model.Turn, 1);
    return p + V3{model.OffsetX, model.OffsetY, model.OffsetZ};
}

// A point in a 640 x 480 view of a camera with focal length 600 (480 pixels
// high at that distance) looking from the preset's camera at its target.
struct ViewPoint {
    double X, Y, Depth;
};
ViewPoint Project(const TCameraPreset& preset, V3 p) {
    const V3 eye{preset.CameraX, preset.CameraY, preset.CameraZ};
    const V3 forward = Normalised(V3{preset.TargetX, preset.TargetY, preset.TargetZ} - eye);
    const V3 right = Normalised(Cross(forward, {0, 1, 0}));
    const V3 up = Cross(right, forward);
    const V3 d = p - eye;
    const double depth = Dot(d, forward);
    return {320 + 600 * Dot(d, right) / depth, 240 - 600 * Dot(d, up) / depth, depth};
}

std::unique_ptr<TModelo> SampleModel() {
    const auto file = BuiltHome() / "CustomModels/Sample/PelliscaSample.plke";
    const auto ini = ReadModelFileIni(file);
    return ini ? ReadModel(*ini, file) : nullptr;
}

TEST_F(BuiltSampleMesh, LodMeshWithAMaterialPerSection) {
    EXPECT_EQ(object->GetUnreadBytes(), 0);
    EXPECT_FALSE(mesh->WideVertices);
    EXPECT_EQ(mesh->SpecialVerts, 0);
    EXPECT_EQ(mesh->VertCount(), mesh->FrameVerts * mesh->FrameCount());
    EXPECT_GE(mesh->FaceCount(), 500);
    EXPECT_LE(mesh->FaceCount(), 1500);
    ASSERT_EQ(mesh->MaterialCount(), 3);
    EXPECT_EQ(mesh->TextureRefCount(), 3);
    std::array<int, 3> faces{};
    for (int i = 0; i < mesh->FaceCount(); ++i) {
        const TMeshFace& face = mesh->GetFace(i);
        ASSERT_LT(face.MaterialIndex, 3);
        ++faces[static_cast<std::size_t>(face.MaterialIndex)];
        for (const auto wedge : face.WedgeIndex) {
            ASSERT_LT(wedge, mesh->WedgeCount());
            ASSERT_LT(mesh->GetWedge(wedge).VertexIndex, mesh->FrameVerts);
        }
    }
    for (int m = 0; m < 3; ++m) {
        // Material m is drawn by the actor of section m + 1.
        EXPECT_EQ(mesh->GetMaterial(m).TextureIndex, m);
        EXPECT_GT(faces[static_cast<std::size_t>(m)], 0) << m;
    }
    EXPECT_EQ(mesh->GetMaterial(1).PolyFlags & 0x2u, 0x2u) << "the visor is masked";
    EXPECT_EQ(faces[2], 2) << "the talk texture's card";
}

TEST_F(BuiltSampleMesh, SequencesLoopOverTheirOwnFrames) {
    struct Expected {
        const char* Name;
        const char* Group;
        int Start, Frames;
        float Rate;
        double MinMotion; // how far some vertex moves from the sequence's first frame
    };
    const Expected expected[] = {{"Breath1", "Waiting", 0, 16, 8.0f, 0.2},
                                 {"RunSm", "None", 16, 12, 15.0f, 30.0},
                                 {"Wave", "Gesture", 28, 28, 14.0f, 40.0}};
    ASSERT_EQ(mesh->AnimSeqCount(), 3);
    EXPECT_EQ(mesh->FrameCount(), 56);
    for (int i = 0; i < 3; ++i) {
        const Expected& e = expected[i];
        const TUT_Struct_AnimSeq seq = mesh->GetAnimSeq(i);
        SCOPED_TRACE(e.Name);
        EXPECT_EQ(package->GetName(seq.Name), e.Name);
        EXPECT_EQ(package->GetName(seq.Group), e.Group);
        EXPECT_EQ(seq.StartFrame, e.Start);
        EXPECT_EQ(seq.NumFrames, e.Frames);
        EXPECT_EQ(seq.Rate, e.Rate);
        // No jumps between frames, none from the last back to the first
        // (the loop closes), and the sequence as a whole moves.
        double largestStep = 0, loopStep = 0, motion = 0;
        for (int f = 0; f < e.Frames; ++f) {
            const int next = e.Start + (f + 1) % e.Frames;
            double step = 0;
            for (int v = 0; v < mesh->FrameVerts; ++v) {
                const V3 p = Of(mesh->GetFrameVert(e.Start + f, v));
                const V3 toNext = p - Of(mesh->GetFrameVert(next, v));
                const V3 fromFirst = p - Of(mesh->GetFrameVert(e.Start, v));
                step = std::max(step, std::sqrt(Dot(toNext, toNext)));
                motion = std::max(motion, std::sqrt(Dot(fromFirst, fromFirst)));
            }
            if (f + 1 == e.Frames) {
                loopStep = step;
            } else {
                largestStep = std::max(largestStep, step);
            }
        }
        EXPECT_LT(largestStep, 40.0);
        EXPECT_LE(loopStep, largestStep * 1.01);
        EXPECT_GT(motion, e.MinMotion);
    }
}

TEST_F(BuiltSampleMesh, FacesTurnOutward) {
    // The body encloses its volume with positive sign when its corners run
    // anticlockwise seen from outside.
    double volume = 0;
    const V3 headCentre{0.5, 0, 75};
    for (int i = 0; i < mesh->FaceCount(); ++i) {
        const TMeshFace& face = mesh->GetFace(i);
        std::array<V3, 3> p;
        for (std::size_t k = 0; k < 3; ++k) {
            p[k] = Of(mesh->GetFrameVert(0, mesh->GetWedge(face.WedgeIndex[k]).VertexIndex));
        }
        if (face.MaterialIndex == 0) {
            volume += Dot(p[0], Cross(p[1], p[2])) / 6;
        } else if (face.MaterialIndex == 1) {
            const V3 normal = Cross(p[1] - p[0], p[2] - p[0]);
            const V3 centroid{(p[0].X + p[1].X + p[2].X) / 3, (p[0].Y + p[1].Y + p[2].Y) / 3,
                              (p[0].Z + p[1].Z + p[2].Z) / 3};
            EXPECT_GT(Dot(normal, centroid - headCentre), 0) << "visor face " << i;
        }
    }
    EXPECT_GT(volume, 40000.0);
}

TEST_F(BuiltSampleMesh, PlacementStandsItUprightFacingTheCamera) {
    const auto model = SampleModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Mesh, "PelliscaSample.Sample");
    ASSERT_EQ(model->Presets.size(), 3u);
    const TCameraPreset& front = model->Presets[0];

    // Every frame of every sequence stays in the front and back views.
    for (const TCameraPreset& preset : {model->Presets[0], model->Presets[1]}) {
        for (int i = 0; i < mesh->VertCount(); ++i) {
            const ViewPoint p = Project(preset, Placed(*model, Of(mesh->GetVert(i))));
            ASSERT_TRUE(p.X > 0 && p.X < 640 && p.Y > 0 && p.Y < 480)
                << preset.Name << " vertex " << i << " at " << p.X << ", " << p.Y;
        }
    }

    // Frame 0 from the front: head at the top, feet at the bottom, most of
    // the view's height, the visor and toes nearest the camera.
    double top = 480, bottom = 0, left = 640, right = 0;
    double headY = 0, feetY = 0, visorDepth = 0, headDepth = 0, toeDepth = 0, heelDepth = 0;
    int heads = 0, feet = 0, toes = 0, heels = 0;
    for (int v = 0; v < mesh->FrameVerts; ++v) {
        const V3 at = Of(mesh->GetFrameVert(0, v));
        const ViewPoint p = Project(front, Placed(*model, at));
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        if (at.Z > 64) {
            headY += p.Y, headDepth += p.Depth, ++heads;
        } else if (at.Z < -80) {
            feetY += p.Y, ++feet;
            if (at.X > 10) {
                toeDepth += p.Depth, ++toes;
            } else if (at.X < -4) {
                heelDepth += p.Depth, ++heels;
            }
        }
    }
    ASSERT_TRUE(heads > 0 && feet > 0 && toes > 0 && heels > 0);
    EXPECT_LT(headY / heads + 300, feetY / feet) << "the head is above the feet";
    EXPECT_LT(toeDepth / toes, heelDepth / heels) << "the toes point at the camera";
    EXPECT_GT(bottom - top, 0.6 * 480);
    EXPECT_LT(bottom - top, 0.9 * 480);
    EXPECT_NEAR((left + right) / 2, 320, 20);
    EXPECT_NEAR((top + bottom) / 2, 240, 30);

    int visors = 0;
    for (int i = 0; i < mesh->FaceCount(); ++i) {
        if (mesh->GetFace(i).MaterialIndex == 1) {
            const auto vertex = mesh->GetWedge(mesh->GetFace(i).WedgeIndex[0]).VertexIndex;
            visorDepth += Project(front, Placed(*model, Of(mesh->GetFrameVert(0, vertex)))).Depth;
            ++visors;
        }
    }
    EXPECT_LT(visorDepth / visors, headDepth / heads) << "the visor faces the camera";

    // "Face" frames the head: its middle near the view's, a good part of its height.
    const TCameraPreset& face = model->Presets[2];
    EXPECT_EQ(face.Name, "Face");
    double faceTop = 480, faceBottom = 0, faceLeft = 640, faceRight = 0;
    for (int v = 0; v < mesh->FrameVerts; ++v) {
        const V3 at = Of(mesh->GetFrameVert(0, v));
        if (at.Z > 62) {
            const ViewPoint p = Project(face, Placed(*model, at));
            faceTop = std::min(faceTop, p.Y);
            faceBottom = std::max(faceBottom, p.Y);
            faceLeft = std::min(faceLeft, p.X);
            faceRight = std::max(faceRight, p.X);
        }
    }
    EXPECT_NEAR((faceLeft + faceRight) / 2, 320, 20);
    EXPECT_NEAR((faceTop + faceBottom) / 2, 240, 40);
    EXPECT_GT(faceBottom - faceTop, 0.3 * 480);
    EXPECT_LT(faceBottom - faceTop, 0.8 * 480);
}

} // namespace
} // namespace pellisca::test
