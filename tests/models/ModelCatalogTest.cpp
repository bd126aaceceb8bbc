/*
 * Fills a temporary home folder with small model files, loads the catalog from it and checks which
 * models come out, in what order, and what ends the load. A file in which no model can be found is
 * passed over without an error, while a model with a bad number or a wire bitmap that cannot be
 * read stops the load with a PelliscaError. The fixture's current is the working model: a load
 * ties it to a matching entry or leaves it without a source. Tests that look at the models read
 * before an error call LoadModelCatalog themselves, since Load hands its list over only when
 * nothing is thrown.
 */
#include "CatalogFixture.h"
#include "fixtures/SkipReasons.h"
#include "platform/Error.h"
#include "platform/ZipArchive.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

class ModelCatalog : public CatalogFixture {
protected:
    // The text of the PelliscaError the action throws; empty when none.
    static std::string ErrorOf(const std::function<void()>& action) {
        // Only PelliscaError is turned into text; another exception type passes through and fails
        // the test. An action that does not throw gives an empty text, which fails the comparison
        // with the expected message.
        try {
            action();
        } catch (const PelliscaError& e) {
            return e.what();
        }
        return {};
    }
    // Keeps the catalog's order, so one comparison checks both which models were found and how
    // they are sorted.
    std::vector<std::string> Prefixes(const std::vector<std::unique_ptr<TModelo>>& models) {
        std::vector<std::string> prefixes;
        for (const auto& model : models) {
            prefixes.push_back(model->Prefix);
        }
        return prefixes;
    }
    // The path is relative to the home folder, not to CustomModels, so that tests can also place
    // files where the catalog must not look. The prefix doubles as the model's name.
    void Plain(const std::string& relative, const std::string& prefix) {
        ModelFileBuilder::SecondLayout(prefix, prefix).WritePlain(home / relative);
    }
    std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // The directory iterator gives entries in no fixed order. Subfolders are listed by name
        // but not entered.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Files directly in the home folder count, but of its subfolders only CustomModels is searched, so
// NotSearched is absent. notes.txt holds a valid model and is left out for its extension alone,
// while a.PLKE shows that the extension's letter case does not matter.
TEST_F(ModelCatalog, HomeFolderFirstThenCustomModelsDepthFirstInNameOrder) {
    Plain("CustomModels/b/Deep.plke", "Deep");
    Plain("CustomModels/c.plke", "C");
    Plain("CustomModels/a.PLKE", "A");
    Plain("CustomModels/b.plke", "B");
    Plain("Home.plke", "Home");
    Plain("sub/NotSearched.plke", "NotSearched");
    Plain("CustomModels/notes.txt", "Txt");
    ModelFileBuilder::SecondLayout("Packed", "Packed").WritePacked(Custom("b/e.plkez"));
    auto models = Load();
    EXPECT_EQ(Prefixes(models), (std::vector<std::string>{"Home", "A", "Deep", "Packed", "B", "C"}))
        << "the folder b comes before the file b.plke";
    // A Location is the path from the home folder, a '|' and the section's name. For a packed
    // model it names the archive, not the entry inside.
    EXPECT_EQ(models[3]->Location, "CustomModels/b/e.plkez|Model");
}

TEST_F(ModelCatalog, CustomModelsFolderIsFoundInAnyLetterCase) {
    // On a file system that tells letter case apart, a lookup by the exact name CustomModels would
    // miss this folder.
    Plain("custommodels/Foo.plke", "Foo");
    EXPECT_EQ(Prefixes(Load()), (std::vector<std::string>{"Foo"}));
}

TEST_F(ModelCatalog, LaterEntryWithTheWorkingPrefixWins) {
    ModelFileBuilder::SecondLayout("Foo", "First").WritePlain(Custom("1.plke"));
    ModelFileBuilder::SecondLayout("Foo", "Second").WritePlain(Custom("2.plke"));
    // The prefix is compared with its letter case: if "foo" matched "Foo", this last file would
    // win instead of the second.
    ModelFileBuilder::SecondLayout("foo", "Third").WritePlain(Custom("3.plke"));
    current.Prefix = "Foo";
    auto models = Load();
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(current.Name, "Second");
    // Source points at an entry of the returned list, so it is of use only while that list lives.
    EXPECT_EQ(current.Source, models[1].get());
}

TEST_F(ModelCatalog, WorkingModelWithoutMatchingEntryKeepsItsDataButNoSource) {
    TModelo old;
    old.Prefix = "Gone";
    current.Assign(old);
    // The name differs from anything on disk, so a load that overwrote the working model would
    // show.
    current.Name = "Kept";
    Plain("CustomModels/Foo.plke", "Foo");
    Load();
    EXPECT_EQ(current.Name, "Kept");
    EXPECT_EQ(current.Source, nullptr);
}

TEST_F(ModelCatalog, BrokenFilesGiveNoModelAndNoError) {
    // The archive is sound but its entry is not named after it, and the final false leaves the
    // model's own entry out.
    ModelFileBuilder::SecondLayout("NoEntry", "x")
        .WritePacked(Custom("Missing.plkez"), {{"Other.plke", {'[', 'M', ']'}}}, false);
    // This text would give a model in a .plke file; under the packed extension it must not be read
    // as plain text.
    home.Write("CustomModels/NotZip.plkez", std::string("[Model]\r\nPrefix=Fake\r\n"));
    home.Write("CustomModels/Binary.plke", std::vector<std::uint8_t>{0, 1, 2, 0xff, '[', 0, ']'});
    home.Write("CustomModels/Empty.plke", std::string());
    // A real archive cut in half.
    auto full = ModelFileBuilder::SecondLayout("Cut", "Cut").WritePacked(home / "Cut.plkez");
    // The end of a zip file holds its directory of entries, so the first half alone cannot be
    // listed. The whole archive is removed first, or it would load from the home folder.
    auto bytes = ReadText(full);
    std::filesystem::remove(full);
    home.Write("CustomModels/Cut.plkez", bytes.substr(0, bytes.size() / 2));
    // Its name sorts after the broken files, so finding it shows that the load went on past them.
    Plain("CustomModels/Zz.plke", "Good");

    auto models = Load();
    EXPECT_EQ(Prefixes(models), (std::vector<std::string>{"Good"}));
    EXPECT_EQ(FilesIn(home / "CustomModels"),
              (std::vector<std::string>{"Binary.plke", "Cut.plkez", "Empty.plke", "Missing.plkez",
                                        "NotZip.plkez", "Zz.plke"}))
        << "nothing extracted beside the models";
    EXPECT_EQ(FilesIn(home.Path()), (std::vector<std::string>{"CustomModels"}));
}

// A model file is a few kilobytes: one above 16 MiB, plain or packed, is not
// read, however valid its text.
TEST_F(ModelCatalog, ModelFilesAboveTheSizeCapGiveNoModel) {
    // 16 << 20 is 16777216 bytes. The text is padded with spaces, so the files differ in size and
    // not in validity: Edge, exactly at the cap, is still read, and one byte more is too much.
    const std::size_t cap = 16u << 20;
    auto padded = [&](const std::string& prefix, std::size_t size) {
        std::string text = ModelFileBuilder::SecondLayout(prefix, prefix).Text();
        text.resize(size, ' ');
        return text;
    };
    home.Write("CustomModels/Big.plke", padded("Big", cap + 1));
    home.Write("CustomModels/Edge.plke", padded("Edge", cap));
    const std::string packed = padded("Packed", cap + 1);
    ZipArchive::Write(Custom("Packed.plkez"),
                      {{"Packed.plke", std::vector<std::uint8_t>(packed.begin(), packed.end())}});
    EXPECT_EQ(Prefixes(Load()), (std::vector<std::string>{"Edge"}));
}

// A wire bitmap entry above 64 MiB is refused before it is decoded, with the
// reason; the bitmap in front of the padding would decode.
TEST_F(ModelCatalog, PackedWireAboveTheSizeCapStopsTheLoadNamingTheCap) {
    std::vector<std::uint8_t> wire = WireBmpBytes(32, 32);
    // That makes 67108865 bytes, one above the limit named in the message.
    wire.resize((64u << 20) + 1, 0);
    const auto archive = ModelFileBuilder::SecondLayout("B", "B").Part(1, "Body").WritePacked(
        Custom("B.plkez"), {{WireEntryName("B", 1), std::move(wire)}});
    // Unlike a model file above its cap, which is passed over, this ends the load. The archive's
    // path is converted because the message shows it with the platform's own separators.
    EXPECT_EQ(ErrorOf([&] { Load(); }),
              "CustomModels/B.plkez: wire bitmap BWire1.bmp: Cannot read entry \"BWire1.bmp\" of "
              "archive \"" +
                  std::filesystem::path(archive).make_preferred().string() +
                  "\": it is larger than 67108864 bytes");
}

TEST_F(ModelCatalog, BadNumberStopsTheLoadNamingTheValue) {
    Plain("CustomModels/A.plke", "A");
    // The mesh is set so that the placement keys, ScaleY among them, are read at all.
    ModelFileBuilder::SecondLayout("B", "B")
        .Key("Mesh", "Pkg.Mesh")
        .Key("ScaleY", "1.2.3")
        .WritePlain(Custom("B.plke"));
    Plain("CustomModels/C.plke", "C");
    std::vector<std::unique_ptr<TModelo>> models;
    try {
        LoadModelCatalog(models, current, {home.Path(), false});
        FAIL() << "expected an error";
    } catch (const PelliscaError& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("'1.2.3'"), std::string::npos) << text;
        EXPECT_NE(text.find("B.plke"), std::string::npos) << text;
    }
    // The list is filled in name order as the load proceeds: A was added before the error in B,
    // and C was never reached.
    EXPECT_EQ(Prefixes(models), (std::vector<std::string>{"A"}));
}

