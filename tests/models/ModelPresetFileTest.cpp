/*
 * Writes camera presets and placement values into existing model files, plain and packed, and
 * reads the files again to see what arrived. The writers take a Location, the stored path followed
 * by '|' and the section name, and return what the file now holds rather than what was passed in.
 * A successful write changes just its own keys and, in an archive, just the model's entry. When a
 * write fails, a snapshot of the home folder taken before it must equal one taken afterwards, so
 * partial writes and stray temporary files show up.
 */
#include "models/ModelPresetFile.h"

#include "CatalogFixture.h"
#include "models/ModelFileReader.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace pellisca::test {
namespace {

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Every file below the folder with its bytes: shows any change, any file left behind.
Files Snapshot(const std::filesystem::path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Relative paths with forward slashes make the keys the same on each platform, so
            // tests can erase one by a fixed text.
            files[entry.path().lexically_relative(folder).generic_string()] =
                ReadFileBytes(entry.path());
        }
    }
    return files;
}

Files Entries(const std::filesystem::path& archive) {
    Files entries;
    for (const std::string& name : ZipArchive::List(archive)) {
        // value() throws when a listed entry cannot be read, which fails the test instead of
        // dropping the entry unseen. The map loses the order of the entries, so that has to be
        // checked through List.
        entries[name] = ZipArchive::ReadEntry(archive, name).value();
    }
    return entries;
}

// A model with three presets, a mesh (so the placement keys are read) and
// one texture section, plain or packed.
ModelFileBuilder ThreePresets() {
    // The builder is returned unwritten: the caller decides between plain and packed, or takes
    // only the text.
    auto builder = ModelFileBuilder::SecondLayout("Foo", "Foo Model");
    builder.Key("Mesh", "Botpack.Foo")
        .Key("ScaleX", "2")
        .Key("Preset1", "Front;0;0;2000;0;0;0")
        .Key("Preset2", "Back;0;0;-2000;0;0;0")
        .Key("Preset3", "Top;0;2000;0;0;0;0")
        .Part(1, "Body", "256x256");
    return builder;
}

// The parameter is true for a packed file. Each test of this class runs once per form, with the
// same expectations for both.
class ModelPresetFileTest : public CatalogFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool Packed() const { return GetParam(); }
    // Writes the model file; returns its Location.
    std::string Write(const ModelFileBuilder& builder) {
        // The path is kept for ReadBack, which therefore needs a Write first.
        file = Packed() ? builder.WritePacked(Custom("Foo.plkez"))
                        : builder.WritePlain(Custom("Foo.plke"));
        return ToStoredPath(file) + "|Model";
    }
    // Goes back to the file itself, so it checks what was stored and not what a writer returned.
    // After a failed read it gives an empty model, so the test goes on without a null pointer.
    TModelo ReadBack() const {
        auto ini = ReadModelFileIni(file);
        EXPECT_TRUE(ini.has_value());
        auto model = ini ? ReadModel(*ini, file) : nullptr;
        EXPECT_NE(model, nullptr);
        return model ? *model : TModelo();
    }
    std::filesystem::path file;
};

TEST_P(ModelPresetFileTest, FewerPresetsEmptyTheOldKeysAndReadBackAsWritten) {
    auto location = Write(ThreePresets());
    // Presets are written with two decimals, so the values are ones that two decimals hold
    // exactly; 1500.25 comes back as the same float.
    const TCameraPreset side{"Side", 1500.25f, -10, 0, 0, 40.5f, 0};

    IniSection written = WritePresetsToModelFile(location, {side});

    EXPECT_EQ(written.Value("Preset1"), "Side;1500.25;-10.00;0.00;0.00;40.50;0.00");
    ASSERT_TRUE(written.Find("Preset2").has_value());
    // Dropped presets keep their key with an empty value, and reading stops there: the model read
    // back has one preset.
    EXPECT_EQ(*written.Find("Preset2"), "");
    EXPECT_EQ(*written.Find("Preset3"), "");
    TModelo model = ReadBack();
    EXPECT_EQ(model.Presets, std::vector<TCameraPreset>{side});
    EXPECT_EQ(model.Name, "Foo Model") << "the rest of the section stays";
    EXPECT_EQ(model.ScaleX, 2.0f);
    ASSERT_EQ(model.Parts.size(), 1u);
    EXPECT_EQ(model.Parts[0].Name, "Body");
}

