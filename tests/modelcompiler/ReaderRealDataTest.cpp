// The readers on real model files, with assimp reading the same files as a
// second opinion on the counts.
#include "fixtures/RecordingPrompt.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/ExternalModel.h"

#include <algorithm>
#ifndef _WIN32
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#endif
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace pellisca {
namespace {

// An empty path stands for a missing data directory as well as a missing file, so callers skip on
// empty() and the tests still pass on a machine without the data.
std::filesystem::path MeshSource(const char* name) {
    const auto root = test::SharedTestData();
    if (root.empty() || !std::filesystem::exists(root / "meshsrc" / name)) {
        return {};
    }
    return root / "meshsrc" / name;
}

using Position = std::tuple<float, float, float>;

#ifndef _WIN32
struct AssimpCounts {
    std::size_t Faces = 0;
    std::size_t Positions = 0; // distinct vertex positions
};

AssimpCounts CountWithAssimp(const std::filesystem::path& file) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file.string(), 0);
    if (scene == nullptr) {
        ADD_FAILURE() << file << ": assimp: " << importer.GetErrorString();
        return {};
    }
    AssimpCounts counts;
    std::set<Position> positions;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        counts.Faces += mesh->mNumFaces;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            positions.insert({mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z});
        }
    }
    counts.Positions = positions.size();
    return counts;
}
#endif

// Distinct positions of the vertices the triangles use.
std::size_t UsedPositions(const TObjeto3D& objeto) {
    std::set<Position> positions;
    for (const TObjeto3DTriangle& t : objeto.Triangles) {
        // Going through the triangles leaves out vertices that no face uses, so stray points in a
        // file do not upset the comparison.
        for (std::uint16_t v : t.Vertex) {
            const TObjeto3DVertex& p = objeto.Frames[0][v];
            positions.insert({p.x, p.y, p.z});
        }
    }
    return positions.size();
}

// Every object of the file read through the page's steps, added up.
struct OurCounts {
    std::size_t Faces = 0;
    std::size_t Positions = 0;
    ExternalModelInfo Info;
};

OurCounts CountWithReaders(const std::filesystem::path& file) {
    test::RecordingPrompt prompt;
    OurCounts counts;
    counts.Info = ReadExternalModelInformation(file, prompt);
    // For a 3D Studio file the index selects an object and MaxFrame is the last one, so MaxFrame 2
    // means three reads. For the other kinds it selects an animation frame, and frame 0 alone
    // already has all the triangles; adding up frames would multiply the counts.
    const int objects = counts.Info.Kind == ModelSourceKind::ThreeDS ? counts.Info.MaxFrame + 1 : 1;
    for (int i = 0; i < objects; ++i) {
        TObjeto3D objeto;
        ReadExternalMesh(counts.Info, i, objeto, prompt);
        counts.Faces += objeto.Triangles.size();
        // The distinct positions are counted per object and then added, while CountWithAssimp uses
        // one set for the whole file. The two agree only for files whose objects share no
        // position.
        counts.Positions += UsedPositions(objeto);
    }
    return counts;
}

TEST(ReaderRealDataTest, CountsAgreeWithAssimp) {
    struct Case {
        const char* File;
        const char* Information1; // "Triangles = ..."
    };
    const Case cases[] = {
        {"box_d.3d", "Triangles = 12"},       {"mar_rifle_d.3d", "Triangles = 572"},
        {"mar_rifle.3ds", "Triangles = 572"}, {"test1.3ds", "Triangles = 12"},
        {"jeep1.ms3d", "Triangles = 2032"},
    };
    int read = 0;
    std::vector<std::string> files;
    for (const Case& c : cases) {
        files.push_back(std::string("meshsrc/") + c.File);
        const auto file = MeshSource(c.File);
        if (file.empty()) {
            continue;
        }
        ++read;
        const OurCounts ours = CountWithReaders(file);
        EXPECT_EQ(ours.Info.Information.at(1), c.Information1) << c.File;
#ifndef _WIN32
        const AssimpCounts theirs = CountWithAssimp(file);
        EXPECT_EQ(ours.Faces, theirs.Faces) << c.File;
        EXPECT_EQ(ours.Positions, theirs.Positions) << c.File;
#endif
    }
    if (read == 0) {
        GTEST_SKIP() << test::MissingSharedData(files);
    }
#ifdef _WIN32
    // The files were read; the comparison is left to the Linux suite.
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::Assimp);
#endif
}

// Assimp refuses this pair (its frames are padded to twice the vertices'
// bytes); the counts are the file's own.
TEST(ReaderRealDataTest, CommandoPairSteppedByItsFrameSize) {
    const auto file = MeshSource("Commando_d.3d");
    if (file.empty()) {
        GTEST_SKIP() << test::MissingSharedData({"meshsrc/Commando_d.3d"});
    }
    test::RecordingPrompt prompt;
    const ExternalModelInfo info = ReadExternalModelInformation(file, prompt);
    EXPECT_EQ(info.Information,
              (std::vector<std::string>{"Unreal3D model", "Triangles = 643", "Frames    = 700"}));
    EXPECT_EQ(info.MaxFrame, 699);
    EXPECT_EQ(ExternalModelBaseName(info), "Commando");

    // Consecutive frames of an animation lie close together; read at four
    // bytes per vertex every other frame would be the padding.
    TObjeto3D objeto;
    ReadExternalMesh(info, 99, objeto, prompt);
    ASSERT_EQ(objeto.Frames.size(), 700u);
    EXPECT_EQ(objeto.DefaultFrame, 99);
    std::vector<TObjeto3DFrame> frames;
    for (int f = 0; f < 100; ++f) {
        ASSERT_EQ(objeto.Frames[static_cast<std::size_t>(f)].size(), 332u);
        frames.push_back(objeto.Frames[static_cast<std::size_t>(f)]);
    }
    std::vector<double> moves;
    for (std::size_t f = 1; f < frames.size(); ++f) {
        double sum = 0;
        for (std::size_t v = 0; v < 332; ++v) {
            const auto& a = frames[f - 1][v];
            const auto& b = frames[f][v];
            sum += std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
        }
        moves.push_back(sum / 332);
    }
    std::nth_element(moves.begin(), moves.begin() + 49, moves.end());
    EXPECT_LT(moves[49], 15.0) << "median move per vertex between frames";

    TObjeto3D last;
    ReadExternalMesh(info, 699, last, prompt);
    // The weapon triangle names its material without adding a triangle.
    const auto weapon =
        std::find_if(last.MaterialNames.begin(), last.MaterialNames.end(),
                     [](const TObjeto3DMaterialName& m) { return m.Name == "SKIN3.WEAP"; });
    EXPECT_NE(weapon, last.MaterialNames.end());
    EXPECT_EQ(last.Triangles.size(), 642u);
}

} // namespace
} // namespace pellisca
