/*
 * Checks how the player models of an Unreal package are found and listed. Definition text is split
 * into lines, the player class lines are picked out of them, and ScanPackage follows each class to
 * its mesh, giving either an entry sorted by caption or a skipped class with a reason. The
 * PlayerFolder fixture writes Players.u and players.int afresh for each of its tests, and several
 * tests copy the package under another name to pair it with their own definition file. The last
 * test reads shared real packages and is skipped when they are absent.
 */
#include "modelcompiler/PackageScan.h"

#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/PackageDefinitionText.h"
#include "modelcompiler/PlayerPackageFixture.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Strings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace pellisca {
namespace {

using test::MeshPackageBuilder;
using test::PackageBuilder;
using test::PropertyBodyBuilder;
using Lines = std::vector<std::string>;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(PackageScan, PlayerClassPathsOfBothMetaclassesAsWritten) {
    // Pkg.Voice drops out for its metaclass and Pkg.NoClassPart for lacking Class=Class. Keys and
    // metaclasses match in any case, and a name without a package part, such as TBare, is kept as
    // it stands.
    const std::vector<std::string> lines = {
        "[Public]",
        "Object=(Name=MultiMesh.TSkaarj,Class=Class,MetaClass=Botpack.TournamentPlayer)",
        "object=(name=TBare,class=class,metaclass=unrealshare.unrealiplayer,Description=\"x\")",
        "Object=(Name=Pkg.Voice,Class=Class,MetaClass=BotPack.VoiceMale)",
        "Object=(Name=Pkg.NoClassPart,MetaClass=Botpack.TournamentPlayer)",
        "Object=(Name=Mod.TCow,Class=Class,METACLASS=BOTPACK.TOURNAMENTPLAYER)",
        "; Object=(Name=X.Y,Class=Class,MetaClass=Botpack.TournamentPlayerX)",
    };
    // The last line still contains the metaclass text: the game reads it so.
    Lines paths;
    for (const TPlayerClassLine& line : PlayerClassLines(lines)) {
        paths.push_back(line.ClassPath);
    }
    EXPECT_EQ(paths, (Lines{"MultiMesh.TSkaarj", "TBare", "Mod.TCow", "X.Y"}));
}

TEST(PackageScan, PlayerClassDescriptionsAsTheMenusShowThem) {
    const std::string meta = "MetaClass=Botpack.TournamentPlayer";
    struct Case {
        std::string Line;
        const char* Description;
    };
    // Quoted text may hold commas and parentheses, while unquoted text ends before the closing
    // parenthesis. The key may stand before Name and must match as a whole, so MyDescription does
    // not count. An empty description and a missing one give the same result.
    const Case cases[] = {
        {"Object=(Name=M.TCow,Class=Class," + meta + ",Description=\"Nali WarCow\")",
         "Nali WarCow"},
        {"Object=(Name=M.A,Class=Class," + meta + ",Description=\"Force, Use (this)\")",
         "Force, Use (this)"},
        {"Object=(Name=M.A,Class=Class," + meta + ",DESCRIPTION=Plain Words)", "Plain Words"},
        {"Object=(Description=\"First\",Name=M.A,Class=Class," + meta + ")", "First"},
        {"Object=(Name=M.A,Class=Class," + meta + ",Description=\"Ünïcode\")", "Ünïcode"},
        {"Object=(Name=M.A,Class=Class," + meta + ",Description=\"\")", ""},
        {"Object=(Name=M.A,Class=Class," + meta + ",MyDescription=\"Not it\")", ""},
        {"Object=(Name=M.A,Class=Class," + meta + ")", ""},
    };
    for (const Case& c : cases) {
        const std::vector<TPlayerClassLine> lines = PlayerClassLines({c.Line});
        // Stops here on a wrong count, because the next lines index the first element.
        ASSERT_EQ(lines.size(), 1u) << c.Line;
        EXPECT_EQ(lines[0].Description, c.Description) << c.Line;
        EXPECT_TRUE(lines[0].ClassPath == "M.TCow" || lines[0].ClassPath == "M.A") << c.Line;
    }
}

TEST(PackageScan, DefinitionTextForms) {
    // Mixes both kinds of line end and leaves the last line without one; it must still be
    // returned.
    const std::string plain = "[Public]\r\nObject=(Name=A.B)\nLast";
    EXPECT_EQ(PackageDefinitionLines(plain, "a.int"),
              (Lines{"[Public]", "Object=(Name=A.B)", "Last"}));
    EXPECT_EQ(PackageDefinitionLines("\xEF\xBB\xBF[Public]\r\n", "a.int"), (Lines{"[Public]"}));
    // The length is given because the literal contains zero bytes, at which a plain string
    // constructor would stop: 2 bytes of byte order mark and 6 characters of 2 bytes make 14.
    const std::string utf16{"\xFF\xFE[\0P\0]\0\r\0\n\0x\0", 14};
    EXPECT_EQ(PackageDefinitionLines(utf16, "a.int"), (Lines{"[P]", "x"}));
    // Three kinds of refusal: a zero byte in single-byte text, a binary file header, and UTF-16
    // cut in the middle of a character (3 bytes, one of them left over). The header literal is
    // split because E and F would otherwise be read as further hex digits of the escape.
    for (const std::string& bad : {std::string("[Public]\0\x01\x02", 11),
                                   std::string("\x7F"
                                               "ELF\x02\x01"),
                                   std::string("\xFF\xFE[\0", 3)}) {
        try {
            PackageDefinitionLines(bad, "Broken.int");
            ADD_FAILURE() << "no error";
        } catch (const PelliscaError& e) {
            // The message must carry the name passed as second argument, since the text itself
            // does not tell which file it came from.
            EXPECT_TRUE(Contains(e.what(), "Broken.int is not a package definition file"));
        }
    }
}

// Players.u: meshes, then classes whose defaults name them; Players.int
// lists the classes.
class PlayerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        MeshPackageBuilder b;
        // Has to stay the first export: tests expect the reference 1 for AlphaMesh.
        const std::int32_t lod =
            b.AddLodMesh("AlphaMesh", test::TwoFrameMesh(), test::ThreeFaceLod());
        const std::int32_t plain = b.AddMesh("PlainMesh", test::TwoFrameMesh());
        const std::int32_t texture =
            b.AddRaw("Texture", "Skin", PropertyBodyBuilder(b.Package()).Finish());
        PackageBuilder& p = b.Package();
        // No Other.u is written to the folder. The scan can still list the class, because mesh
        // name and mesh class are in the import row.
        const std::int32_t imported =
            test::ImportFrom(p, "Other", "Engine", "LodMesh", "OtherMesh");
        // Stores values that differ from the defaults checked on TChild. TeamSkin1 is 0 where the
        // default is 1, so a stored zero must not be taken for a missing value.
        test::AddPlayerClass(p, "TAlpha",
                             PropertyBodyBuilder(p)
                                 .Object("Mesh", lod)
                                 .Str("MenuName", "Alpha")
                                 .Str("TeamSkin", "Alp_")
                                 .Int("FaceSkin", 3)
                                 .Int("FixedSkin", 2)
                                 .Byte("TeamSkin1", 0)
                                 .Byte("TeamSkin2", 4)
                                 .Finish());
        test::AddPlayerClass(p, "TBeta", PropertyBodyBuilder(p).Object("Mesh", imported).Finish());
        // Not listed in players.int, so it gets no entry of its own; it is there to be inherited
        // from. It must be added before TChild, which needs its reference as super class.
        const std::int32_t base = test::AddPlayerClass(
            p, "TBase", PropertyBodyBuilder(p).Object("Mesh", plain).Int("FaceSkin", 1).Finish());
        test::AddPlayerClass(p, "TChild", PropertyBodyBuilder(p).Str("MenuName", "child").Finish(),
                             base);
        // This class and the next give two different reasons for being skipped: a Mesh that points
        // to a texture, and no Mesh at all.
        test::AddPlayerClass(p, "TTex", PropertyBodyBuilder(p).Object("Mesh", texture).Finish());
        test::AddPlayerClass(p, "TNone", PropertyBodyBuilder(p).Str("MenuName", "None").Finish());
        dir.Write("Players.u", b.Build());
        // The file name differs in case from Players.u on purpose. Of the seven classes, TGone is
        // not in the package, and AlphaVoice has another metaclass, so it must appear neither as
        // an entry nor as skipped.
        dir.Write("players.int",
                  "[Public]\r\n"
                  "Object=(Name=Players.TAlpha,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n"
                  "Object=(Name=TBeta,Class=Class,MetaClass=UnrealShare.UnrealIPlayer)\r\n"
                  "Object=(Name=Players.TChild,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n"
                  "Object=(Name=Players.TTex,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n"
                  "Object=(Name=Players.TNone,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n"
                  "Object=(Name=Players.TGone,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n"
                  "Object=(Name=Players.AlphaVoice,Class=Class,MetaClass=Botpack.VoiceMale)\r\n");
    }

    test::TempDir dir;
};

