// The mesh file a model made from a model file carries: written with the
// model, packed or plain, and read back by the preview as a package mesh.
#include "modelcompiler/ExternalMeshFile.h"

#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "mesh/File3DMesh.h"
#include "modelcompiler/AdjustMaterials.h"
#include "modelcompiler/ExternalModelCompile.h"
#include "modelcompiler/MaterialsList.h"
#include "modelcompiler/ModelPlacement.h"
#include "models/ModelFileReader.h"
#include "models/TModelo.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/PackageStreamGuard.h"
#include "packagelib/TUTObjectClassLodMesh.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/ZipArchive.h"

#include <cmath>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// Two triangles on SKIN1.TWOS and one on SKIN2, three frames moving in x;
// every coordinate times `scale` (1: on the packed steps).
TObjeto3D Crate(float scale) {
    TObjeto3D objeto;
    for (int f = 0; f < 3; ++f) {
        const float x = static_cast<float>(f) * 8.0f;
        objeto.Frames.push_back({{x, 0, 0}, {x + 16, 0, 0.5f}, {x + 16, 16, 0}, {x, 16, -24}});
        for (auto& v : objeto.Frames.back()) {
            v = {v.x * scale, v.y * scale, v.z * scale};
        }
    }
    objeto.TexCoords = {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0.5f, 0.5f}};
    objeto.MaterialNames = {{"SKIN1.TWOS", 0}, {"SKIN2", 0}};
    TObjeto3DTriangle a{{0, 1, 2}, {0, 1, 2}, 0};
    TObjeto3DTriangle b{{0, 2, 3}, {0, 2, 3}, 0};
    TObjeto3DTriangle c{{1, 2, 3}, {4, 4, 4}, 1};
    objeto.Triangles = {a, b, c};
    objeto.Sequences = {{"All", 0, 3, 15}};
    objeto.DefaultFrame = 1;
    return objeto;
}

std::unique_ptr<TModelo> ReadBack(const std::filesystem::path& file) {
    auto ini = ReadModelFileIni(file);
    if (!ini) {
        ADD_FAILURE() << "no model in " << file;
        return nullptr;
    }
    return ReadModel(*ini, file);
}

TEST(ExternalMeshFile, GoesWithTheModelAndReadsBackAsItsMesh) {
    struct Case {
        const char* What;
        bool Packed;
        float Scale;     // of the coordinates
        float Tolerance; // of the vertices read back
    };
    const Case cases[] = {
        {"packed, on the packed steps", true, 1.0f, 0.0f},
        {"plain, on the packed steps", false, 1.0f, 0.0f},
        {"large units, fitted", true, 40.0f, 40.0f / 60},
        {"small units, fitted", false, 0.01f, 0.01f / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TempDir home;
        HomeFolder::Set(home.Path());
        RecordingPrompt prompt;
        TObjeto3D objeto = Crate(c.Scale);
        ModelExtensionInput input;
        input.Source = ModelSourceKind::ThreeDS;
        input.BaseName = "Crate";
        input.DisplayName = "Crate";
        input.UseCompression = c.Packed;
        input.Home = home.Path();
        const TObjeto3D source = objeto;
        const ModelExtensionResult result =
            CompileExternalModel(objeto, BuildMaterialsList(objeto), input, prompt);

        const auto folder = home / "CustomModels";
        EXPECT_EQ(std::filesystem::exists(folder / "Crate.plkm"), !c.Packed);
        if (c.Packed) {
            const auto names = ZipArchive::List(folder / "Crate.plkez");
            EXPECT_NE(std::find(names.begin(), names.end(), "Crate.plkm"), names.end());
        }
        const auto model = ReadBack(result.ModelFile);
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->Mesh.empty());
        EXPECT_EQ(ResolveStoredPath(model->File3D).filename(), "Crate.plkm");
        // The chosen frame (1) places the model, not frame 0.
        TObjeto3D first = source;
        first.DefaultFrame = 0;
        const TModelPlacement chosen = PlacementForModel(source, input).Position;
        EXPECT_NEAR(model->OffsetX, chosen.OffsetX, 0.001f); // written with 3 decimals
        EXPECT_NEAR(model->OffsetY, chosen.OffsetY, 0.001f); // written with 3 decimals
        EXPECT_NEAR(model->OffsetZ, chosen.OffsetZ, 0.001f); // written with 3 decimals
        EXPECT_NE(PlacementForModel(first, input).Position.OffsetX +
                      PlacementForModel(first, input).Position.OffsetY +
                      PlacementForModel(first, input).Position.OffsetZ,
                  chosen.OffsetX + chosen.OffsetY + chosen.OffsetZ);

        TObjeto3D read;
        ASSERT_TRUE(ConvertFile3DMesh(read, *model, prompt)) << prompt.Log.back().Text;
        // A vertex per corner kind (wedge), so corners are compared: every
        // frame's position, the texture coordinates and the materials in
        // the list's order (SKIN1 first), as the preview draws the source.
        const TObjeto3D drawn = DrawnModelFile(source);
        ASSERT_EQ(read.Frames.size(), 3u);
        ASSERT_EQ(read.Triangles.size(), 3u);
        for (std::size_t t = 0; t < 3; ++t) {
            EXPECT_EQ(read.Triangles[t].Material, objeto.Triangles[t].Material);
            for (int k = 0; k < 3; ++k) {
                const auto& wantUv = drawn.TexCoords[drawn.Triangles[t].TexCoord[k]];
                const auto& gotUv = read.TexCoords[read.Triangles[t].TexCoord[k]];
                EXPECT_NEAR(gotUv.u, wantUv.u, 0.51f / 255);
                EXPECT_NEAR(gotUv.v, wantUv.v, 0.51f / 255);
                for (std::size_t f = 0; f < 3; ++f) {
                    const auto& want = drawn.Frames[f][drawn.Triangles[t].Vertex[k]];
                    const auto& got = read.Frames[f][read.Triangles[t].Vertex[k]];
                    EXPECT_NEAR(got.x, want.x, c.Tolerance) << t << " " << k << " " << f;
                    EXPECT_NEAR(got.y, want.y, c.Tolerance) << t << " " << k << " " << f;
                    EXPECT_NEAR(got.z, want.z, c.Tolerance) << t << " " << k << " " << f;
                }
            }
        }
        ASSERT_EQ(read.Sequences.size(), 1u);
        EXPECT_EQ(read.Sequences[0].Name, "All");
        EXPECT_EQ(read.Sequences[0].FrameCount, 3);
        EXPECT_EQ(read.Sequences[0].Rate, 15);
    }
}