TEST_F(ModelCatalog, BadPresetNumberAlsoStops) {
    // The third field should be a number; the error quotes that field alone and gives the file's
    // path relative to the home folder.
    ModelFileBuilder::SecondLayout("A", "A")
        .Key("Preset1", "Back;0;zero")
        .WritePlain(Custom("A.plke"));
    EXPECT_EQ(ErrorOf([&] { Load(); }),
              "CustomModels/A.plke: 'zero' is not a valid floating point value");
}

TEST_F(ModelCatalog, UnreadablePackedWireStopsTheLoad) {
    Plain("CustomModels/A.plke", "A");
    std::string junk = "junk";
    // The entry has the name expected for section 1, so it is found and decoding fails.
    ModelFileBuilder::SecondLayout("B", "B").Part(1, "Body").WritePacked(
        Custom("B.plkez"),
        {{WireEntryName("B", 1), std::vector<std::uint8_t>(junk.begin(), junk.end())}});
    std::vector<std::unique_ptr<TModelo>> models;
    EXPECT_EQ(ErrorOf([&] {
                  LoadModelCatalog(models, current, {home.Path(), false});
              }),
              "CustomModels/B.plkez: wire bitmap BWire1.bmp: Invalid bitmap: not a BMP file");
    EXPECT_EQ(Prefixes(models), (std::vector<std::string>{"A"}));
}

