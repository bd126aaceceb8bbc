#include "packagelib/ClassRegistry.h"
#include "packagelib/PlainReaderClasses.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTObjectClassAnimation.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"

namespace pellisca {

// The game's classes and their readers, in lookup order. Each reader's own
// file adds its include above and replaces TUTObject on its lines.
void RegisterAllReaderClasses() {
    RegisterReaderClass("Palette", ReaderClassOf<TUTObject>()); // TUTObjectClassPalette
    RegisterReaderClass("Font", ReaderClassOf<TUTObjectClassFont>());
    RegisterReaderClass("Texture", ReaderClassOf<TUTObject>()); // TUTObjectClassTexture
    RegisterReaderClass("IceTexture", ReaderClassOf<TUTObject>());
    RegisterReaderClass("WaterTexture", ReaderClassOf<TUTObject>());
    RegisterReaderClass("WaveTexture", ReaderClassOf<TUTObject>());
    RegisterReaderClass("WetTexture", ReaderClassOf<TUTObject>());
    RegisterReaderClass("ScriptedTexture", ReaderClassOf<TUTObject>());
    RegisterReaderClass("FireTexture", ReaderClassOf<TUTObject>());   // TUTObjectClassFireTexture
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
    RegisterReaderClass("", ReaderClassOf<TUTObject>()); // TUTObjectClassClass
    RegisterReaderClass("TextBuffer", ReaderClassOf<TUTObjectClassTextBuffer>());
    RegisterReaderClass("Field", ReaderClassOf<TUTObject>());    // TUTObjectClassField
    RegisterReaderClass("Const", ReaderClassOf<TUTObject>());    // TUTObjectClassConst
    RegisterReaderClass("Enum", ReaderClassOf<TUTObject>());     // TUTObjectClassEnum
    RegisterReaderClass("Property", ReaderClassOf<TUTObject>()); // TUTObjectClassProperty
    RegisterReaderClass("ByteProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("IntProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("BoolProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("FloatProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("ObjectProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("ClassProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("NameProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("StructProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("StrProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("ArrayProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("FixedArrayProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("MapProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("StringProperty", ReaderClassOf<TUTObject>());
    RegisterReaderClass("Struct", ReaderClassOf<TUTObject>());   // TUTObjectClassStruct
    RegisterReaderClass("Function", ReaderClassOf<TUTObject>()); // TUTObjectClassFunction
    RegisterReaderClass("State", ReaderClassOf<TUTObject>());    // TUTObjectClassState
    RegisterReaderClass("Class", ReaderClassOf<TUTObject>());    // TUTObjectClassClass
    RegisterReaderClass("Package", ReaderClassOf<TUTObject>());
    RegisterReaderClass("LevelBase", ReaderClassOf<TUTObjectClassLevelBase>());
    RegisterReaderClass("Level", ReaderClassOf<TUTObjectClassLevel>());
}

} // namespace pellisca
