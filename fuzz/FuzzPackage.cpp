// libFuzzer target: any bytes opened as a package from memory, then every
// table listed the way the package command does. Errors are expected;
// crashes, hangs, huge allocations and out-of-bounds reads are not.
#include "packagelib/TUTPackage.h"

#include <cstddef>
#include <cstdint>

namespace {

void ListTables(pellisca::TUTPackage& p) {
    std::size_t sum = 0;
    for (const auto& name : p.Names()) {
        sum += name.Text.size();
    }
    for (const auto& row : p.Imports()) {
        sum += row.GetClassPackage().size() + row.GetClassName().size() +
               row.GetObjectName().size() + row.GetPackagePath().size();
    }
    for (const auto& row : p.Exports()) {
        sum += row.GetClassName().size() + row.GetObjectName().size() +
               row.GetPackagePath().size() + p.GetObjectPath(-1, row.SuperRef).size();
    }
    static_cast<void>(sum);
}

void Lookups(pellisca::TUTPackage& p) {
    p.FindObject(pellisca::kTableNames, 0, 0, "None");
    p.FindExport("Skin", "Texture");
    p.ImportsPackage("Engine");
    p.FindObject(pellisca::kTableImports, 7, 0, "Texture", "Class", "Engine");
    // Stays inside the bytes: the package has no neighbouring files to open.
    p.FollowImports = false;
    p.ResolveObject(5, "Mesh", "LodMesh", "", "Owner");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pellisca::TUTPackage p;
    try {
        p.LoadFromMemory("Fuzz.u", std::vector<std::uint8_t>(data, data + size));
    } catch (const pellisca::PelliscaError&) {
    }
    // A failed open keeps the rows read before it; list those as well.
    try {
        ListTables(p);
    } catch (const pellisca::PelliscaError&) {
    }
    try {
        Lookups(p);
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
