/*
 * Checks which reader class is chosen for a class name, first through FindReaderClass and
 * RegisterReaderClass and then through the objects that export rows hand out. Names are compared
 * without case, and a name that is not in the table gets the plain TUTObject reader. The table is
 * shared by the whole process, so a test that replaces an entry has to put it back.
 */
#include "fixtures/PackageBuilder.h"
#include "packagelib/ClassRegistry.h"
#include "packagelib/PlainReaderClasses.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTObjectClassLodMesh.h"
#include "packagelib/TUTObjectClassMesh.h"
#include "packagelib/TUTObjectClassPalette.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"
#include "packagelib/TUTObjectClassStruct.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace pellisca {
namespace {

using test::PackageBuilder;

TEST(ClassRegistry, LookupIgnoresCaseAndFallsBackToTheObject) {
    EXPECT_EQ(FindReaderClass("LODMESH"), ReaderClassOf<TUTObjectClassLodMesh>());
    EXPECT_EQ(FindReaderClass("mesh"), ReaderClassOf<TUTObjectClassMesh>());
    EXPECT_EQ(FindReaderClass("SkeletalMesh"), ReaderClassOf<TUTObjectClassSkeletalMesh>());
    EXPECT_EQ(FindReaderClass("Palette"), ReaderClassOf<TUTObjectClassPalette>());
    // WetTexture shares the reader of Texture, while FireTexture has one of its own.
    EXPECT_EQ(FindReaderClass("WetTexture"), ReaderClassOf<TUTObjectClassTexture>());
    EXPECT_EQ(FindReaderClass("FireTexture"), ReaderClassOf<TUTObjectClassFireTexture>());
    EXPECT_EQ(FindReaderClass(""), ReaderClassOf<TUTObjectClassClass>());
    EXPECT_EQ(FindReaderClass("Class"), ReaderClassOf<TUTObjectClassClass>());
    EXPECT_EQ(FindReaderClass("Brush"), ReaderClassOf<TUTObjectClassBrush>());
    EXPECT_EQ(FindReaderClass("brush"), ReaderClassOf<TUTObjectClassBrush>());
    // An ordinary game class with no entry, so the fallback applies.
    EXPECT_EQ(FindReaderClass("TournamentPlayer"), ReaderClassOf<TUTObject>());
    EXPECT_EQ(FindReaderClass("Package"), ReaderClassOf<TUTObject>());
}

TEST(ClassRegistry, RegisteringReplacesOrAppends) {
    // Kept so that the real reader can be restored below; otherwise later tests in the same run
    // would read sounds with the music reader.
    const TUTReaderClass before = FindReaderClass("Sound");
    // The different case must replace the entry for Sound and not add a second one beside it.
    RegisterReaderClass("SOUND", ReaderClassOf<TUTObjectClassMusic>());
    EXPECT_EQ(FindReaderClass("sound"), ReaderClassOf<TUTObjectClassMusic>());
    RegisterReaderClass("Sound", before);
    EXPECT_EQ(FindReaderClass("SOUND"), before);

    // A new name is added for good, so it has to be one that no other test looks up.
    RegisterReaderClass("TestOnlyClass", ReaderClassOf<TUTObjectClassFont>());
    EXPECT_EQ(FindReaderClass("testonlyCLASS"), ReaderClassOf<TUTObjectClassFont>());
}

TEST(ClassRegistry, ExportRowsGetTheirClassesReader) {
    PackageBuilder b(69);
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto brush = b.AddImport("Core", "Class", engine, "Brush");
    const auto player = b.AddImport("Core", "Class", engine, "TournamentPlayer");
    // Upper case on purpose, to show that names from a package are matched without case as well.
    const auto mover = b.AddImport("Core", "Class", engine, "MOVER");
    b.AddExport(brush, "Brush0");
    b.AddExport(player, "Player0");
    b.AddExport(mover, "Mover0");
    b.AddExport(0, "SomeClass");
    TUTPackage package;
    package.LoadFromMemory("Test.u", b.Build());

    const TUTObject& brushObject = package.GetExport(0)->GetObject();
    // typeid on a reference gives the actual type and needs an exact match, so a class derived
    // from the expected one would fail, which a dynamic_cast would let through.
    EXPECT_EQ(typeid(brushObject), typeid(TUTObjectClassBrush));
    const TUTObject& playerObject = package.GetExport(1)->GetObject();
    EXPECT_EQ(typeid(playerObject), typeid(TUTObject));
    const TUTObject& moverObject = package.GetExport(2)->GetObject();
    EXPECT_EQ(typeid(moverObject), typeid(TUTObjectClassMover));
    // The same object on every call.
    EXPECT_EQ(&package.GetExport(1)->GetObject(), &playerObject);
    // Class objects get the class reader.
    const TUTObject& classObject = package.GetExport(3)->GetObject();
    EXPECT_EQ(typeid(classObject), typeid(TUTObjectClassClass));
}

} // namespace
} // namespace pellisca
