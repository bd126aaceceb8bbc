// The compile's high-resolution copies: the project option in the file, a
// DXT1 chain beside every texture of the sections that are not masked, the
// P8 part unchanged, and the closing note with the textures and the growth.

#include "CompileTestProject.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "project/CompilePackage.h"
#include "project/CompileProject.h"
#include "project/ProjectOptionsFile.h"
#include "writers/UtxTestPackage.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// The named texture of a package read back, its body read.
TUTObjectClassTexture& ReadTexture(const ReadBackPackage& package, const std::string& name) {
    for (int i = 0; i < package.Package->ExportCount(); ++i) {
        auto* row = package.Package->GetExport(i);
        if (row->GetObjectName() == name) {
            auto& texture = dynamic_cast<TUTObjectClassTexture&>(row->GetObject());
            texture.ReadObject(true);
            return texture;
        }
    }
    throw std::runtime_error("no texture " + name);
}

class CompileHighResolution : public CompileFixture {
protected:
    // SmallProject with Body fixed at 16 x 16 and its default painted at
    // 64 x 64; the option as given.
    std::unique_ptr<Project> LoadWith(const char* option, bool onlyFirstMipMap = false) {
        Section(1).Width = 16;
        Section(1).Height = 16;
        ProjectBuilder builder;
        builder.Group("abcd", "Blue Steel").Group("wxyz", "Red Rock");
        builder.Add("abcd", 1, "", "< Default >", Image("a1.bmp", 64, 1))
            .Add("abcd", 1, "t_0", "<Red Team>", Image("a1r.bmp", 16, 2))
            .Add("abcd", 3, "john", "< Default >John", Image("a3j.bmp", 16, 3))
            .Add("wxyz", 2, "", "< Default >", Image("w2.bmp", 8, 5))
            .Add("wxyz", 4, "", "< Default >", Image("w4.bmp", 8, 6, 8));
        if (option != nullptr) {
            builder.General.emplace_back("HighResolution", option);
        }
        if (onlyFirstMipMap) {
            builder.General.emplace_back("OnlyFirstMipMap", "1");
        }
        return Load(builder);
    }

    static TCompiledPackage Compile(const Project& project) {
        SilentPrompt silent;
        return BuildCompiledPackage(project, silent, FixedRandom(0x20, 1000, 2000), 2);
    }
};

TEST_F(CompileHighResolution, TheOptionIsReadAndWrittenOnlyWhenOn) {
    struct Case {
        const char* Stored; // nullptr: no key
        HighResolutionCopy Read;
    };
    for (const Case& c :
         {Case{nullptr, HighResolutionCopy::None}, Case{"None", HighResolutionCopy::None},
          Case{"DXT1", HighResolutionCopy::Dxt1}, Case{"dxt1", HighResolutionCopy::Dxt1},
          Case{"DXT5", HighResolutionCopy::None}}) {
        IniFile ini;
        if (c.Stored != nullptr) {
            ini.WriteString("General", "HighResolution", c.Stored);
        }
        const ProjectOptions options = ReadProjectOptions(ini);
        EXPECT_EQ(options.HighResolution, c.Read) << (c.Stored ? c.Stored : "(none)");
        IniFile written;
        WriteProjectOptions(written, "abc", options);
        EXPECT_EQ(written.ReadString("General", "HighResolution"),
                  c.Read == HighResolutionCopy::Dxt1 ? "DXT1" : "");
    }
}

