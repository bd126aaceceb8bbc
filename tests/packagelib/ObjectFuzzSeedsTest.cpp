/*
 * Builds four small packages in memory, covering property kinds, script declarations, meshes and
 * textures, and uses them in two ways. One test loads every seed and parses each export, which
 * shows that the seeds are well formed; the other writes the same bytes to a folder, but only when
 * an environment variable names one. Both take their data from Seeds(), so a new builder function
 * has to be listed there to be tested and written. Within a builder, imports and exports are added
 * before the references they return can be used in later bodies.
 */
#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TextureBodyBuilder.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PropertyBodyBuilder;
using Bytes = std::vector<std::uint8_t>;

// Packages whose exports reach every object reader branch, for the object
// fuzzer's corpus. Run with PELLISCA_WRITE_OBJECT_SEEDS=<folder> to write them.
Bytes PropertyKinds() {
    PackageBuilder b(69);
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto actor = b.AddImport("Core", "Class", engine, "Actor");
    // The payload of the Location struct, handed over as raw bytes: three floats, 12 bytes.
    Bytes vector;
    for (float f : {1.0f, 2.0f, 3.0f}) {
        PropertyBodyBuilder::AppendFloat(vector, f);
    }
    PropertyBodyBuilder p(b);
    p.Byte("Count", 2)
        .Int("Health", -5, 3)
        .Bool("bHidden", true)
        .Float("DrawScale", 1.5f)
        .Object("Owner", actor)
        .Class("Kind", actor)
        .NameValue("Tag", "Cow")
        .Str("MenuName", "abc")
        .Raw("Numbers", 9, {1, 2, 3}, 200)
        .Struct("Location", "Vector", vector)
        .Struct("Tint", "Color", {1, 2, 3, 4})
        .Struct("Spot", "CowSpot", {1, 2, 3, 4})
        .Raw("Odd", 0, {1, 2});
    // The two bytes given to Finish come after the end of the property list, so the parser has
    // data left over once the properties are read.
    b.AddExport(actor, "Cow0", 0, p.Finish({9, 9}));
    PackageBuilder::Export row;
    row.ClassRef = actor;
    row.ObjectName = "Stateful";
    // This is the usual 0x00070004 with 0x02000000 added, the bit that goes with a body starting
    // with an execution state. Flag and frame have to be set together.
    row.ObjectFlags = 0x02070004u;
    row.Body = PropertyBodyBuilder(b).ExecutionState(2, 1, 7).Int("Health", 1).Finish();
    b.AddExport(row);
    return b.Build();
}

// An enumeration, a byte variable using it, a struct with one member and a
// class whose object uses both.
Bytes ScriptDeclarations() {
    PackageBuilder b(69);
    const auto core = b.AddImport("Core", "Package", 0, "Core");
    const auto enumClass = b.AddImport("Core", "Class", core, "Enum");
    const auto byteClass = b.AddImport("Core", "Class", core, "ByteProperty");
    const auto intClass = b.AddImport("Core", "Class", core, "IntProperty");
    const auto structClass = b.AddImport("Core", "Class", core, "Struct");
    // Start of each declaration body: the name None, which ends an empty property list, then two
    // indices. The bodies here all pass 0 for the second one.
    auto head = [&b](std::int32_t next) {
        Bytes body;
        test::AppendIndexBytes(body, b.Name("None"));
        test::AppendIndexBytes(body, 0);
        test::AppendIndexBytes(body, next);
        return body;
    };
    // Only a byte variable carries the extra index, here the reference to its enumeration. Size
    // passes false, so its extra argument of 0 is not written at all.
    auto variable = [&](std::int32_t next, std::int32_t extra, bool withExtra) {
        Bytes body = head(next);
        body.insert(body.end(), {1, 0, 1, 0, 0, 0, 0, 0});
        test::AppendIndexBytes(body, b.Name("None"));
        if (withExtra) {
            test::AppendIndexBytes(body, extra);
        }
        return body;
    };
    PackageBuilder::Export cls;
    cls.ObjectName = "Animal";
    // Added first because the declarations below need its reference as their outer object.
    const auto animal = b.AddExport(cls);
    Bytes enumBody = head(0);
    // The count must match the number of names appended after it.
    test::AppendIndexBytes(enumBody, 2);
    test::AppendIndexBytes(enumBody, b.Name("MOOD_Calm"));
    test::AppendIndexBytes(enumBody, b.Name("MOOD_Angry"));
    const auto mood = b.AddExport(enumClass, "EMood", animal, enumBody);
    b.AddExport(byteClass, "Mood", animal, variable(0, mood, true));
    Bytes structBody = head(0);
    test::AppendIndexBytes(structBody, 0);
    // Refers to an export that does not exist yet. Counting on from mood, the Mood variable is +1,
    // CowSpot is +2 and Size is +3, so this means Size. Adding or moving an export between them
    // breaks the reference.
    test::AppendIndexBytes(structBody, mood + 3);
    test::AppendIndexBytes(structBody, b.Name("CowSpot"));
    for (int i = 0; i < 3; ++i) {
        test::AppendInt32(structBody, 0);
    }
    const auto spot = b.AddExport(structClass, "CowSpot", animal, structBody);
    b.AddExport(intClass, "Size", spot, variable(0, 0, false));
    PropertyBodyBuilder p(b);
    // The four bytes of Spot fill the one int member of CowSpot, declared above as Size.
    p.Byte("Mood", 1).Struct("Spot", "CowSpot", {4, 0, 0, 0});
    // The class reference is an export of this same package, not an import as in the other
    // builders.
    b.AddExport(animal, "Animal0", 0, p.Finish());
    return b.Build();
}

