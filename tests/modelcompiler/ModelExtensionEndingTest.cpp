/*
 * Checks the order in which a finished model compile sets the status text, shows its message and
 * reloads the models. For a package the reload comes before the final status and the message,
 * otherwise after both.
 */
#include "fixtures/RecordingPrompt.h"
#include "modelcompiler/ModelCompileEnding.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

TEST(ModelExtensionEnding, StatusMessageAndReloadInEachCompilesOrder) {
    for (bool package : {true, false}) {
        RecordingPrompt prompt;
        std::vector<std::string> events;
        FinishModelCompile(
            prompt, [&](const std::string& text) { events.push_back("status " + text); },
            [&] { events.push_back("reload, " + std::to_string(prompt.Log.size()) + " shown"); },
            package);
        std::vector<std::string> expected = {"status " + std::string(EndOfCompilationText)};
        if (package) {
            expected.insert(expected.begin(), {"status Reloading models...", "reload, 0 shown"});
        } else {
            expected.push_back("reload, 1 shown");
        }
        EXPECT_EQ(events, expected);
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Kind, "information");
        EXPECT_EQ(prompt.Log[0].Caption, "Compilation");
        EXPECT_EQ(prompt.Log[0].Text, "Model compilation finished!");
    }
    RecordingPrompt prompt;
    // Both callbacks may be empty; the message still has to appear.
    FinishModelCompile(prompt, {}, {}, true); // no status bar, no catalog
    EXPECT_EQ(prompt.Log.size(), 1u);
}

} // namespace
} // namespace pellisca::test