TEST_F(CompileHighResolution, CopiesBesideUnchangedP8AndNoneInMaskedSections) {
    const TCompiledPackage off = Compile(*LoadWith(nullptr));
    const TCompiledPackage none = Compile(*LoadWith("None"));
    EXPECT_EQ(none.PackageBytes, off.PackageBytes) << "None compiles as before the option";
    EXPECT_TRUE(off.HighResolution.Textures.empty());

    const TCompiledPackage on = Compile(*LoadWith("DXT1"));
    const ReadBackPackage plain(off.PackageBytes);
    const ReadBackPackage copies(on.PackageBytes);
    ASSERT_EQ(copies.Outline(), plain.Outline());
    EXPECT_EQ(on.HighResolution.Textures,
              (std::vector<std::string>{"abcd1", "abcd1T_0", "abcd3john", "wxyz2"}));
    // Counted to the byte but for the export table's sizes and offsets,
    // whose compact numbers may take a byte more.
    const std::size_t grown = on.PackageBytes.size() - off.PackageBytes.size();
    EXPECT_LE(on.HighResolution.Bytes, grown);
    EXPECT_LE(grown - on.HighResolution.Bytes, 2u * plain.Outline().size());

    // The copy's size: the 64 x 64 source kept, the others at the texture's.
    const std::map<std::string, int> copySide{
        {"abcd1", 64}, {"abcd1T_0", 16}, {"abcd3john", 16}, {"wxyz2", 8}, {"wxyz4", 0}};
    for (const auto& [name, side] : copySide) {
        SCOPED_TRACE(name);
        const auto& row = copies.Export(name);
        const auto walked = WalkTexture(*copies.Package, copies.Bytes, row);
        const auto before = WalkTexture(*plain.Package, plain.Bytes, plain.Export(name));
        ASSERT_EQ(walked.Mips.size(), before.Mips.size());
        for (std::size_t i = 0; i < before.Mips.size(); ++i) {
            EXPECT_EQ(walked.Mips[i].Pixels, before.Mips[i].Pixels);
        }
        const TUTObjectClassTexture& texture = ReadTexture(copies, name);
        EXPECT_EQ(texture.GetUnreadBytes(), 0);
        if (side == 0) {
            // The masked belt: P8 only, the body as without the option.
            EXPECT_TRUE(texture.GetCompMips().empty());
            EXPECT_EQ(walked.Find("bHasComp"), nullptr);
            continue;
        }
        ASSERT_FALSE(texture.GetCompMips().empty());
        EXPECT_EQ(texture.GetCompMips().front().Width, side);
        EXPECT_EQ(texture.GetCompMips().size(), before.Mips.size() + (side == 64 ? 2u : 0u));
        EXPECT_EQ(texture.GetCompFormat(), 3);
    }
}

TEST_F(CompileHighResolution, OneMipMapProjectsGetOneLevel) {
    const TCompiledPackage on = Compile(*LoadWith("DXT1", true));
    const ReadBackPackage copies(on.PackageBytes);
    const TUTObjectClassTexture& texture = ReadTexture(copies, "abcd1");
    ASSERT_EQ(texture.GetCompMips().size(), 1u);
    EXPECT_EQ(texture.GetCompMips().front().Width, 64);
    EXPECT_EQ(texture.GetMips().size(), 1u);
}

// A section that cannot be resampled keeps a texture of the wrong size as
// it is; at a size that is no power of two it gets no copy.
TEST_F(CompileHighResolution, TexturesKeptAtNoPowerOfTwoGetNoCopy) {
    Section(1).Flags |= SectionFlag::CannotResample;
    Section(1).Width = 16;
    Section(1).Height = 16;
    ProjectBuilder builder;
    builder.Group("abcd", "Blue Steel");
    builder.Add("abcd", 1, "", "< Default >", Image("a1.bmp", 24, 1))
        .Add("abcd", 3, "john", "< Default >John", Image("a3j.bmp", 16, 3));
    builder.General.emplace_back("HighResolution", "DXT1");
    const TCompiledPackage on = Compile(*Load(builder));
    EXPECT_EQ(on.HighResolution.Textures, (std::vector<std::string>{"abcd3john"}));
    const ReadBackPackage copies(on.PackageBytes);
    EXPECT_TRUE(ReadTexture(copies, "abcd1").GetCompMips().empty());
    EXPECT_EQ(ReadTexture(copies, "abcd1").GetMips().front().Width, 24);
}

TEST_F(CompileHighResolution, ThreadsGiveTheSameBytes) {
    const auto project = LoadWith("DXT1");
    SilentPrompt silent;
    const TCompiledPackage one =
        BuildCompiledPackage(*project, silent, FixedRandom(0x20, 1000, 2000), 1);
    const TCompiledPackage many =
        BuildCompiledPackage(*project, silent, FixedRandom(0x20, 1000, 2000), 8);
    EXPECT_EQ(many.PackageBytes, one.PackageBytes);
}

TEST_F(CompileHighResolution, TheClosingMessageNamesTheCopiesAndTheGrowth) {
    const auto project = LoadWith("DXT1");
    TCompileRequest request;
    request.Random = FixedRandom(0x20, 1000, 2000);
    prompt.Answers = {true, true}; // compile the incomplete project
    const TCompileOutcome outcome = RunCompile(*project, prompt, request);
    ASSERT_EQ(outcome.Status, CompileStatus::Compiled) << outcome.Message;
    EXPECT_NE(outcome.Message.find("High-resolution copies (DXT1) of 4 textures: abcd1, abcd1T_0, "
                                   "abcd3john, wxyz2. The package grew by "),
              std::string::npos)
        << outcome.Message;

    const auto plain = LoadWith(nullptr);
    prompt.Answers = {true, true};
    EXPECT_EQ(RunCompile(*plain, prompt, request).Message, CompiledMessage);
}

} // namespace
} // namespace pellisca::test
