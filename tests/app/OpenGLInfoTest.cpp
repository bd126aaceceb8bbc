/*
 * Checks the OpenGL facts read from the driver and the dialog that shows them. One test needs a
 * working context and is skipped without one; the other fills in the information by hand, so the
 * failure display is tested on every machine. Both create the application first, since Qt widgets
 * can't exist without it.
 */
#include "app/OpenGLInfo.h"

#include "AppTestSupport.h"
#include "fixtures/SkipReasons.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

TEST(OpenGLInfoTest, DriverDescribesItself) {
    TestApplication();
    const app::OpenGLInformation info = app::QueryOpenGLInformation();
    if (!info.Available) {
        GTEST_SKIP() << No3DView(info.Problem.toStdString());
    }
    EXPECT_FALSE(info.Renderer.isEmpty());
    EXPECT_FALSE(info.Vendor.isEmpty());
    EXPECT_FALSE(info.Version.isEmpty());
    EXPECT_FALSE(info.Extensions.isEmpty());
    // The sorted order is part of the result, so the dialog can list the extensions as they come.
    EXPECT_TRUE(std::is_sorted(info.Extensions.begin(), info.Extensions.end()));

    app::OpenGLInfoDialog dialog(info);
    ASSERT_NE(dialog.findChild<QLabel*>("Renderer"), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>("Renderer")->text(), info.Renderer);
    ASSERT_NE(dialog.findChild<QPlainTextEdit*>("Extensions"), nullptr);
    EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>("Extensions")
                    ->toPlainText()
                    .contains(info.Extensions.front()));
}

TEST(OpenGLInfoTest, DialogSaysSoWhenThereIsNoContext) {
    TestApplication();
    app::OpenGLInformation none;
    // Available keeps its default here; the message alone describes the failure.
    none.Problem = "No OpenGL context could be created on this display.";
    app::OpenGLInfoDialog dialog(none);
    auto* problem = dialog.findChild<QLabel*>("Problem");
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->text(), none.Problem);
    // In the failure case the driver's labels must not be created at all, rather than be left
    // empty.
    EXPECT_EQ(dialog.findChild<QLabel*>("Renderer"), nullptr);
}

} // namespace
} // namespace pellisca::test