TEST_F(ModelCatalog, PackedModelGetsItsWires) {
    // Section 2 gets no bitmap entry. A missing wire leaves the part without one, whereas an entry
    // that cannot be decoded stops the load.
    ModelFileBuilder::SecondLayout("B", "B").Part(1, "Body").Part(2, "Head").WritePacked(
        Custom("B.plkez"), {{WireEntryName("B", 1), WireBmpBytes(32, 32)}});
    auto model = LoadOne();
    ASSERT_EQ(model.Parts.size(), 2u);
    ASSERT_TRUE(model.Parts[0].Part.Wire);
    EXPECT_EQ(model.Parts[0].Part.Wire->Width(), 32);
    EXPECT_FALSE(model.Parts[1].Part.Wire);
}

TEST_F(ModelCatalog, ManyFilesInOneFolder) {
    // These files are no models; they only make the folder large, so that work repeated over the
    // whole folder for each model would be felt.
    for (int i = 0; i < 3000; ++i) {
        home.Write("CustomModels/many/f" + std::to_string(i) + ".bmp", std::string("x"));
    }
    for (int i = 0; i < 50; ++i) {
        // Starting at 1000 gives all names the same length, so name order equals number order and
        // the prefixes run from 0 to 49. Without it, m10 would sort before m2.
        Plain("CustomModels/many/m" + std::to_string(1000 + i) + ".plke", std::to_string(i));
    }
    auto models = Load();
    ASSERT_EQ(models.size(), 50u);
    EXPECT_EQ(models.front()->Prefix, "0");
    EXPECT_EQ(models.back()->Prefix, "49");
}

TEST_F(ModelCatalog, LinkedFolderLoopDoesNotHang) {
    Plain("CustomModels/a/Foo.plke", "Foo");
    std::error_code ec;
    // The link leads back to its own ancestor, so a search following it without a check would go
    // through a/loop/a/loop without end, or list Foo more than once.
    std::filesystem::create_directory_symlink(home / "CustomModels", Custom("a/loop"), ec);
    // Creating a folder link can be refused by the system or for lack of rights, which says
    // nothing about the catalog.
    if (ec) {
        GTEST_SKIP() << NoFolderLinks(ec.message());
    }
    EXPECT_EQ(Prefixes(Load()), (std::vector<std::string>{"Foo"}));
}

} // namespace
} // namespace pellisca::test
