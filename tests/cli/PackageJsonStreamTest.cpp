/*
 * Checks that the JSON listing, which is written piece by piece, has exactly the bytes that
 * nlohmann would give for the same data. The writer is tested first by replaying whole documents
 * through it, then with bad UTF-8 and with calls in the wrong order. After that TreeListing builds
 * the expected listing as a tree, and ExpectSameAsTree compares it with the output of the command
 * for built and real packages. The last tests cover failures: broken tables must give an error and
 * no output, and an output stream that cannot be written must give exit code 1.
 */
#include "cli/CliCapture.h"
#include "cli/JsonStreamWriter.h"
#include "cli/PackageCommand.h"
#include "cli/PackageListingJson.h"
#include "cli/PackageText.h"
#include "fixtures/PackageBuilder.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "packagelib/GameVariant.h"
#include "packagelib/TUTGuid.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pellisca::cli {
namespace {

using Json = nlohmann::ordered_json;
using test::PackageBuilder;
using test::TempDir;

// Replays a document through the streaming writer.
void Replay(const Json& j, JsonStreamWriter& out) {
    if (j.is_object()) {
        out.BeginObject();
        for (const auto& item : j.items()) {
            out.Key(item.key());
            Replay(item.value(), out);
        }
        out.EndObject();
    } else if (j.is_array()) {
        out.BeginArray();
        for (const auto& item : j) {
            Replay(item, out);
        }
        out.EndArray();
    } else if (j.is_string()) {
        out.String(j.get<std::string>());
    } else if (j.is_number_unsigned()) {
        // The largest 64-bit value does not fit a signed number, so unsigned ones take their own
        // way.
        out.Number(j.get<std::uint64_t>());
    } else {
        // Whatever is left is taken as a signed integer, so test documents may hold only objects,
        // arrays, strings and integers; null, booleans and fractions have no branch here.
        out.Number(j.get<std::int64_t>());
    }
}

std::string Streamed(const Json& j) {
    std::ostringstream text;
    JsonStreamWriter writer(text);
    Replay(j, writer);
    // Finish throws if an object or array is still open, so Replay must have closed each one it
    // began.
    writer.Finish();
    return text.str();
}

std::string AllControlBytes() {
    std::string text;
    // Starts at the zero byte, which std::string holds like any other. The characters added after
    // the loop are a quote and a backslash, which JSON must escape, and a slash and 7F, which
    // nlohmann leaves as they are.
    for (int c = 0; c < 0x20; ++c) {
        text += static_cast<char>(c);
    }
    return text + "\"\\/\x7F";
}

TEST(JsonStreamWriter, LaysOutAndEscapesLikeNlohmann) {
    // Covers what a layout can get wrong: empty containers at the top and nested, the ends of the
    // number ranges, escapes in a key as well as in a value, and UTF-8 of two to four bytes up to
    // U+10FFFF.
    const std::vector<Json> documents = {
        Json::object(),
        Json::array(),
        Json("plain"),
        Json(-2147483648LL),
        Json(std::uint64_t{18446744073709551615ULL}),
        Json{{"Empty", Json::object()}, {"None", Json::array()}, {"Zero", 0}},
        Json{{"Nested", {{"A", Json::array({1, Json::array(), Json::object(), "x"})}}}},
        Json::array({Json::array({Json::array({-1})}), Json{{"k", "v"}}}),
        Json{{AllControlBytes(), AllControlBytes()}},
        Json{{"Caf\xC3\xA9", "\xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF"}},
    };
    for (const auto& j : documents) {
        EXPECT_EQ(Streamed(j), j.dump(2)) << j.dump();
    }
}

TEST(JsonStreamWriter, RefusesTextThatIsNotUtf8) {
    // In turn: a lone continuation byte, a cut-off sequence, two overlong forms, the surrogate
    // U+D800, a value above U+10FFFF, a lead byte beyond the range, another cut-off sequence, and
    // a byte that UTF-8 does not use.
    for (const char* bad : {"\x80", "a\xC3", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80",
                            "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xE2\x82", "\xFF"}) {
        std::ostringstream text;
        JsonStreamWriter writer(text);
        EXPECT_THROW(writer.String(bad), PelliscaError) << bad;
    }
}

TEST(JsonStreamWriter, RefusesMisplacedParts) {
    std::ostringstream text;
    JsonStreamWriter writer(text);
    writer.BeginObject();
    EXPECT_THROW(writer.Number(std::int64_t{1}), PelliscaError); // no key
    EXPECT_THROW(writer.EndArray(), PelliscaError);
    EXPECT_THROW(writer.Finish(), PelliscaError); // still open
    // This must still work after three refused calls, so a refusal may not change what the writer
    // has open.
    writer.EndObject();
    EXPECT_THROW(writer.Key("late"), PelliscaError);
}

// The listing as it was built before it was streamed: the whole tree, then dump(2).
std::string TreeListing(const TUTPackage& p) {
    Json j;
    j["Version"] = p.GetVersion();
    j["Licensee"] = p.GetLicensee();
    j["PackageFlags"] = p.GetPackageFlags();
    const auto guid = p.GetGuid();
    // A package without a GUID in its header is listed with an empty string, so the key is always
    // there.
    j["Guid"] = guid ? FormatGuid(*guid) : std::string();
    j["GameVariant"] = std::string(GameVariantName(p.GetGameVariant()));
    // Fill each table before adding the next key: ordered_json keeps its members in a vector, and
    // a new key can move them and make this reference invalid.
    auto& names = j["Names"] = Json::array();
    for (const auto& name : p.Names()) {
        names.push_back({{"Name", Utf8(name.Text)}, {"Flags", name.Flags}});
    }
    auto& imports = j["Imports"] = Json::array();
    for (const auto& row : p.Imports()) {
        imports.push_back({{"ClassPackage", Utf8(row.GetClassPackage())},
                           {"ClassName", Utf8(row.GetClassName())},
                           {"PackagePath", Utf8(row.GetPackagePath())},
                           {"ObjectName", Utf8(row.GetObjectName())}});
    }
    auto& exports = j["Exports"] = Json::array();
    for (const auto& row : p.Exports()) {
        exports.push_back({{"ClassName", Utf8(row.GetClassName())},
                           {"ObjectName", Utf8(row.GetObjectName())},
                           {"PackagePath", Utf8(row.GetPackagePath())},
                           {"SuperRef", row.SuperRef},
                           {"ObjectFlags", row.ObjectFlags},
                           {"SerialSize", row.SerialSize},
                           {"SerialOffset", row.SerialOffset}});
    }
    return j.dump(2) + "\n";
}

void ExpectSameAsTree(const std::filesystem::path& file) {
    TUTPackage p;
    p.LoadFromFile(file);
    const std::string tree = TreeListing(p);
    const test::CliResult run = test::CaptureCommand(&RunPackageCommand, {file.string(), "--json"});
    // In a helper ASSERT leaves only the helper, so the calling test goes on with its next
    // package.
    ASSERT_EQ(run.Code, 0) << file << run.Err;
    EXPECT_EQ(run.Out, tree) << file;
}

TEST(PackageJsonStream, BuilderPackagesListAsTheTreeDid) {
    TempDir dir;
    // Latin-1 and control bytes in names, deep groups, every table empty but names.
    PackageBuilder odd(69, 7);
    // All bits set: written as a signed number this would be -1 and not 4294967295.
    odd.SetPackageFlags(0xFFFFFFFF);
    odd.Name("None", 0x04070410);
    odd.Name("Quote\"Back\\slash\tTab\x01\x7F\xFF\xE9");
    ExpectSameAsTree(odd.WriteFile(dir / "Odd.u"));

    PackageBuilder b(62); // before the header GUID: heritage
    b.AddHeritage({1, 2, 3});
    const auto core = b.AddImport("Core", "Package", 0, "Core");
    const auto texture = b.AddImport("Core", "Class", core, "Texture\xC4");
    std::int32_t group = 0;
    for (int i = 0; i < 300; ++i) {
        // i = 0, 50, up to 250 each open a group inside the one before, so rows after 250 lie six
        // groups deep.
        if (i % 50 == 0) {
            group = b.AddExport(b.AddImport("Core", "Class", core, "Package"),
                                "Group" + std::to_string(i), group);
            continue;
        }
        PackageBuilder::Export row;
        row.ClassRef = texture;
        // At most eight imports are added, so many of these references point outside the table.
        // That does no harm in the JSON listing, which gives the number and does not look it up.
        row.SuperRef = i % 3 == 0 ? texture : -i;
        row.PackageRef = group;
        row.ObjectName = "T\xF1" + std::to_string(i);
        // The top bit checks that flags stay unsigned, as in 2147483649 for i = 1.
        row.ObjectFlags = 0x80000000u | static_cast<std::uint32_t>(i);
        // Sizes run from 0 to 6, so every seventh body is empty.
        row.Body = std::vector<std::uint8_t>(static_cast<std::size_t>(i % 7), 0x5A);
        b.AddExport(row);
    }
    ExpectSameAsTree(b.WriteFile(dir / "Groups.u"));
}

TEST(PackageJsonStream, RealPackagesListAsTheTreeDid) {
    const auto data = test::SharedTestData();
    if (data.empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".u" || ext == ".utx")) {
            ExpectSameAsTree(entry.path());
        }
    }
}