TEST_P(ModelPresetFileTest, MorePresetsThanInTheFileAndKeysBeyondAGap) {
    // Readers stop at the missing Preset2; writing two must not bring Preset3 back.
    auto builder = ModelFileBuilder::SecondLayout("Foo", "Foo");
    builder.Key("Preset1", "Front;0;0;2000;0;0;0").Key("Preset3", "Old;1;2;3;4;5;6");
    auto location = Write(builder);
    // The value 0.5 and the negative numbers pass through the two-decimal text unchanged, so exact
    // comparison is possible.
    const std::vector<TCameraPreset> two{{"A", 1, 2, 3, 4, 5, 6}, {"B", -1, -2, -3, 0.5f, 0, 0}};
    WritePresetsToModelFile(location, two);
    EXPECT_EQ(ReadBack().Presets, two);

    // Four presets go past the highest key in the file, so Preset4 has to be added and the emptied
    // Preset3 filled again.
    const std::vector<TCameraPreset> four{{"A", 1, 2, 3, 4, 5, 6},
                                          {"B", 0, 0, 1, 0, 0, 0},
                                          {"C", 0, 0, 2, 0, 0, 0},
                                          {"D", 0, 0, 3, 0, 0, 0}};
    WritePresetsToModelFile(location, four);
    EXPECT_EQ(ReadBack().Presets, four);
}

TEST_P(ModelPresetFileTest, PositionWrittenWithFiveDecimalsAndReadBack) {
    auto location = Write(ThreePresets());
    // 1 + 3 x 0.01 in float is not 1.03; the result is what the file holds.
    float scale = 1.0f;
    // Adding step by step gathers rounding error, as repeated small changes to a scale do; a
    // literal 1.03f would not show the difference.
    for (int i = 0; i < 3; ++i) {
        scale += 0.01f;
    }
    // The order is scale, offset, then pitch, roll and turn. Turn is a third, which five decimals
    // cannot hold.
    const TModelPlacement placement{scale, 1, 0.5f, -12.5f, 0, 40, 22.5f, -90, 1.0f / 3.0f};

    TModelPlacement written = WritePositionToModelFile(location, placement);

    auto ini = *ReadModelFileIni(file);
    const IniSection& section = ini.Sections().front();
    EXPECT_EQ(section.Value("ScaleX"), "1.03000");
    EXPECT_EQ(section.Value("OffsetX"), "-12.50000");
    EXPECT_EQ(section.Value("Turn"), "0.33333");
    EXPECT_EQ(written.ScaleX, 1.03f);
    EXPECT_EQ(written.Roll, -90.0f);
    TModelo model = ReadBack();
    // The comparison is with the returned placement, not the one passed in: Turn went in as 1/3
    // and is 0.33333 in the file, so the input would not match.
    EXPECT_EQ(PlacementOf(model), written);
    EXPECT_EQ(model.Presets.size(), 3u) << "the presets stay";
}

