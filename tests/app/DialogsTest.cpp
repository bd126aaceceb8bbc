/*
 * Tests the program's small windows and how it handles an error that escapes an event handler. The
 * about box and the wait window are built directly; the prompt is tested through the calls a
 * command makes, with waits that open and close the wait window and busy calls that nest. The last
 * test throws from an event and checks that the text reaches the error reporter.
 */
#include "AppTestSupport.h"
#include "app/AboutBox.h"
#include "app/Application.h"
#include "app/QtPrompt.h"
#include "app/WaitWindow.h"
#include "platform/Error.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using app::QtPrompt;
using app::Tfrm_AboutBox;
using app::Tfrm_mensaje;

class DialogsTest : public ::testing::Test {
protected:
    // Widgets cannot be built without a QApplication; the first test creates it and later ones get
    // the same object.
    void SetUp() override { TestApplication(); }
};

TEST_F(DialogsTest, AboutBoxShowsProductVersionNoticeAndOk) {
    Tfrm_AboutBox about;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.ProductName->text(), "Pellisca");
    EXPECT_EQ(about.Version->text(), "Version 2.5 beta 6");
    EXPECT_FALSE(about.Copyright->text().isEmpty());
    EXPECT_FALSE(about.ProgramIcon->pixmap().isNull());
    EXPECT_EQ(about.OKButton->text(), "OK");
    // The box is shown without a modal loop, so the click takes effect and the result can be read
    // at once.
    about.show();
    about.OKButton->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(DialogsTest, WaitWindowIsBorderlessOnTopWithHiddenProgressBar) {
    QWidget owner;
    Tfrm_mensaje wait(&owner);
    EXPECT_TRUE(wait.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(wait.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_EQ(wait.findChild<QLabel*>("mensaje"), wait.mensaje);
    ASSERT_EQ(wait.findChild<QProgressBar*>("ProgressBar"), wait.ProgressBar);
    EXPECT_TRUE(wait.ProgressBar->isHidden());
    EXPECT_EQ(wait.ProgressBar->minimum(), 0);
    EXPECT_EQ(wait.ProgressBar->maximum(), 100);
    EXPECT_EQ(wait.mensaje->alignment(), Qt::AlignCenter);
}

TEST_F(DialogsTest, WaitWindowIsCentredOnItsOwner) {
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    Tfrm_mensaje wait(&owner);
    wait.SetText("Initializing preview...");
    wait.ShowCentred();
    EXPECT_TRUE(wait.isVisible());
    // Allows two pixels in total across x and y, because halving an odd size rounds.
    const QPoint offset = wait.geometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(DialogsTest, PromptWaitWindowCarriesTextAndProgress) {
    QWidget owner;
    QtPrompt prompt(&owner);
    prompt.BeginWait("Generating palettes...", true);
    ASSERT_NE(prompt.WaitWindow(), nullptr);
    EXPECT_EQ(prompt.WaitWindow()->mensaje->text(), "Generating palettes...");
    EXPECT_FALSE(prompt.WaitWindow()->ProgressBar->isHidden());
    prompt.SetProgress(40);
    EXPECT_EQ(prompt.WaitWindow()->ProgressBar->value(), 40);
    // QProgressBar ignores a value outside its range, which would leave the bar at 40, so the
    // prompt has to cap 250 to 100 itself.
    prompt.SetProgress(250);
    EXPECT_EQ(prompt.WaitWindow()->ProgressBar->value(), 100);
    prompt.SetWaitText("Loading project x.plk...");
    EXPECT_EQ(prompt.WaitWindow()->mensaje->text(), "Loading project x.plk...");
    prompt.EndWait();
    EXPECT_EQ(prompt.WaitWindow(), nullptr);

    // The new wait asks for no bar, so the progress shown by the one before must not carry over.
    prompt.BeginWait("Loading project y.plk...", false);
    EXPECT_TRUE(prompt.WaitWindow()->ProgressBar->isHidden());
    prompt.EndWait();
}

TEST_F(DialogsTest, BusyNestsAndRestoresWindowAndCursor) {
    QWidget owner;
    {
        // The inner scope destroys the prompt while its owner lives on to be checked.
        QtPrompt prompt(&owner);
        prompt.BeginBusy();
        prompt.BeginBusy();
        EXPECT_FALSE(owner.isEnabled());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        prompt.EndBusy();
        // Two begins need two ends: after the first end the depth is still 1.
        EXPECT_FALSE(owner.isEnabled());
        prompt.BeginWait("Generating palettes...", true);
        // The owner is disabled at this point, but the wait window and its bar must not take that
        // over, or they would look greyed out.
        EXPECT_TRUE(prompt.WaitWindow()->isEnabled());
        EXPECT_TRUE(prompt.WaitWindow()->ProgressBar->isEnabled());
        prompt.EndWait();
        prompt.EndBusy();
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        prompt.EndBusy(); // one end too many is harmless
        EXPECT_TRUE(owner.isEnabled());
        prompt.BeginBusy();
    }
    // Destroying the prompt while busy gives the window back.
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace pellisca::test

namespace pellisca::test {
namespace {

// An object whose event handling fails the way a command can.
class FailingObject : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw PelliscaError("FormCreate: broken.plke: 'abc' is not a number");
        }
        return QObject::event(e);
    }
};

TEST_F(DialogsTest, AnEscapedErrorIsShownAndTheProgramGoesOn) {
    std::vector<QString> shown;
    // The lambda refers to the local list, so the previous reporter must be put back before the
    // test ends.
    auto previous = app::PelliscaApplication::SetErrorReporter(
        [&](const QString& text) { shown.push_back(text); });
    FailingObject failing;
    QEvent event(QEvent::User);
    // The result is false because the handler never finished; the exception itself must not reach
    // the test.
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    app::PelliscaApplication::SetErrorReporter(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "FormCreate: broken.plke: 'abc' is not a number");
}

} // namespace
} // namespace pellisca::test
