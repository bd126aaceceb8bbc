// libFuzzer target: any bytes opened as a package from memory, then every
// export read through its class's reader, every property formatted (whole
// and element by element) and every mesh and texture summarized. Errors are
// expected; crashes, hangs, huge allocations and out-of-bounds reads are not.
#include "packagelib/MeshSummary.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureSummary.h"

#include <cstddef>
#include <cstdint>

namespace {

// Keeps one input's work bounded when the export table is huge.
constexpr int kMaxExports = 4000;
constexpr int kMaxElements = 8;

void FormatProperties(pellisca::TUTObject& object) {
    std::size_t sum = 0;
    for (const auto& property : object.GetProperties()) {
        try {
            sum += property->GetDescription().size();
            sum += property->GetValue().ToText().size();
            const int elements = property->StructElementCount();
            for (int i = 0; i < elements && i < kMaxElements; ++i) {
                sum += property->Describe(i).Text.size();
            }
        } catch (const pellisca::PelliscaError&) {
        }
    }
    try {
        sum += object.GetProperties().GetValueOrEmpty("Mesh[0]").ToText().size();
    } catch (const pellisca::PelliscaError&) {
    }
    static_cast<void>(sum);
}

void Summaries(const pellisca::TUTObject& object) {
    try {
        static_cast<void>(pellisca::GetMeshSummary(object));
    } catch (const pellisca::PelliscaError&) {
    }
    try {
        if (pellisca::SummarizeTexture(object)) {
            static_cast<void>(pellisca::DecodeFirstMip(object));
        }
    } catch (const pellisca::PelliscaError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pellisca::TUTPackage p;
    // Stays inside the bytes: the package has no neighbouring files to open.
    p.FollowImports = false;
    try {
        p.LoadFromMemory("Fuzz.u", std::vector<std::uint8_t>(data, data + size));
    } catch (const pellisca::PelliscaError&) {
    }
    const int count = p.ExportCount() < kMaxExports ? p.ExportCount() : kMaxExports;
    for (int i = 0; i < count; ++i) {
        pellisca::TUTObject* object = nullptr;
        try {
            object = &p.GetExport(i)->GetObject();
            object->ReadObject(true);
        } catch (const pellisca::PelliscaError&) {
        }
        if (!object) {
            continue;
        }
        if (object->IsParsed()) {
            FormatProperties(*object);
            Summaries(*object);
        }
        // A second, nested read shares the parsed data.
        try {
            object->ReadObject(true);
        } catch (const pellisca::PelliscaError&) {
        }
        object->ReleaseObject();
        object->ReleaseObject();
    }
    return 0;
}