TEST_F(PlayerFolder, ScanThroughTheDefinitionFile) {
    const TPackageScan scan = ScanPackage(dir / "players.int", true);
    // The result carries the package's spelling on disk, not that of the definition file.
    EXPECT_EQ(scan.PackageFile, dir / "Players.u");
    EXPECT_TRUE(scan.Note.empty());
    // Six player classes are listed: three become entries and three are skipped. Ignoring case
    // gives Alpha, child, TBeta; a plain byte order would put TBeta before child.
    ASSERT_EQ(scan.Entries.size(), 3u);
    // Sorted by caption without regard to case.
    const TMeshItem& alpha = scan.Entries[0];
    EXPECT_EQ(alpha.Caption, "Alpha");
    EXPECT_EQ(alpha.ClassName, "TAlpha");
    EXPECT_EQ(alpha.MeshReference, 1);
    EXPECT_EQ(alpha.MeshClass, "LodMesh");
    EXPECT_EQ(alpha.MeshName, "AlphaMesh");
    EXPECT_EQ(alpha.TeamFormat, "Alp_");
    EXPECT_EQ(alpha.FaceSlot, 3);
    EXPECT_EQ(alpha.FixedSkin, 2);
    EXPECT_EQ(alpha.TeamSlot1, 0);
    EXPECT_EQ(alpha.TeamSlot2, 4);

    // Inherits Mesh and FaceSkin from its super class, keeps its own name.
    const TMeshItem& child = scan.Entries[1];
    EXPECT_EQ(child.Caption, "child");
    EXPECT_EQ(child.MeshName, "PlainMesh");
    EXPECT_EQ(child.MeshClass, "Mesh");
    EXPECT_EQ(child.FaceSlot, 1);
    // The values from here on are stored neither in TChild nor in TBase, so these are the
    // defaults: no fixed skin, team slots 1 and 2, no team format.
    EXPECT_EQ(child.FixedSkin, -1);
    EXPECT_EQ(child.TeamSlot1, 1);
    EXPECT_EQ(child.TeamSlot2, 2);
    EXPECT_EQ(child.TeamFormat, "");

    // No package part; the mesh is an import; caption from the object name.
    const TMeshItem& beta = scan.Entries[2];
    EXPECT_EQ(beta.Caption, "TBeta");
    // A negative reference points to the import table, a positive one to an export of this
    // package.
    EXPECT_LT(beta.MeshReference, 0);
    EXPECT_EQ(beta.MeshName, "OtherMesh");
    EXPECT_EQ(beta.FaceSlot, 0);

    // Skipped classes keep the order of the definition file, unlike the entries.
    ASSERT_EQ(scan.Skipped.size(), 3u);
    EXPECT_EQ(scan.Skipped[0].ClassPath, "Players.TTex");
    EXPECT_TRUE(Contains(scan.Skipped[0].Reason, "Texture'Skin' is no Mesh"));
    EXPECT_EQ(scan.Skipped[1].ClassPath, "Players.TNone");
    EXPECT_EQ(scan.Skipped[1].Reason, "the class has no Mesh");
    EXPECT_EQ(scan.Skipped[2].ClassPath, "Players.TGone");
    EXPECT_TRUE(Contains(scan.Skipped[2].Reason, "not in Players.u"));
}

