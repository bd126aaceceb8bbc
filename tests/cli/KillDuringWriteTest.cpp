// pellisca-cli killed with SIGKILL in the middle of its file writing: at
// each step of it in turn (PELLISCA_KILL_AT_WRITE_STEP=1, 2, ... until a run
// completes) and at a few moments of a run. Every file is then its old or
// its new self, whole; the only temporary file a kill can leave (linked under
// its temporary name, not yet renamed) is the killed process's own, and the
// next run into that folder removes it.
#include "fixtures/ChildProcess.h"
#include "fixtures/ModelFileBuilder.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/TemporaryFiles.h"
#include "platform/ZipArchive.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace pellisca::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, Bytes>; // path below the world folder

// Keys are paths relative to root with forward slashes, so they compare directly with the names
// the tests list. Folders are not recorded, not even empty ones.
Files Snapshot(const fs::path& root) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).generic_string()] =
                Bytes(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

void Restore(const fs::path& root, const Files& files) {
    for (const auto& entry : fs::directory_iterator(root)) {
        fs::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : files) {
        fs::create_directories((root / name).parent_path());
        std::ofstream out(root / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
}

// Linux links a temporary file into its folder just before the rename
// (O_TMPFILE); Windows names it when it is opened, so a kill leaves one for
// each file being written at the time.
#ifdef _WIN32
constexpr std::size_t MostTemporaries = 2;
#else
constexpr std::size_t MostTemporaries = 1;
#endif

// The owner is read from the file name alone, so the folder part of the key is cut off first.
bool IsTemporary(const std::string& name) {
    return TemporaryFileOwner(fs::path(name).filename().string()).has_value();
}

// Tri_D.3D and Tri_a.3d: one triangle on SKIN1 and one frame.
void WriteTriangleModel(const fs::path& folder) {
    // Writes the low 16 bits with the lower byte first: 1 becomes 01 00.
    auto word = [](std::string& out, int v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    std::string data;
    word(data, 1);
    word(data, 3);
    data.append(44, '\0');
    for (int v : {0, 1, 2}) {
        word(data, v);
    }
    // The length is needed because the literal starts with a zero byte; without it the string
    // would be empty.
    data += std::string("\0\0\0\0\xFF\0\0\xFF\x01\0", 10);
    std::string anim;
    word(anim, 1);
    word(anim, 12);
    // Each value takes four bytes, lowest first: 8u << 11 is 0x4000 and is written 00 40 00 00.
    // Three values make the 12 bytes given above.
    for (std::uint32_t v : {0u, 8u, 8u << 11}) {
        for (int k = 0; k < 4; ++k) {
            anim += static_cast<char>((v >> (8 * k)) & 0xFF);
        }
    }
    fs::create_directories(folder);
    std::ofstream(folder / "Tri_D.3D", std::ios::binary) << data;
    std::ofstream(folder / "Tri_a.3d", std::ios::binary) << anim;
}

using Entries = std::vector<std::pair<std::string, Bytes>>;

// The entries of a ZIP archive; nothing when it does not read whole.
std::optional<Entries> ArchiveEntries(const fs::path& archive) {
    try {
        Entries entries;
        for (const auto& name : ZipArchive::List(archive)) {
            // value() throws when the entry cannot be had, and the handler below turns that into
            // an empty result, like an archive that cannot be listed.
            entries.emplace_back(name, ZipArchive::ReadEntry(archive, name).value());
        }
        return entries;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The files a complete run changes, with the bytes it gives them. Package
// GUIDs, texture times and the archive's checksum differ from run to run:
// bytes that differ among several complete runs are not compared. A ZIP
// archive (a packed model) is compared by its entries, its times aside.
struct NewFiles {
    // This member hides the type of the same name inside the struct, so Matches has to write the
    // type as pellisca::test::Bytes.
    Files Bytes;
    // Has the same names as Bytes and one flag per byte; true marks a byte that differed between
    // complete runs.
    std::map<std::string, std::vector<bool>> Varying;
    std::map<std::string, Entries> Archives;

    // The name must be one of the changed files, since at() throws for others. An archive is read
    // again from disk, and one that does not read whole never matches, because an empty optional
    // is unequal to a list of entries.
    bool Matches(const fs::path& root, const std::string& name,
                 const pellisca::test::Bytes& bytes) const {
        if (const auto archive = Archives.find(name); archive != Archives.end()) {
            return ArchiveEntries(root / name) == archive->second;
        }
        const auto& expected = Bytes.at(name);
        const auto& varying = Varying.at(name);
        if (bytes.size() != expected.size()) {
            return false;
        }
        // With expected bytes 10 20 30 and the second marked as varying, 10 99 30 matches and 10
        // 20 31 does not. The size check above keeps the index within all three arrays.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (!varying[i] && bytes[i] != expected[i]) {
                return false;
            }
        }
        return true;
    }
};

class KillDuringWrite : public ::testing::Test {
protected:
    void SetUp() override {
        program = BuiltHome() / ProgramName("pellisca-cli");
        if (const std::string missing = MissingBuiltFiles({ProgramName("pellisca-cli")});
            !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        auto model = ModelFileBuilder::SecondLayout("abc", "Test Model");
        for (auto [n, name] : {std::pair{1, "Body"}, std::pair{2, "Head"}}) {
            model.Part(n, name).Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
        }
        model.WritePlain(home / "CustomModels/abc.plke");
        fs::create_directories(game / "Textures");
        fs::create_directories(game / "System");
    }

    // The project abcSkinsPack.plk with one skin; the body is big enough
    // for its package to be written in several buffers.
    void WriteProject(int seed, const std::string& description = "Blue Steel") {
        WriteTextureBmp(home / "tex/body.bmp", 256, 256, seed);
        // The two images use neighbouring seeds, so projects written with seeds 1 and 5 use 1, 2
        // and 5, 6 and share no image seed.
        WriteTextureBmp(home / "tex/head.bmp", 8, 8, seed + 1);
        ProjectBuilder builder;
        builder.Group("abcd", description);
        builder.Add("abcd", 1, "", "< Default >", "tex/body.bmp");
        builder.Add("abcd", 2, "", "< Default >", "tex/head.bmp");
        builder.WriteTo(project);
    }

    // killStep > 0 sets the kill hook; killAfter kills it from here.
    ChildOutcome Run(const std::vector<std::string>& args, long killStep = 0,
                     std::optional<std::chrono::microseconds> killAfter = std::nullopt) const {
        ChildOptions options;
        // At 0 the variable is not set and the program runs to its end.
        if (killStep > 0) {
            options.Environment.emplace_back("PELLISCA_KILL_AT_WRITE_STEP",
                                             std::to_string(killStep));
        }
        options.KillAfter = killAfter;
        return RunChild(program, args, options);
    }

    std::vector<std::string> Args(std::vector<std::string> command) const {
        command.insert(command.begin(), {"--home", home.string(), "--game-dir", game.string()});
        return command;
    }

    // Four complete runs from the state before.
    NewFiles CompleteRuns(const std::vector<std::string>& args) {
        NewFiles result;
        std::vector<Files> runs;
        // A byte counts as varying when a later run differs from the first. A random byte could be
        // equal by chance in one run out of 256; for it to be so in all three later runs is about
        // one in 16.7 million.
        for (int run = 0; run < 4; ++run) {
            // Every run starts from the same old state, otherwise the second would work on the
            // results of the first.
            Restore(world.Path(), before);
            const auto started = std::chrono::steady_clock::now();
            const ChildOutcome outcome = Run(args);
            // The time of the last run remains and sets the moments of the timed kills.
            runTime = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - started);
            EXPECT_EQ(outcome.Code, 0) << "a complete run failed";
            runs.push_back(Snapshot(world.Path()));
        }
        for (const auto& [name, bytes] : runs[0]) {
            const auto old = before.find(name);
            // A file equal to its old self is left out, so the result holds just the files that
            // are new or changed.
            if (old != before.end() && old->second == bytes) {
                continue;
            }
            std::vector<bool> varying(bytes.size(), false);
            for (const Files& other : runs) {
                const auto& them = other.at(name);
                EXPECT_EQ(them.size(), bytes.size()) << name << " changes size from run to run";
                // The shorter length bounds the loop; a difference in size has been reported above
                // and must not lead to a read past the end.
                for (std::size_t i = 0; i < std::min(them.size(), bytes.size()); ++i) {
                    varying[i] = varying[i] || them[i] != bytes[i];
                }
            }
            result.Bytes[name] = bytes;
            result.Varying[name] = varying;
            if (name.ends_with(".plkez")) {
                result.Archives[name] = ArchiveEntries(world / name).value_or(Entries{});
            }
        }
        return result;
    }

    // Each changed file old or new and whole; the other files as they were.
    void ExpectOldOrNew(const NewFiles& fresh, const std::string& when,
                        std::optional<long> killed) const {
        const Files now = Snapshot(world.Path());
        for (const auto& [name, bytes] : fresh.Bytes) {
            const auto found = now.find(name);
            const auto old = before.find(name);
            const bool isOld = old == before.end()
                                   ? found == now.end()
                                   : found != now.end() && found->second == old->second;
            const bool isNew =
                found != now.end() && fresh.Matches(world.Path(), name, found->second);
            EXPECT_TRUE(isOld || isNew) << name << " is neither old nor new " << when;
        }
        std::vector<std::string> temporaries;
        for (const auto& [name, bytes] : now) {
            if (IsTemporary(name)) {
                temporaries.push_back(name);
                const auto owner = TemporaryFileOwner(fs::path(name).filename().string());
                EXPECT_TRUE(killed && owner == *killed)
                    << name << " is left " << when << " and is not the killed process's";
            } else if (!fresh.Bytes.contains(name)) {
                EXPECT_TRUE(before.contains(name) && before.at(name) == now.at(name))
                    << name << " changed " << when;
            }
        }
        EXPECT_LE(temporaries.size(), MostTemporaries)
            << ::testing::PrintToString(temporaries) << " " << when;
        for (const auto& [name, bytes] : before) {
            EXPECT_TRUE(now.contains(name)) << name << " is gone " << when;
        }
    }

    // Kills at every step, then at a few moments; after each kill, checks
    // the files, runs to the end and checks they are all new.
    void KillAtEveryStep(const std::vector<std::string>& command,
                         const std::vector<std::string>& expectedChanges) {
        // Must be set before CompleteRuns, which restores this state and compares with it.
        before = Snapshot(world.Path());
        const std::vector<std::string> args = Args(command);
        const NewFiles fresh = CompleteRuns(args);
        // Guards against an expected file that complete runs do not change: the loops below look
        // at changed files alone and would pass over it silently.
        for (const auto& name : expectedChanges) {
            EXPECT_TRUE(fresh.Bytes.contains(name)) << name << " is not written";
        }
        auto afterKill = [&](const ChildOutcome& outcome, const std::string& when) {
            ExpectOldOrNew(fresh, when, outcome.Pid);
            // There is no Restore before this run: it must cope with what the kill left behind,
            // remove the temporary file and still finish with the new files.
            Run(args);
            const Files now = Snapshot(world.Path());
            for (const auto& [name, bytes] : now) {
                EXPECT_FALSE(IsTemporary(name))
                    << name << " is left after the run that follows " << when;
            }
            for (const auto& [name, bytes] : fresh.Bytes) {
                EXPECT_TRUE(now.contains(name) && fresh.Matches(world.Path(), name, now.at(name)))
                    << name << " is not the new one after the run that follows " << when;
            }
        };

        long step = 1;
        // The number of steps is not known beforehand, so the loop goes on until a run survives
        // its hook. The limit ends it if the program is killed every time.
        for (; step < 1000; ++step) {
            Restore(world.Path(), before);
            const ChildOutcome outcome = Run(args, step);
            if (!outcome.Killed) {
                EXPECT_EQ(outcome.Code, 0) << "the run with the hook at step " << step;
                break;
            }
            afterKill(outcome, "by a kill at step " + std::to_string(step));
        }
        // step is now the first one that was not reached. With four expected files it must be
        // above 16, which shows that the hook really fires throughout the writing.
        EXPECT_GT(step, static_cast<long>(expectedChanges.size()) * 4)
            << "too few steps for the files written";
        EXPECT_LT(step, 1000) << "the program never ran to its end";

        for (int tenth = 1; tenth <= 9; tenth += 2) {
            Restore(world.Path(), before);
            // The moments are 1, 3, 5, 7 and 9 tenths of a run. Multiplying first keeps the
            // integer division exact to a microsecond: 50000 * 3 / 10 is 15000. A run that
            // finishes before its kill passes as well, since its files are then new.
            const ChildOutcome outcome = Run(args, 0, runTime * tenth / 10);
            afterKill(outcome, "by a kill at " + std::to_string(tenth) + "/10 of a run");
        }
    }

    // Declared first because the paths below are built from it.
    TempDir world;
    fs::path home = world / "home";
    fs::path game = world / "Game";
    fs::path project = home / "abcSkinsPack.plk";
    fs::path program;
    Files before;
    std::chrono::microseconds runTime{0};
};

TEST_F(KillDuringWrite, CompileInstallOverAnEarlierCompile) {
    WriteProject(1);
    // Makes the old state: the earlier package and definitions, both beside the project and in the
    // game folder.
    ASSERT_EQ(Run(Args({"compile", project.string(), "--install"})).Code, 0);
    // The new description matters for the .int files. With the same text they would come out
    // unchanged, and CompleteRuns would not list them.
    WriteProject(5, "Red Steel");
    KillAtEveryStep({"compile", project.string(), "--install", "--threads", "1"},
                    {"home/abcSkinsPack.utx", "home/abcSkinsPack.int",
                     "Game/Textures/abcSkinsPack.utx", "Game/System/abcSkinsPack.int"});
}

TEST_F(KillDuringWrite, CompileUmodOfAProjectNeverCompiled) {
    // Nothing has been compiled yet, so for these three files the old state is that they do not
    // exist.
    WriteProject(1);
    KillAtEveryStep({"compile", project.string(), "--umod", "--threads", "1"},
                    {"home/abcSkinsPack.utx", "home/abcSkinsPack.int", "home/abcSkinsPack.umod"});
}

TEST_F(KillDuringWrite, ImportSavingTheProject) {
    // The import needs a project to add to, and this empty one is the old state a kill may leave.
    ASSERT_EQ(Run(Args({"new", project.string(), "--model", "abc"})).Code, 0);
    WriteTextureBmp(home / "in/abcd1.bmp", 8, 8, 3);
    WriteTextureBmp(home / "in/abcd2.bmp", 8, 8, 4);
    KillAtEveryStep({"import", project.string(), (home / "in/abcd1.bmp").string(),
                     (home / "in/abcd2.bmp").string()},
                    {"home/abcSkinsPack.plk"});
}

TEST_F(KillDuringWrite, MakeModelReplacingAnOlderDefinition) {
    WriteTriangleModel(world / "src");
    const std::string model = (world / "src/Tri_D.3D").string();
    // Creates the definition under another name. The second run then changes the entries of the
    // archive, which is what the comparison looks at.
    ASSERT_EQ(Run(Args({"make-model", model, "--name", "Old", "--yes"})).Code, 0);
    KillAtEveryStep({"make-model", model, "--name", "New Triangle", "--yes"},
                    {"home/CustomModels/Tri.plkez"});
}

} // namespace
} // namespace pellisca::test
