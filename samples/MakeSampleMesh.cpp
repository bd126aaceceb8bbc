// Writes the sample model's mesh package: the generated trooper as one
// LodMesh in FOLDER/PelliscaSample.u.
#include "SampleHumanoid.h"
#include "platform/AtomicFile.h"
#include "writers/MeshPackageWriter.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

// Builds the mesh package in memory and writes it to the folder named by the single argument;
// exits with 2 on wrong usage, 1 on an exception.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeSampleMesh FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const auto file = folder / (std::string(pellisca::sample::kSamplePackage) + ".u");
        // The package is built in full before the write starts, so an exception while building
        // leaves an earlier file as it was.
        pellisca::WriteFileAtomic(
            file, pellisca::BuildMeshPackage(pellisca::sample::BuildSampleHumanoid(),
                                             pellisca::sample::kSamplePackageGuid));
    } catch (const std::exception& e) {
        std::cerr << "MakeSampleMesh: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
