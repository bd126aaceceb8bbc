/*
 * Fills the class registry by calling RegisterReaderClass for one class name after another. If the
 * registry is still unfilled at the first call, EnsureTable runs this whole function once from
 * inside it, and the outer run then stores the same rows again without adding any. A row replaces
 * the entry of the same name, so a later call undoes other readers set for the names in the table
 * and leaves further names alone.
 */
#include "packagelib/ClassRegistry.h"
#include "packagelib/PlainReaderClasses.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTObjectClassAnimation.h"
#include "packagelib/TUTObjectClassField.h"
#include "packagelib/TUTObjectClassPalette.h"
#include "packagelib/TUTObjectClassProperty.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"
#include "packagelib/TUTObjectClassStruct.h"
#include "packagelib/TUTObjectClassTexture.h"

namespace pellisca {

// The game's classes and their readers, in lookup order. Classes whose
// bodies nothing here reads have the plain readers of PlainReaderClasses.h.
void RegisterAllReaderClasses() {
    // A reader named here must derive from TUTObject and be constructible from a package and an
    // export index, since ConstructReader makes it from those two and returns it as a TUTObject.
    // The names in the table all differ, so their order shows in RegisteredReaderClasses but does
    // not change which reader a lookup gives.
    RegisterReaderClass("Palette", ReaderClassOf<TUTObjectClassPalette>());
    RegisterReaderClass("Font", ReaderClassOf<TUTObjectClassFont>());
    RegisterReaderClass("Texture", ReaderClassOf<TUTObjectClassTexture>());
    // The lookup compares whole names and knows nothing of super classes, so a texture class that
    // shares the Texture reader needs a row of its own; without one it would get TUTObject's
    // reader.
    RegisterReaderClass("IceTexture", ReaderClassOf<TUTObjectClassTexture>());
    RegisterReaderClass("WaterTexture", ReaderClassOf<TUTObjectClassTexture>());
    RegisterReaderClass("WaveTexture", ReaderClassOf<TUTObjectClassTexture>());
    RegisterReaderClass("WetTexture", ReaderClassOf<TUTObjectClassTexture>());
    RegisterReaderClass("ScriptedTexture", ReaderClassOf<TUTObjectClassTexture>());
    RegisterReaderClass("FireTexture", ReaderClassOf<TUTObjectClassFireTexture>());
    RegisterReaderClass("Primitive", ReaderClassOf<TUTObjectClassPrimitive>());
    RegisterReaderClass("Mesh", ReaderClassOf<TUTObjectClassMesh>());
    RegisterReaderClass("LodMesh", ReaderClassOf<TUTObjectClassLodMesh>());
    RegisterReaderClass("SkeletalMesh", ReaderClassOf<TUTObjectClassSkeletalMesh>());
    RegisterReaderClass("VertMesh", ReaderClassOf<TUTObjectClassVertMesh>());
    RegisterReaderClass("Animation", ReaderClassOf<TUTObjectClassAnimation>());
    RegisterReaderClass("MeshAnimation", ReaderClassOf<TUTObjectClassMeshAnimation>());
    RegisterReaderClass("IndexBuffer", ReaderClassOf<TUTObjectClassIndexBuffer>());
    RegisterReaderClass("VertexBuffer", ReaderClassOf<TUTObjectClassVertexBuffer>());
    RegisterReaderClass("StaticMesh", ReaderClassOf<TUTObjectClassStaticMesh>());
    RegisterReaderClass("Brush", ReaderClassOf<TUTObjectClassBrush>());
    RegisterReaderClass("Mover", ReaderClassOf<TUTObjectClassMover>());
    RegisterReaderClass("Model", ReaderClassOf<TUTObjectClassModel>());
    RegisterReaderClass("Polys", ReaderClassOf<TUTObjectClassPolys>());
    RegisterReaderClass("Sound", ReaderClassOf<TUTObjectClassSound>());
    RegisterReaderClass("Music", ReaderClassOf<TUTObjectClassMusic>());
    // Exports with ClassRef 0 are class objects.
    RegisterReaderClass("", ReaderClassOf<TUTObjectClassClass>());
    RegisterReaderClass("TextBuffer", ReaderClassOf<TUTObjectClassTextBuffer>());
    RegisterReaderClass("Field", ReaderClassOf<TUTObjectClassField>());
    RegisterReaderClass("Const", ReaderClassOf<TUTObjectClassConst>());
    // EnumCache.cpp casts export objects to TUTObjectClassEnum and TUTObjectClassByteProperty and
    // gets no value names from an object of another class, so a different reader for either name
    // has to derive from the one given here.
    RegisterReaderClass("Enum", ReaderClassOf<TUTObjectClassEnum>());
    RegisterReaderClass("Property", ReaderClassOf<TUTObjectClassProperty>());
    RegisterReaderClass("ByteProperty", ReaderClassOf<TUTObjectClassByteProperty>());
    RegisterReaderClass("IntProperty", ReaderClassOf<TUTObjectClassIntProperty>());
    RegisterReaderClass("BoolProperty", ReaderClassOf<TUTObjectClassBoolProperty>());
    RegisterReaderClass("FloatProperty", ReaderClassOf<TUTObjectClassFloatProperty>());
    RegisterReaderClass("ObjectProperty", ReaderClassOf<TUTObjectClassObjectProperty>());
    RegisterReaderClass("ClassProperty", ReaderClassOf<TUTObjectClassClassProperty>());
    RegisterReaderClass("NameProperty", ReaderClassOf<TUTObjectClassNameProperty>());
    RegisterReaderClass("StructProperty", ReaderClassOf<TUTObjectClassStructProperty>());
    RegisterReaderClass("StrProperty", ReaderClassOf<TUTObjectClassStrProperty>());
    RegisterReaderClass("ArrayProperty", ReaderClassOf<TUTObjectClassArrayProperty>());
    RegisterReaderClass("FixedArrayProperty", ReaderClassOf<TUTObjectClassFixedArrayProperty>());
    RegisterReaderClass("MapProperty", ReaderClassOf<TUTObjectClassMapProperty>());
    RegisterReaderClass("StringProperty", ReaderClassOf<TUTObjectClassStringProperty>());
    RegisterReaderClass("Struct", ReaderClassOf<TUTObjectClassStruct>());
    RegisterReaderClass("Function", ReaderClassOf<TUTObjectClassFunction>());
    RegisterReaderClass("State", ReaderClassOf<TUTObjectClassState>());
    // The same reader as for the empty name above, here for rows whose class is given by name.
    RegisterReaderClass("Class", ReaderClassOf<TUTObjectClassClass>());
    // An unknown name would get this reader too; the row also puts the name into the list that
    // RegisteredReaderClasses returns.
    RegisterReaderClass("Package", ReaderClassOf<TUTObject>());
    RegisterReaderClass("LevelBase", ReaderClassOf<TUTObjectClassLevelBase>());
    RegisterReaderClass("Level", ReaderClassOf<TUTObjectClassLevel>());
}

} // namespace pellisca