// Loops in package chains and a name outside the table: the error alone.
TEST(PackageJsonStream, BrokenTablesGiveTheErrorAlone) {
    TempDir dir;
    PackageBuilder importLoop;
    // The first import has reference -1.
    importLoop.AddImport("Core", "Package", -1, "Loop"); // its own package
    PackageBuilder exportLoop;
    PackageBuilder::Export row;
    row.ObjectName = "Loop";
    row.PackageRef = 2;
    exportLoop.AddExport(0, "First", 2);
    exportLoop.AddExport(row); // 1 -> 2 -> 2
    PackageBuilder fine;
    fine.AddExport(fine.AddImport("Core", "Class", 0, "Texture"), "Skin", 0);

    struct Case {
        const char* Name;
        const PackageBuilder& Builder;
        bool Resolves;
    };
    // Fine is the control case: without it, a ListingResolves that always said no would pass.
    for (const Case& c : {Case{"ImportLoop", importLoop, false},
                          Case{"ExportLoop", exportLoop, false}, Case{"Fine", fine, true}}) {
        const auto file = c.Builder.WriteFile(dir / (std::string(c.Name) + ".u"));
        TUTPackage p;
        // Loading succeeds even with a loop; it only shows when a package path is followed.
        p.LoadFromFile(file);
        EXPECT_EQ(ListingResolves(p), c.Resolves) << c.Name;
        const test::CliResult run =
            test::CaptureCommand(&RunPackageCommand, {file.string(), "--json"});
        if (c.Resolves) {
            EXPECT_EQ(run.Code, 0) << c.Name << run.Err;
            continue;
        }
        EXPECT_EQ(run.Code, 1) << c.Name;
        // Text already streamed cannot be taken back, so the failure has to be found before the
        // first byte is written.
        EXPECT_EQ(run.Out, "") << c.Name;
        EXPECT_NE(run.Err.find("Circular object reference"), std::string::npos) << run.Err;
    }
}

