#pragma once

// The sample model as the build writes it into the programs' home folder,
// beside the test programs: its mesh package, model file, wires and the
// sample project's textures. Tests of it skip when it was not built.

#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "packagelib/TUTObjectClassLodMesh.h"
#include "packagelib/TUTPackage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <system_error>

namespace pellisca::test {

// The sample mesh read from bin/PelliscaSample.u; skips the test when the
// sample is not built.
class BuiltSampleMesh : public ::testing::Test {
protected:
    void SetUp() override {
        const auto file = BuiltHome() / "PelliscaSample.u";
        if (const std::string missing =
                MissingBuiltFiles({"PelliscaSample.u", "CustomModels/Sample/PelliscaSample.plke"});
            !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        package = std::make_unique<TUTPackage>(file);
        const int index = package->FindExport("Sample", "LodMesh");
        ASSERT_GE(index, 0);
        object = &package->GetExport(index)->GetObject();
        object->ReadObject(true);
        mesh = dynamic_cast<TUTObjectClassLodMesh*>(object);
        ASSERT_NE(mesh, nullptr);
    }
    void TearDown() override {
        if (object != nullptr) {
            object->ReleaseObject();
        }
    }

    // Wedge w's texture coordinate bytes.
    std::pair<int, int> Uv(std::int32_t wedge) const {
        const TMeshWedge& w = mesh->GetWedge(wedge);
        return {w.U, w.V};
    }

    std::unique_ptr<TUTPackage> package;
    TUTObject* object = nullptr;
    TUTObjectClassLodMesh* mesh = nullptr;
};

} // namespace pellisca::test