// The .int's Description names the entry over the class's MenuName and
// object name.
TEST_F(PlayerFolder, DescriptionOfTheDefinitionFileNamesTheEntry) {
    // The definition file below names its classes Described.TAlpha and so on, so the same package
    // is needed under that name.
    std::filesystem::copy_file(dir / "Players.u", dir / "Described.u");
    const std::string meta = ",Class=Class,MetaClass=Botpack.TournamentPlayer";
    // Covers the order of choice: a filled description wins, an empty one falls back to MenuName
    // (child), and without either the class name is used (TBeta). The MenuName in the [TAlpha]
    // section must have no effect.
    dir.Write("Described.int", "[Public]\r\n"
                               "Object=(Name=Described.TAlpha" +
                                   meta + ",Description=\"Alpha Trooper\")\r\n" +
                                   "Object=(Name=TBeta" + meta + ")\r\n" +
                                   "Object=(Name=Described.TChild" + meta +
                                   ",Description=\"\")\r\n"
                                   "[TAlpha]\r\nMenuName=\"Not this\"\r\n");
    const TPackageScan scan = ScanPackage(dir / "Described.int", true);
    std::vector<std::string> captions;
    for (const TMeshItem& item : scan.Entries) {
        // Pairs caption and class, so that a right caption on the wrong class fails too.
        captions.push_back(item.Caption + " (" + item.ClassName + ")");
    }
    EXPECT_EQ(captions, (Lines{"Alpha Trooper (TAlpha)", "child (TChild)", "TBeta (TBeta)"}));
}

