// The placement of real models: the weapon triangle, which the game puts in
// the right hand, lands on the viewer's left when the new model faces the
// camera; the model stands taller than wide and fills 80 % of the height.
#include "fixtures/RecordingPrompt.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "mesh/PackageMeshConversion.h"
#include "modelcompiler/ExternalModel.h"
#include "modelcompiler/ModelPlacement.h"
#include "modelcompiler/PlacedVertex.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/PackageStreamGuard.h"
#include "packagelib/TUTObjectClassLodMesh.h"
#include "packagelib/TUTPackage.h"
#include "platform/AtomicFile.h"
#include "render/Scene.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

// Scene positions after placement, where x grows to the viewer's right and y upwards.
struct Placed {
    std::vector<Vec3> Model;
    std::vector<Vec3> Weapon;
};

// Model and weapon go through the same placement, so their positions can be compared directly.
Placed PlaceAll(const ModelPlacement& placement, const TObjeto3DFrame& drawn,
                const TObjeto3DFrame& weapon) {
    Placed placed;
    for (const auto& v : drawn) {
        placed.Model.push_back(test::PlacedVertex(placement, v));
    }
    for (const auto& v : weapon) {
        placed.Weapon.push_back(test::PlacedVertex(placement, v));
    }
    return placed;
}

// Commando_d.3d, frame 0, as the model compiler places it; the weapon is the
// polygon of type 8 in the data file.
std::optional<Placed> Commando() {
    const auto root = test::SharedTestData();
    const auto file = root / "meshsrc/Commando_d.3d";
    if (root.empty() || !std::filesystem::exists(file)) {
        // An empty result means the shared data is absent, which the test treats as a reason to
        // skip and not as a failure.
        return std::nullopt;
    }
    test::RecordingPrompt prompt;
    const ExternalModelInfo info = ReadExternalModelInformation(file, prompt);
    TObjeto3D objeto;
    ReadExternalMesh(info, 0, objeto, prompt);
    ModelExtensionInput input;
    input.Source = ModelSourceKind::Unreal3D;
    const ModelPlacement placement = PlacementForModel(objeto, input);
    // The file's vertex numbers index this converted frame, so the weapon corners below are
    // already in the space that the placement expects.
    const TObjeto3DFrame drawn = DrawnModelFileFrame(objeto.Frames.at(0));
    const std::vector<std::uint8_t> data = ReadFileBytes(file);
    TObjeto3DFrame weapon;
    // Polygon records of 16 bytes follow a 48-byte header, and an incomplete record at the end is
    // left out.
    for (std::size_t p = 48; p + 16 <= data.size(); p += 16) {
        // The low four bits of byte 6 hold the type; the mask removes the flags above them.
        if ((data[p + 6] & 15) == 8) {
            for (std::size_t c = 0; c < 3; ++c) {
                // Corner numbers are little-endian 16-bit values, and the shift binds tighter than
                // the or: bytes 0x2C and 0x01 give 44 + 256 = 300. A number outside the frame
                // throws.
                weapon.push_back(drawn.at(data[p + 2 * c] | data[p + 2 * c + 1] << 8));
            }
        }
    }
    return PlaceAll(placement, drawn, weapon);
}

// The Nali of the bonus pack in its breathing frame as the preview draws it;
// the weapon is the mesh's special triangle.
std::optional<Placed> Nali() {
    const auto root = test::SharedTestData();
    const auto file = root / "playermesh/epiccustommodels.u";
    if (root.empty() || !std::filesystem::exists(file)) {
        return std::nullopt;
    }
    TUTPackage package(file);
    const int index = package.FindExport("tnalimesh", "LodMesh");
    EXPECT_GE(index, 0);
    auto& mesh = dynamic_cast<TUTObjectClassLodMesh&>(package.GetExport(index)->GetObject());
    // Both guards live until the function returns, so the conversion and the vertex reads below
    // happen while they are held. They end in reverse order, the object's before the stream's.
    PackageStreamGuard stream(package);
    ObjectReadGuard read(mesh);
    test::RecordingPrompt prompt;
    TObjeto3D objeto;
    ConvertMeshObject(objeto, mesh, TMeshMirror::GameView, prompt);
    const TMeshGameFrame frame = GameFrameOf(mesh);
    const ModelPlacement placement = PlaceModel(ShownFrame(objeto), frame);
    TObjeto3DFrame weapon;
    EXPECT_EQ(mesh.SpecialVerts, 3);
    for (int i = 0; i < mesh.SpecialVerts; ++i) {
        const TMeshVertex& v = mesh.GetFrameVert(objeto.DefaultFrame, i);
        // These vertices come straight from the mesh, so they need the same GameView mirroring
        // that the conversion was given. Without it the weapon could land on the wrong side of the
        // drawn model.
        weapon.push_back(MirrorVertex({v.X, v.Y, v.Z}, TMeshMirror::GameView, frame.Right));
    }
    return PlaceAll(placement, ShownFrame(objeto), weapon);
}

TEST(ModelPlacementRealData, TheWeaponHandIsOnTheViewersLeft) {
    struct Case {
        const char* Name;
        std::optional<Placed> (*Load)();
    };
    int placed = 0;
    for (const Case& c : {Case{"Commando_d.3d", Commando}, Case{"tnalimesh", Nali}}) {
        SCOPED_TRACE(c.Name);
        const std::optional<Placed> model = c.Load();
        if (!model) {
            continue;
        }
        ++placed;
        // The limits start reversed, so the first point replaces all four.
        float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
        for (const Vec3& p : model->Model) {
            low = std::min(low, p.Y);
            high = std::max(high, p.Y);
            left = std::min(left, p.X);
            right = std::max(right, p.X);
        }
        // 80 % of the 1600 units that the view is high.
        EXPECT_NEAR(high - low, 1280.0f, 1.0f);
        EXPECT_GT(high - low, right - left) << "taller than wide";
        ASSERT_EQ(model->Weapon.size(), 3u);
        Vec3 centre;
        for (const Vec3& p : model->Weapon) {
            // Adding a third of each corner gives the triangle's centre.
            centre = centre + p * (1.0f / 3.0f);
        }
        // Negative x is the viewer's left. The margin of a tenth of the width, 60 for a model 600
        // wide, keeps a weapon near the middle from passing.
        EXPECT_LT(centre.X, -0.1f * (right - left)) << "the model's right hand";
        EXPECT_GT(centre.Y, low) << centre.Y;
    }
    // One model found is enough for the test to count; it is skipped only when neither file is
    // there.
    if (placed == 0) {
        GTEST_SKIP() << test::MissingSharedData(
            {"meshsrc/Commando_d.3d", "playermesh/epiccustommodels.u"});
    }
}

} // namespace
} // namespace pellisca
