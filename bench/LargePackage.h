#pragma once

// The large package of the package benchmarks: 20 000 names, 10 000 exports
// (textures in groups of a hundred), a few imports.
#include "fixtures/PackageBuilder.h"

#include <string>
#include <vector>

namespace pellisca::bench {

inline std::vector<std::uint8_t> LargePackage() {
    test::PackageBuilder b(69);
    b.Name("None", 0x04070410);
    const auto core = b.AddImport("Core", "Package", 0, "Core");
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto package = b.AddImport("Core", "Class", core, "Package");
    const auto texture = b.AddImport("Core", "Class", engine, "Texture");
    std::int32_t group = 0;
    for (int i = 0; i < 10000; ++i) {
        if (i % 100 == 0) {
            group = b.AddExport(package, "Group" + std::to_string(i));
            continue;
        }
        b.AddExport(texture, "Texture" + std::to_string(i), group,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(16 + i % 200), 0x5A));
    }
    for (int i = 0; b.Name("Name" + std::to_string(i)) < 19999; ++i) {
    }
    return b.Build();
}

} // namespace pellisca::bench