TEST_F(PlayerFolder, ScanWithoutDefinitionFileListsEveryMeshExport) {
    // With false the path is the package itself and players.int plays no part. The imported
    // OtherMesh and the texture are left out, since neither is a mesh exported here.
    const TPackageScan scan = ScanPackage(dir / "Players.u", false);
    ASSERT_EQ(scan.Entries.size(), 2u);
    EXPECT_EQ(scan.Entries[0].Caption, "AlphaMesh");
    EXPECT_EQ(scan.Entries[0].MeshReference, 1);
    EXPECT_EQ(scan.Entries[1].Caption, "PlainMesh");
    // No class stands behind these entries, so the skin fields hold the same defaults as a class
    // that stores none.
    for (const TMeshItem& item : scan.Entries) {
        EXPECT_EQ(item.ClassName, "");
        EXPECT_EQ(item.FaceSlot, 0);
        EXPECT_EQ(item.FixedSkin, -1);
        EXPECT_EQ(item.TeamSlot1, 1);
        EXPECT_EQ(item.TeamSlot2, 2);
        EXPECT_EQ(item.TeamFormat, "");
    }
}

TEST_F(PlayerFolder, NotesAndErrors) {
    // There is no Empty.u, yet no error is expected: without a player class line the scan ends
    // with a note before the package matters.
    dir.Write("Empty.int",
              "[Public]\nObject=(Name=Players.AlphaVoice,MetaClass=Botpack.VoiceMale)\n");
    const TPackageScan none = ScanPackage(dir / "Empty.int", true);
    EXPECT_EQ(none.Note, kNoModelObjectText);
    EXPECT_TRUE(none.Entries.empty());

    // Here a player class is listed but leads to no mesh, which gives a different note from having
    // no class at all.
    dir.Write("Textures.int",
              "Object=(Name=Players.TTex,Class=Class,MetaClass=Botpack.TournamentPlayer)\n");
    std::filesystem::copy_file(dir / "Players.u", dir / "Textures.u");
    const TPackageScan textures = ScanPackage(dir / "Textures.int", true);
    EXPECT_EQ(textures.Note, kNoMeshObjectsText);
}