Bytes Meshes() {
    test::MeshPackageBuilder b(69);
    test::MeshContent m;
    // Six packed vertices are 3 per frame times 2 frames. The triangle uses 0 to 2, within one
    // frame, and the sequence starts at 0 and covers both frames; these numbers have to change
    // together.
    m.PackedVerts = {0, 1, 2, 3, 4, 5};
    m.Tris = {{{0, 1, 2}, {1, 2, 3, 4, 5, 6}, 0, 0}};
    m.Seqs = {{"All", "None", 0, 2, {{0.5f, "Step"}}, 30.0f}};
    m.FrameVerts = 3;
    m.AnimFrames = 2;
    m.ConnectCount = 1;
    m.VertLinkCount = 1;
    m.FrameBoxCount = 1;
    m.FrameSphereCount = 1;
    b.AddMesh("CowMesh", m);
    return b.Build();
}

Bytes Textures() {
    PackageBuilder b(69);
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto texture = b.AddImport("Core", "Class", engine, "Texture");
    const auto paletteClass = b.AddImport("Core", "Class", engine, "Palette");
    Bytes palette = PropertyBodyBuilder(b).Finish();
    // Four entries follow, of four bytes each.
    test::AppendIndexBytes(palette, 4);
    for (int i = 0; i < 4; ++i) {
        palette.insert(palette.end(), {static_cast<std::uint8_t>(i), 1, 2, 0});
    }
    // The palette goes in first so that the Face texture can name it in its Palette property.
    const auto paletteRef = b.AddExport(paletteClass, "Pal0", 0, palette);
    // One byte per texel: four for the 2x2 level and one for the 1x1 level. The values 0 to 3 all
    // fall inside the four palette entries.
    test::TextureBodyBuilder p8(69);
    p8.Properties(PropertyBodyBuilder(b).Object("Palette", paletteRef).Finish())
        .Chain({{2, 2, {0, 1, 2, 3}, 1, 1}, {1, 1, {1}, 0, 0}});
    // Here a 4x4 level takes only 8 bytes, half a byte per texel, and there is no palette.
    test::TextureBodyBuilder dxt(69);
    dxt.Properties(PropertyBodyBuilder(b).Byte("Format", 3).Finish())
        .Chain({{4, 4, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0}, 2, 2}});
    const auto p8Ref = b.AddExport(texture, "Face", 0, p8.Body());
    const auto dxtRef = b.AddExport(texture, "Block", 0, dxt.Body());
    // Each reference must be paired with the builder that made that export's body.
    return test::BuildWithTextures(b, {{p8Ref, &p8}, {dxtRef, &dxt}});
}

// The first part of each pair serves both as the package name when loading and as the file name
// when writing.
std::vector<std::pair<std::string, Bytes>> Seeds() {
    return {{"properties.u", PropertyKinds()},
            {"script.u", ScriptDeclarations()},
            {"meshes.u", Meshes()},
            {"textures.utx", Textures()}};
}

TEST(ObjectFuzzSeeds, EveryExportOfEverySeedParses) {
    for (const auto& [name, bytes] : Seeds()) {
        TUTPackage p;
        p.LoadFromMemory(name, bytes);
        for (int i = 0; i < p.ExportCount(); ++i) {
            TUTObject& object = p.GetExport(i)->GetObject();
            EXPECT_NO_THROW(object.ReadObject(true)) << name << " " << i;
            // An export without data is loaded but not parsed. The Animal class is such a case, as
            // it is added with no body.
            EXPECT_EQ(object.IsParsed(), object.GetSerialSize() > 0) << name << " " << i;
            for (const auto& property : object.GetProperties()) {
                EXPECT_NO_THROW(property->GetDescription()) << name << " " << property->Name;
            }
            object.ReleaseObject();
        }
    }
}

TEST(ObjectFuzzSeeds, WriteWhenAsked) {
    const char* folder = std::getenv("PELLISCA_WRITE_OBJECT_SEEDS");
    if (!folder) {
        GTEST_SKIP() << test::OptIn("PELLISCA_WRITE_OBJECT_SEEDS", "<folder>");
    }
    for (const auto& [name, bytes] : Seeds()) {
        // The folder must exist already, as ofstream creates files but no folders. Binary mode
        // keeps the bytes free of newline translation.
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
}

} // namespace
} // namespace pellisca