// Bool() yields false and true, and the names replace the plain index in the test's full name.
INSTANTIATE_TEST_SUITE_P(ModelFile, ModelPresetFileTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Packed" : "Plain"; });

class PackedModelPresetFile : public CatalogFixture {};

TEST_F(PackedModelPresetFile, OnlyTheModelEntryChangesAndNoFileIsLeftBehind) {
    // The other entries cover two bitmap shapes and a file that belongs to no model; all three
    // must come through the rewriting of the archive byte for byte.
    std::vector<ZipEntry> wires{{WireEntryName("Foo", 1), WireBmpBytes(16, 16)},
                                {WireEntryName("Foo", 2), WireBmpBytes(32, 8, 8)},
                                {"Readme.txt", {'h', 'i'}}};
    auto archive = ThreePresets().WritePacked(Custom("Foo.plkez"), wires);
    auto location = ToStoredPath(archive) + "|Model";
    const auto namesBefore = ZipArchive::List(archive);
    Files before = Entries(archive);
    Files homeBefore = Snapshot(home.Path());

    WritePresetsToModelFile(location, {{"Only", 0, 0, 100, 0, 0, 0}});
    // The second write works on the archive the first one left, so an entry lost or reordered by
    // either shows below.
    WritePositionToModelFile(location, {2, 2, 2, 0, 0, 0, 0, 0, 90});

    EXPECT_EQ(ZipArchive::List(archive), namesBefore);
    Files after = Entries(archive);
    for (const auto& [name, bytes] : before) {
        if (name == "Foo.plke") {
            // Without this the test would also pass if neither write did anything.
            EXPECT_NE(after[name], bytes);
        } else {
            // Looking up a missing name in the map gives empty bytes, so a lost entry fails here
            // too.
            EXPECT_EQ(after[name], bytes) << name;
        }
    }
    Files homeAfter = Snapshot(home.Path());
    // The archive is meant to change and is taken out of both snapshots; whatever else lies in the
    // home folder must be equal.
    homeAfter.erase("CustomModels/Foo.plkez");
    homeBefore.erase("CustomModels/Foo.plkez");
    EXPECT_EQ(homeAfter, homeBefore)
        << "no temporary file in the home folder or beside the archive";
}

TEST_F(PackedModelPresetFile, ModelEntryInOtherLetterCaseKeepsItsName) {
    auto text = ThreePresets().Text();
    auto archive = Custom("Foo.plkez");
    // No builder has written into CustomModels yet, so the folder has to be made before the
    // archive.
    std::filesystem::create_directories(archive.parent_path());
    ZipArchive::Write(archive, {{"FOO.PLKE", {text.begin(), text.end()}}});
    // The entry is looked up from the archive's name without regard to letter case. Storing it
    // under a name derived from the archive would rename it or leave two entries.
    WritePresetsToModelFile(ToStoredPath(archive) + "|Model", {{"Only", 0, 0, 1, 0, 0, 0}});
    EXPECT_EQ(ZipArchive::List(archive), std::vector<std::string>{"FOO.PLKE"});
    auto ini = *ReadModelFileIni(archive);
    EXPECT_EQ(ini.ReadString("Model", "Preset1"), "Only;0.00;0.00;1.00;0.00;0.00;0.00");
}

// One way for both writers to fail. Setup is a function because the parameter values are built
// before a fixture has set the home folder; it runs inside the test. Name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct FailureCase {
    const char* Name;
    // Writes below the given CustomModels folder; returns the Location to write into.
    std::function<std::string(const std::filesystem::path&)> Setup;
    const char* Message; // part of the error text
};

// GoogleTest finds this by its name and parameter types; otherwise it would print the struct as
// raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.Name;
}

class ModelPresetFileFailure : public CatalogFixture,
                               public ::testing::WithParamInterface<FailureCase> {};

void MakeReadOnly(const std::filesystem::path& file) {
    using std::filesystem::perms;
    // Without further options the call replaces all permission bits, so no one keeps the right to
    // write.
    std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
}

std::string LocationOf(const std::filesystem::path& file) {
    return ToStoredPath(file) + "|Model";
}

