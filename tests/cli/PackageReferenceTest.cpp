/*
 * Checks how the package command finds an object from a reference such as Class'Group.Name', both
 * when showing an object and when exporting a texture. Two packages are written with names that
 * clash on purpose: one where a class and a mesh share a name, one where two textures differ only
 * by group. Each test walks a table of references and expects either one particular object or the
 * start of an error message.
 */
#include "cli/CliCapture.h"
#include "cli/PackageCommand.h"
#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/ScriptBodyBuilder.h"
#include "fixtures/TempDir.h"
#include "fixtures/TextureBodyBuilder.h"
#include "platform/ImageLoader.h"
#include "preview/MeshFixture.h"

#include <gtest/gtest.h>

namespace pellisca::cli {
namespace {

using test::CliResult;
using test::TempDir;

CliResult RunPackage(const std::vector<std::string>& args) {
    return test::CaptureCommand(&RunPackageCommand, args);
}

// hummer.u: the class hummer beside its mesh LodMesh'hummer', and a mesh Spare.
std::filesystem::path WriteHummerPackage(const TempDir& dir) {
    test::MeshPackageBuilder b(69);
    // Refers to the mesh builder's own package, so the class and the meshes end up in the same
    // tables and their names can clash.
    test::PackageBuilder& p = b.Package();
    test::ScriptBodyBuilder body(p, 69);
    // The parts are appended in the order a class body is read, with the default properties last.
    body.Field(0, 0)
        .Struct(0, 0, "C", 0)
        .StateTail()
        .ClassTail(0)
        .Bytes(test::PropertyBodyBuilder(p).Finish());
    test::PackageBuilder::Export row;
    // ClassRef keeps its default, and the inspector shows such an export as a Class. Being added
    // before the meshes, it also comes first in the message about the shared name.
    row.ObjectName = "hummer";
    row.Body = body.Body();
    p.AddExport(row);
    b.AddLodMesh("hummer", test::SmallMeshContent(), test::SmallLodContent());
    b.AddLodMesh("Spare", test::SmallMeshContent(), test::SmallLodContent());
    return dir.Write("hummer.u", b.Build());
}

// Skins.utx: a one-pixel RGBA8 texture Skin in each of the groups Red and Blue.
std::filesystem::path WriteSkinsPackage(const TempDir& dir) {
    test::PackageBuilder b(69);
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto core = b.AddImport("Core", "Package", 0, "Core");
    const auto texture = b.AddImport("Core", "Class", engine, "Texture");
    const auto packageClass = b.AddImport("Core", "Class", core, "Package");
    test::TextureBodyBuilder red(69);
    red.Properties(test::PropertyBodyBuilder(b).Byte("Format", 5).Finish())
        .Chain({{1, 1, {1, 2, 3, 255}, 0, 0}});
    test::TextureBodyBuilder blue(69);
    blue.Properties(test::PropertyBodyBuilder(b).Byte("Format", 5).Finish())
        .Chain({{1, 1, {9, 8, 7, 255}, 0, 0}});
    // Keeps pointers to red and blue, which must therefore live until BuildWithTextures returns.
    std::vector<std::pair<std::int32_t, const test::TextureBodyBuilder*>> bodies;
    const auto redGroup = b.AddExport(packageClass, "Red");
    const auto blueGroup = b.AddExport(packageClass, "Blue");
    // Red's texture goes in first, which fixes the order in the expected message. The first pixel
    // bytes, 1 and 9, show later which of the two was exported.
    bodies.push_back({b.AddExport(texture, "Skin", redGroup, red.Body()), &red});
    bodies.push_back({b.AddExport(texture, "Skin", blueGroup, blue.Body()), &blue});
    return dir.Write("Skins.utx", test::BuildWithTextures(b, bodies));
}

TEST(PackageReference, ClassQuotedFormsPickTheExport) {
    TempDir dir;
    const auto file = WriteHummerPackage(dir);
    struct Case {
        std::string Ref;
        std::string ClassLine; // empty: the lookup fails with Error
        std::string Error;
    };
    // The class in front narrows the choice, and the path may begin with the package's own file
    // name: HUMMER.hummer is found in hummer.u, Other.hummer is not. Case is ignored, and an empty
    // name between the quotes matches nothing.
    const std::vector<Case> cases = {
        {"LodMesh'hummer'", "ClassName: LodMesh\n", ""},
        {"lodmesh'HUMMER.hummer'", "ClassName: LodMesh\n", ""},
        {"Class'hummer'", "ClassName: Class\n", ""},
        {"Class'hummer.hummer'", "ClassName: Class\n", ""},
        {"LodMesh'Spare'", "ClassName: LodMesh\n", ""},
        {"hummer", "",
         "The name hummer is used by 2 objects: Class'hummer', LodMesh'hummer'; give one of "
         "these\n"},
        {"Texture'hummer'", "", "No object named Texture'hummer' in "},
        {"LodMesh'Other.hummer'", "", "No object named LodMesh'Other.hummer' in "},
        {"LodMesh''", "", "No object named LodMesh'' in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ref);
        const CliResult run = RunPackage({file.string(), "--object", c.Ref});
        if (c.ClassLine.empty()) {
            EXPECT_EQ(run.Code, 1);
            EXPECT_TRUE(run.Out.empty()) << run.Out;
            // Only the beginning is compared, because some messages go on after the expected text.
            // substr from 0 is also valid when Err is shorter than that.
            EXPECT_EQ(run.Err.substr(0, c.Error.size()), c.Error) << run.Err;
        } else {
            ASSERT_EQ(run.Code, 0) << run.Err;
            EXPECT_NE(run.Out.find(c.ClassLine), std::string::npos) << run.Out;
        }
    }
}

TEST(PackageReference, TextureExportTakesTheReferenceForm) {
    TempDir dir;
    const auto file = WriteSkinsPackage(dir);
    struct Case {
        std::string Ref;
        int Red = -1; // the exported pixel's red, or -1 when the lookup fails with Error
        std::string Error;
    };
    // Texture'Skin' stays ambiguous because both candidates have that class. Package'Red.Skin'
    // fails although Red is a Package: the class has to be that of the object itself, not of its
    // group. skins.blue.skin spells out file, group and name.
    const std::vector<Case> cases = {
        {"Texture'Red.Skin'", 1, ""},
        {"texture'skins.blue.skin'", 9, ""},
        {"Texture'Skin'", -1,
         "The name Texture'Skin' is used by 2 objects: Texture'Red.Skin', Texture'Blue.Skin'"},
        {"Skin", -1, "The name Skin is used by 2 objects: Texture'Red.Skin', Texture'Blue.Skin'"},
        {"Palette'Red.Skin'", -1, "No object named Palette'Red.Skin' in "},
        {"Package'Red.Skin'", -1, "No object named Package'Red.Skin' in "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ref);
        // Each case gets its own file name, so an image left by an earlier success cannot be
        // mistaken for output of a lookup that failed.
        const auto png = dir / ("out" + std::to_string(n++) + ".png");
        const CliResult run = RunPackage({file.string(), "--export-texture", c.Ref, png.string()});
        if (c.Red < 0) {
            EXPECT_EQ(run.Code, 1);
            EXPECT_EQ(run.Err.substr(0, c.Error.size()), c.Error) << run.Err;
            EXPECT_FALSE(std::filesystem::exists(png));
            continue;
        }
        ASSERT_EQ(run.Code, 0) << run.Err;
        const Bitmap skin = LoadImageFile(png);
        ASSERT_EQ(skin.Width(), 1);
        EXPECT_EQ(skin.Row(0)[2], c.Red); // stored blue, green, red, alpha
    }
}

} // namespace
} // namespace pellisca::cli