// The package the game reads: one LodMesh named after the model, its
// materials flagged by their kind, its vertices within the packed range.
TEST(ExternalMeshFile, IsAMeshPackageTheLibraryReads) {
    TObjeto3D objeto = Crate(40.0f);
    objeto.MaterialNames[0].Tag = MaterialKindOfName("SKIN1.TWOS");
    const auto bytes = BuildExternalMeshFile(objeto, "Crate");
    TUTPackage package;
    package.LoadFromMemory("Crate.plkm", bytes);
    const int index = package.FindExport("Crate", "LodMesh");
    ASSERT_GE(index, 0);
    auto& mesh = dynamic_cast<TUTObjectClassLodMesh&>(package.GetExport(index)->GetObject());
    PackageStreamGuard stream(package);
    ObjectReadGuard read(mesh);
    EXPECT_EQ(mesh.FrameVerts, 4);
    EXPECT_EQ(mesh.AnimFrames, 3);
    ASSERT_EQ(mesh.Materials.size(), 2u);
    EXPECT_EQ(mesh.Materials[0].PolyFlags, 1u); // two-sided
    EXPECT_EQ(mesh.Materials[1].TextureIndex, 1);
    // x runs over 0..32 times 40: its half fitted into 127 steps.
    EXPECT_NEAR(mesh.Scale.X, 40.0f * 16 / 127, 1e-4f);
    // Same content, same bytes.
    EXPECT_EQ(BuildExternalMeshFile(objeto, "Crate"), bytes);
}

// A model far from the origin with no depth: its flat axis stays unscaled
// and every vertex comes back near where it was.
TEST(ExternalMeshFile, FlatModelFarOutKeepsItsPlace) {
    TObjeto3D objeto = Crate(1.0f);
    for (auto& frame : objeto.Frames) {
        for (auto& v : frame) {
            v = {v.x + 1e6f, v.y * 1e-3f, 5e9f};
        }
    }
    const TLodMeshContent mesh = ExternalMeshContent(objeto, "Crate");
    for (std::size_t i = 0; i < mesh.Verts.size(); ++i) {
        const auto& want = objeto.Frames[i / 4][i % 4];
        const TMeshVertex stored = mesh.Verts[i];
        EXPECT_NEAR((stored.X - mesh.Origin.X) * mesh.Scale.X, want.x, 0.5f) << i;
        EXPECT_NEAR((stored.Y - mesh.Origin.Y) * mesh.Scale.Y, want.y, 1e-4f) << i;
        EXPECT_NEAR((stored.Z - mesh.Origin.Z) * mesh.Scale.Z, want.z, 1e3f) << i;
    }
    EXPECT_NO_THROW(BuildExternalMeshFile(objeto, "Crate"));
}

TEST(ExternalMeshFile, MeshesNoPackageHoldsAreRefusedNamingTheFile) {
    TObjeto3D none = Crate(1.0f);
    none.Triangles.clear();
    TObjeto3D notANumber = Crate(1.0f);
    notANumber.Frames[1][2].y = NAN;
    for (const TObjeto3D* objeto : {&none, &notANumber}) {
        try {
            BuildExternalMeshFile(*objeto, "Crate");
            ADD_FAILURE() << "no error";
        } catch (const PelliscaError& e) {
            EXPECT_EQ(
                std::string(e.what()).rfind("The mesh file Crate.plkm cannot be written: ", 0), 0u)
                << e.what();
        }
    }
}

} // namespace
} // namespace pellisca::test