TEST_P(ModelPresetFileFailure, ThrowsAndLeavesEveryFileAsItWas) {
    // An empty relative path stands for CustomModels itself; the folder has to exist before Setup
    // writes into it.
    std::filesystem::create_directories(Custom(""));
    std::string location = GetParam().Setup(Custom(""));
    Files before = Snapshot(home.Path());
    // The values are valid for both writers, so an error can come only from the location or the
    // file behind it.
    const std::vector<std::function<void()>> writers{
        [&] {
            WritePresetsToModelFile(location, {{"New", 1, 2, 3, 4, 5, 6}});
        },
        [&] {
            WritePositionToModelFile(location, {2, 2, 2, 1, 1, 1, 5, 5, 5});
        }};
    for (const auto& writer : writers) {
        try {
            writer();
            ADD_FAILURE() << "no error";
        } catch (const PelliscaError& error) {
            EXPECT_NE(std::string(error.what()).find(GetParam().Message), std::string::npos)
                << error.what();
        }
        // Checked after each writer, because the second must start from the same files as the
        // first.
        EXPECT_EQ(Snapshot(home.Path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ModelFile, ModelPresetFileFailure,
    ::testing::Values(
        FailureCase{"ReadOnlyPlain",
                    [](const std::filesystem::path& custom) {
                        auto file = ThreePresets().WritePlain(custom / "Foo.plke");
                        MakeReadOnly(file);
                        return LocationOf(file);
                    },
                    "read-only"},
        FailureCase{"ReadOnlyPacked",
                    [](const std::filesystem::path& custom) {
                        auto file = ThreePresets().WritePacked(custom / "Foo.plkez");
                        MakeReadOnly(file);
                        return LocationOf(file);
                    },
                    "read-only"},
        FailureCase{"MissingPlain",
                    [](const std::filesystem::path&) {
                        // Setup writes nothing here, so the snapshots also show that a write to a
                        // missing file does not create it.
                        return std::string("CustomModels/None.plke|Model");
                    },
                    "None.plke"},
        FailureCase{"BrokenArchive",
                    [](const std::filesystem::path& custom) {
                        // The text starts with the signature of a zip entry, so a look at the
                        // first four bytes would take it for an archive.
                        WriteFileAtomic(custom / "Foo.plkez", "PK\x03\x04 not really an archive");
                        return LocationOf(custom / "Foo.plkez");
                    },
                    "Foo.plkez"},
        FailureCase{"ArchiveWithoutModelEntry",
                    [](const std::filesystem::path& custom) {
                        // The final false leaves the model's entry out: the archive opens and
                        // lists, but holds just a wire bitmap.
                        return LocationOf(ThreePresets().WritePacked(
                            custom / "Foo.plkez", {{"FooWire1.bmp", WireBmpBytes(4, 4)}}, false));
                    },
                    "no entry Foo.plke"},
        FailureCase{"SectionNotInFile",
                    [](const std::filesystem::path& custom) {
                        // The file has a section [Model], so the path is right and only the
                        // section's name fails to match.
                        return ToStoredPath(ThreePresets().WritePlain(custom / "Foo.plke")) +
                               "|Model2";
                    },
                    "no section [Model2]"},
        FailureCase{"LocationWithoutSection",
                    [](const std::filesystem::path& custom) {
                        // With no '|' and section name after it, even the path of an existing
                        // model file is not a valid location.
                        return ToStoredPath(ThreePresets().WritePlain(custom / "Foo.plke"));
                    },
                    "names no model file"},
        FailureCase{"EmptyLocation", [](const std::filesystem::path&) { return std::string(); },
                    "names no model file"}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(PackedModelPresetFile, ValuesThatWouldNotReadBackAreRefused) {
    auto file = ThreePresets().WritePlain(Custom("Foo.plke"));
    auto location = LocationOf(file);
    Files before = Snapshot(home.Path());
    const float nan = std::nanf("");
    // Each write is paired with its whole message, since these texts hold no path that varies
    // between runs.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] {
             // Semicolons separate the fields of a preset, so this one would read back with the
             // name A and B in the place of its first number.
             WritePresetsToModelFile(location, {{"A;B", 0, 0, 1, 0, 0, 0}});
         },
         "The preset name \"A;B\" cannot hold ';'"},
        {[&] {
             // In the ini text the line would end after A and the rest would become a line of its
             // own.
             WritePresetsToModelFile(location, {{"A\nB", 0, 0, 1, 0, 0, 0}});
         },
         "A preset name cannot hold a line break"},
        {[&] {
             WritePresetsToModelFile(location, {{"Far", 0, 0, INFINITY, 0, 0, 0}});
         },
         "Cannot write preset Far: it is not a finite number"},
        {[&] {
             // The seventh value is Pitch. The message names the field, so the order of the values
             // is checked along with the refusal.
             WritePositionToModelFile(location, {1, 1, 1, 0, 0, 0, nan, 0, 0});
         },
         "Cannot write Pitch: it is not a finite number"},
    };
    for (const auto& [write, message] : cases) {
        try {
            write();
            ADD_FAILURE() << message;
        } catch (const PelliscaError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    // One comparison after all four writes is enough: a change made by any of them would still be
    // there.
    EXPECT_EQ(Snapshot(home.Path()), before);
}

} // namespace
} // namespace pellisca::test
