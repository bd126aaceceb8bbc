// The compile's image work on several threads: the same bytes and the same
// messages as on one, the prompt used from the calling thread only, and the
// ordered pool itself.

#include "CompileTestProject.h"
#include "OneThreadPrompt.h"
#include "platform/Error.h"
#include "project/CompilePackage.h"
#include "project/OrderedWork.h"
#include "writers/UtxTestPackage.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace pellisca::test {
namespace {

struct ThreadsCase {
    const char* Name;
    int PaletteMode;
    bool CannotResample; // Body's textures reported instead of resampled
};

class CompileThreads : public CompileFixture, public ::testing::WithParamInterface<ThreadsCase> {
protected:
    // Writes SmallProject and two more skins: 16 textures, Body's resampled to
    // 32 x 32 or reported, a masked paletted one and two masked true-colour ones.
    void WriteManyTextures() {
        Section(1).Width = 32;
        Section(1).Height = 32;
        if (GetParam().CannotResample) {
            Section(1).Flags |= SectionFlag::CannotResample;
        }
        ProjectBuilder builder = SmallProject();
        int seed = 10;
        for (const char* skin : {"efgh", "ijkl"}) {
            builder.Group(skin, std::string("Skin ") + skin);
            for (int section : {1, 2, 3}) {
                const std::string file = std::string(skin) + std::to_string(section) + ".bmp";
                builder.Add(skin, section, "", "< Default >", Image(file, 16, seed++));
            }
            builder.Add(skin, 1, "t_0", "<Red Team>",
                        Image(std::string(skin) + "r.bmp", 64, seed++));
            // A true-colour image in the masked section.
            builder.Add(skin, 4, "", "< Default >", Image(std::string(skin) + "4.bmp", 16, seed++));
        }
        builder.WriteTo(ProjectPath());
    }
};

TEST_P(CompileThreads, ManyThreadsGiveTheBytesAndMessagesOfOne) {
    WriteManyTextures();
    // Loading, palettes and compile all on one thread, then all on many.
    const auto project = LoadWritten(GetParam().PaletteMode, "abcSkinsPack.plk", 1);
    OneThreadPrompt one;
    const TCompiledPackage reference =
        BuildCompiledPackage(*project, one, FixedRandom(0x20, 1000, 2000), 1);
    ASSERT_FALSE(one.OtherThread);
    for (int threads : {2, 8, 0}) {
        SCOPED_TRACE(threads);
        const auto loaded = LoadWritten(GetParam().PaletteMode, "abcSkinsPack.plk", threads);
        OneThreadPrompt many;
        const TCompiledPackage package =
            BuildCompiledPackage(*loaded, many, FixedRandom(0x20, 1000, 2000), threads);
        EXPECT_EQ(package.PackageBytes, reference.PackageBytes);
        EXPECT_EQ(package.DefinitionText, reference.DefinitionText);
        EXPECT_FALSE(many.OtherThread);
        EXPECT_EQ(many.ProgressValues, one.ProgressValues);
        ASSERT_EQ(many.Log.size(), one.Log.size());
        for (std::size_t i = 0; i < many.Log.size(); ++i) {
            EXPECT_EQ(many.Log[i].Text, one.Log[i].Text);
        }
    }
    // Body's two textures in each of the three skins.
    EXPECT_EQ(one.Log.size(), GetParam().CannotResample ? 6u : 0u);
    EXPECT_EQ(one.ProgressValues.back(), 100);
    EXPECT_TRUE(std::is_sorted(one.ProgressValues.begin(), one.ProgressValues.end()));
}

INSTANTIATE_TEST_SUITE_P(Modes, CompileThreads,
                         ::testing::Values(ThreadsCase{"Mode0", 0, false},
                                           ThreadsCase{"Mode1", 1, false},
                                           ThreadsCase{"Mode2Reported", 2, true}),
                         [](const auto& param) { return std::string(param.param.Name); });

// Results come in job order whatever thread ran them; a job's failure comes
// out at its own place; the asking thread works alone with one thread.
TEST(OrderedWorkTest, ResultsAndFailuresInJobOrder) {
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<std::thread::id> ranOn(50);
        OrderedWork<std::size_t> work(50, threads, [&](std::size_t i) {
            ranOn[i] = std::this_thread::get_id();
            if (i == 30) {
                throw PelliscaError("job 30");
            }
            return i * i;
        });
        int waits = 0;
        for (std::size_t i = 0; i < 30; ++i) {
            EXPECT_EQ(work.Take(i, [&] { ++waits; }), i * i);
        }
        EXPECT_THROW(work.Take(30, [] {}), PelliscaError);
        EXPECT_EQ(work.Take(31, [] {}), 31u * 31u);
        if (threads == 1) {
            EXPECT_EQ(waits, 0);
            EXPECT_TRUE(std::all_of(ranOn.begin(), ranOn.begin() + 32,
                                    [&](std::thread::id id) { return id == caller; }));
        }
    }
    OrderedWork<int> none(0, 8, [](std::size_t) { return 0; });
}

// While a helper works on the job asked for, the asking thread runs the jobs
// nobody has claimed: here job 0 ends only once jobs 1 to 9 are done, and
// the one helper is busy with it.
TEST(OrderedWorkTest, AskingThreadRunsUnclaimedJobsWhileWaiting) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    int others = 0;
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn(10);
    OrderedWork<bool> work(10, 2, [&](std::size_t i) {
        ranOn[i] = std::this_thread::get_id();
        std::unique_lock lock(mutex);
        if (i != 0) {
            ++others;
            changed.notify_all();
            return true;
        }
        started = true;
        changed.notify_all();
        // Bounded so that a pool without the behaviour fails instead of hanging.
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return others == 9; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    EXPECT_TRUE(work.Take(0, [] {}));
    EXPECT_NE(ranOn[0], caller);
    EXPECT_TRUE(std::all_of(ranOn.begin() + 1, ranOn.end(),
                            [&](std::thread::id id) { return id == caller; }));
    for (std::size_t i = 1; i < 10; ++i) {
        EXPECT_TRUE(work.Take(i, [] {}));
    }
}

} // namespace
} // namespace pellisca::test