// What a player package's problems say, chosen through its .int or as the
// package itself.
TEST_F(PlayerFolder, MissingOtherAndDamagedPackagesSayWhich) {
    const std::vector<std::uint8_t> good = ReadFileBytes(dir / "Players.u");
    // Returns the first size bytes of the good package, as after an interrupted copy; size must
    // not exceed the package's length.
    auto cut = [&](std::size_t size) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(size));
    };
    // Makes a header field huge while leaving the rest intact: 0x7F in the high byte gives at
    // least 2130706432 and 0x40 at least 1073741824, far more than this small file can hold.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at + 3] = value; // the high byte of a little-endian field
        return bytes;
    };
    struct Case {
        const char* Name;                                 // Name.u, and Name.int naming Name.T
        std::optional<std::vector<std::uint8_t>> Package; // none: no Name.u
        std::string First;                                // the first line
    };
    // Text with a wrong signature is no Unreal package, whereas a file too short for the whole
    // signature, even an empty one, counts as damaged. Losing just the last byte must be noticed
    // too.
    const Case cases[] = {
        {"Lonely", std::nullopt, "Lonely.u not found (named by Lonely.int)"},
        {"Broken", Bytes("not a package at all"), kNotUnrealPackageText},
        {"Empty", std::vector<std::uint8_t>{}, kDamagedPackageText},
        {"Signature", cut(2), kDamagedPackageText},
        {"Header", cut(30), kDamagedPackageText},
        {"Half", cut(good.size() / 2), kDamagedPackageText},
        {"NoLastByte", cut(good.size() - 1), kDamagedPackageText},
        {"NameCount", patched(12, 0x7F), kDamagedPackageText},
        {"ExportOffset", patched(24, 0x40), kDamagedPackageText},
    };
    for (const Case& c : cases) {
        const std::string name = c.Name;
        dir.Write(name + ".int",
                  "Object=(Name=" + name + ".T,Class=Class,MetaClass=Botpack.TournamentPlayer)\n");
        if (c.Package) {
            dir.Write(name + ".u", *c.Package);
        }
        // Opens the same package through its definition file and directly; both ways must report
        // the same problem.
        for (const bool useInt : {true, false}) {
            SCOPED_TRACE(name + (useInt ? ".int" : ".u"));
            try {
                ScanPackage(dir / (name + (useInt ? ".int" : ".u")), useInt);
                ADD_FAILURE() << "no error";
            } catch (const PelliscaError& e) {
                const std::string text = e.what();
                const std::string first = text.substr(0, text.find('\n'));
                // The condition groups as (package exists or .int used). So the shorter text is
                // expected in one case: a missing package opened directly, where no definition
                // file named it.
                EXPECT_EQ(first, c.Package || useInt ? c.First : name + ".u not found");
                if (c.Package) {
                    const std::string path = (dir / (name + ".u")).string();
                    // Searching backwards from position 0 can match only at the start, so this
                    // tests a prefix: the summary line, then the path and the detail on the second
                    // line.
                    EXPECT_EQ(text.rfind(first + "\n" + path + ": ", 0), 0u) << text;
                    EXPECT_FALSE(Contains(text, "\r")) << text;
                } else {
                    // With no file to describe, the message is a single line.
                    EXPECT_EQ(first, text);
                }
            }
        }
    }

    // A package that cannot be read is neither.
    std::filesystem::create_directory(dir / "Folder.u");
    try {
        ScanPackage(dir / "Folder.u", false);
        ADD_FAILURE() << "no error";
    } catch (const PelliscaError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read " + (dir / "Folder.u").string() + ": it is a folder");
    }
}

TEST(PackageScanRealData, MultiMeshClassesWhoseMeshesLiveInEpicCustomModels) {
    if (test::SharedTestData().empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    const auto folder = test::SharedTestData() / "playermesh";
    const TPackageScan scan = ScanPackage(folder / "multimesh.int", true);
    EXPECT_EQ(scan.PackageFile.filename(), "MultiMesh.u");
    std::vector<std::string> seen;
    for (const TMeshItem& item : scan.Entries) {
        // Class names are lowered because their spelling is not what is tested; mesh class and
        // mesh name are compared exactly as given.
        seen.push_back(ToLower(item.ClassName) + ":" + item.MeshClass + "'" + item.MeshName + "'");
        EXPECT_LT(item.MeshReference, 0) << item.ClassName;
        EXPECT_FALSE(item.Caption.empty());
    }
    // Sorted by class here, to keep this check apart from the caption order, which is compared
    // below on the unsorted entries.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (Lines{"tcow:LodMesh'TCowMesh'", "tnali:LodMesh'tnalimesh'",
                           "tskaarj:LodMesh'TSkM'"}));
    // The names of the .int's Descriptions (its [tcow] MenuName says "Nali Cow").
    std::vector<std::string> captions;
    for (const TMeshItem& item : scan.Entries) {
        captions.push_back(item.Caption);
    }
    EXPECT_EQ(captions, (Lines{"Nali", "Nali WarCow", "Skaarj Hybrid"}));
    // TCow stores no FaceSkin; its super class customplayer does.
    for (const TMeshItem& item : scan.Entries) {
        if (SameText(item.ClassName, "TCow")) {
            EXPECT_EQ(item.FaceSlot, 1);
        }
    }

    // Scanning the mesh package itself turns the same three meshes into exports, hence the
    // positive references.
    const TPackageScan meshes = ScanPackage(folder / "epiccustommodels.u", false);
    std::vector<std::string> names;
    for (const TMeshItem& item : meshes.Entries) {
        names.push_back(item.Caption);
        EXPECT_GT(item.MeshReference, 0);
    }
    // The order again ignores case: by bytes, TSkM would come before tnalimesh.
    EXPECT_EQ(names, (Lines{"TCowMesh", "tnalimesh", "TSkM"}));
}

} // namespace
} // namespace pellisca