TEST(PackageJsonStream, NameOutsideTheTableGivesTheErrorAlone) {
    TempDir dir;
    PackageBuilder b;
    b.Name("None");
    b.AddExport(0, "LastName");
    std::vector<std::uint8_t> bytes = b.Build();
    // One name fewer: the export's name index points past the table.
    test::PutInt32(bytes, PackageBuilder::kNameCountAt, 1);
    const auto file = dir.Write("Short.u", std::string(bytes.begin(), bytes.end()));
    TUTPackage p;
    p.LoadFromFile(file);
    EXPECT_FALSE(ListingResolves(p));
    const test::CliResult run = test::CaptureCommand(&RunPackageCommand, {file.string(), "--json"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(run.Err.empty());
}

TEST(PackageJsonStream, OutputThatCannotBeWrittenIsAFailure) {
    TempDir dir;
    PackageBuilder b;
    b.AddExport(b.AddImport("Core", "Class", 0, "Texture"), "Skin", 0);
    const auto file = b.WriteFile(dir / "Small.u");
    for (const auto& args :
         std::vector<std::vector<std::string>>{{file.string(), "--json"}, {file.string()}}) {
        // The command is called directly so that it gets this stream, which is broken from the
        // start. Writing to it does nothing and throws nothing by default, so the command has to
        // look at the stream's state to notice.
        std::ostringstream out;
        out.setstate(std::ios::badbit); // a closed pipe or a full disk
        std::ostringstream err;
        EXPECT_EQ(RunPackageCommand(args, out, err), 1) << args.size();
        EXPECT_NE(err.str().find("Could not write the listing of "), std::string::npos)
            << err.str();
    }
}

} // namespace
} // namespace pellisca::cli
