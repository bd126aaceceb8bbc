// Loading a project with its images read on several threads: the same tree,
// images, kept entries, messages and progress as on one thread, the prompt
// used from the calling thread only.

#include "OneThreadPrompt.h"
#include "ProjectFixture.h"

#include <algorithm>
#include <fstream>

namespace pellisca::test {
namespace {

// WriteProject puts one project and its images on disk, and the test then loads that same file
// again and again with different thread counts, so any difference between two loads comes from the
// loading alone.
class LoadThreads : public ProjectFixture {
protected:
    // 3 skins of good images of several sizes (one 8-bit on the masked
    // Belt), with unreadable, missing and misplaced entries among them.
    void WriteProject() {
        ProjectBuilder file;
        // Each image is written with a seed of its own, 1 to 15 over the three skins with five
        // images each, so that images of the same size still differ in how they were written.
        int seed = 1;
        for (const char* skin : {"abcd", "efgh", "ijkl"}) {
            file.Group(skin, std::string("Skin ") + skin);
            for (int section : {1, 2, 3}) {
                const std::string name = std::string(skin) + std::to_string(section) + ".bmp";
                WriteTextureBmp(home / name, 8 * section, 8 * section, seed++);
                file.Add(skin, section, "", "< Default >", name);
            }
            const std::string red = std::string(skin) + "r.bmp";
            WriteTextureBmp(home / red, 32, 32, seed++);
            file.Add(skin, 1, "t_0", "<Red Team>", red);
            const std::string belt = std::string(skin) + "4.bmp";
            WriteTextureBmp(home / belt, 16, 16, seed++, 8);
            file.Add(skin, 4, "", "< Default >", belt);
        }
        // Both files exist but hold no image, so each must end in a message. They stand apart in
        // the project, one under abcd and one under ijkl, so that the order of the messages can be
        // checked.
        std::ofstream(home / "broken1.bmp", std::ios::binary) << "BM this is no bitmap";
        std::ofstream(home / "broken2.bmp", std::ios::binary) << "not an image at all";
        file.Add("abcd", 2, "t_1", "<Blue Team>", "broken1.bmp")
            .Add("efgh", 3, "john", "< Default >John", "gone.bmp")
            .Add("efgh", 9, "", "< Default >", "abcd1.bmp") // no section 9
            .Add("nogr", 1, "", "< Default >", "abcd1.bmp") // no such skin
            .Add("ijkl", 2, "t_1", "<Blue Team>", "broken2.bmp")
            .Add("ijkl", 3, "bob", "< Default >Bob", "abcd3.bmp");
        file.WriteTo(home / "abcSkinsMany.plk");
    }

    // The prompt notes the thread it is constructed on as its owner, so a Loaded must be made on
    // the thread that calls Load.
    struct Loaded {
        std::unique_ptr<pellisca::Project> Tree;
        OneThreadPrompt Prompt;
    };

    // The result goes out through a parameter because ASSERT_TRUE needs a function returning void.
    // The nullptr stands where other tests pass their refresh counter.
    void Load(int threads, Loaded& loaded) {
        loaded.Tree =
            LoadProject(home / "abcSkinsMany.plk", catalog, loaded.Prompt, nullptr, threads);
        ASSERT_TRUE(loaded.Tree);
    }

    // The pointers lead into the project's tree and hold only while that project lives. They come
    // in the order of the walk, which lets two loads be compared index by index.
    static std::vector<const TObjetoTextura*> Textures(const Project& project) {
        std::vector<const TObjetoTextura*> textures;
        ForEachNode(project.Root(), [&](const ProjectNode& node) {
            if (node.Level() == NodeLevel::Texture) {
                textures.push_back(&node.Texture());
            }
        });
        return textures;
    }
};

TEST_F(LoadThreads, ManyThreadsLoadWhatOneLoads) {
    WriteProject();
    Loaded one;
    Load(1, one);
    ASSERT_FALSE(one.Prompt.OtherThread);
    // Only the two unreadable images speak up, in the order of their entries; the absent gone.bmp
    // and the two misplaced entries add no message.
    ASSERT_EQ(one.Prompt.Log.size(), 2u);
    EXPECT_NE(one.Prompt.Log[0].Text.find("broken1.bmp"), std::string::npos);
    EXPECT_NE(one.Prompt.Log[1].Text.find("broken2.bmp"), std::string::npos);
    // The 17 are the 15 good images, gone.bmp, and Bob's entry, which uses abcd3.bmp a second
    // time. The two unreadable and the two misplaced entries give no texture.
    const std::vector<const TObjetoTextura*> reference = Textures(*one.Tree);
    // gone.bmp is one of them, marked missing.
    ASSERT_EQ(reference.size(), 17u);
    EXPECT_EQ(std::count_if(reference.begin(), reference.end(),
                            [](const TObjetoTextura* texture) { return texture->Missing; }),
              1);
    EXPECT_EQ(reference.front()->Bitmap.BitsPerPixel(), 24);

    // More threads than skins, and a count of 0, must all give what the single thread gave.
    for (int threads : {2, 5, 16, 0}) {
        SCOPED_TRACE(threads);
        Loaded many;
        Load(threads, many);
        EXPECT_FALSE(many.Prompt.OtherThread);
        EXPECT_EQ(Outline(*many.Tree), Outline(*one.Tree));
        EXPECT_EQ(ProjectFileText(*many.Tree), ProjectFileText(*one.Tree));
        // The whole sequence is compared, so a value that is repeated, left out or reported out of
        // order fails as well.
        EXPECT_EQ(many.Prompt.ProgressValues, one.Prompt.ProgressValues);
        ASSERT_EQ(many.Prompt.Log.size(), one.Prompt.Log.size());
        for (std::size_t i = 0; i < many.Prompt.Log.size(); ++i) {
            EXPECT_EQ(many.Prompt.Log[i].Caption, one.Prompt.Log[i].Caption);
            EXPECT_EQ(many.Prompt.Log[i].Text, one.Prompt.Log[i].Text);
            EXPECT_EQ(many.Prompt.Log[i].Kind, one.Prompt.Log[i].Kind);
        }
        const std::vector<const TObjetoTextura*> textures = Textures(*many.Tree);
        ASSERT_EQ(textures.size(), reference.size());
        for (std::size_t i = 0; i < textures.size(); ++i) {
            EXPECT_EQ(textures[i]->Filename, reference[i]->Filename);
            EXPECT_TRUE(textures[i]->Bitmap == reference[i]->Bitmap) << i;
            EXPECT_EQ(textures[i]->FileTime, reference[i]->FileTime);
            EXPECT_EQ(textures[i]->Missing, reference[i]->Missing);
            EXPECT_EQ(textures[i]->Wire, reference[i]->Wire);
        }
    }
}

} // namespace
} // namespace pellisca::test
