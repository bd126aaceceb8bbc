// A click on the model selects in the tree what is drawn there; the selected
// section can be tinted on the model.

#include "PreviewFixture.h"
#include "app/PreviewControls.h"
#include "app/PreviewView.h"
#include "app/ProjectTreeModel.h"
#include "app/TextureTreeView.h"
#include "fixtures/SkipReasons.h"
#include "preview/TPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace pellisca::test {
namespace {

class PreviewPickingTest : public PreviewWindowTest {
protected:
    // A point of the view where section n is drawn, well inside it.
    std::optional<QPoint> PointOf(int section) {
        const QWidget& view = *window->GLSceneViewer;
        for (int y = 4; y < view.height() - 4; y += 3) {
            for (int x = 4; x < view.width() - 4; x += 3) {
                bool inside = true;
                for (QPoint d :
                     {QPoint(0, 0), QPoint(-3, 0), QPoint(3, 0), QPoint(0, -3), QPoint(0, 3)}) {
                    inside =
                        inside && window->Preview->SectionAt(x + d.x(), y + d.y(), view.width(),
                                                             view.height()) == section;
                }
                if (inside) {
                    return QPoint(x, y);
                }
            }
        }
        return std::nullopt;
    }

    void Click(QPoint at) {
        QWidget* view = window->GLSceneViewer;
        SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    const ProjectNode* Current() {
        return window->TreeModel->NodeOf(window->ArbolTexturas->currentIndex());
    }

    QColor Drawn(QPoint at) {
        QCoreApplication::processEvents();
        const QImage image = window->GLSceneViewer->grabFramebuffer();
        const qreal ratio = window->GLSceneViewer->devicePixelRatioF();
        return image.pixelColor(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio));
    }
};

TEST_F(PreviewPickingTest, AClickSelectsTheTextureShownUnderTheMouseAndADragDoesNot) {
    OpenRedSkinPreview();
    const std::string problem = ShowPreview();
    if (!problem.empty()) {
        GTEST_SKIP() << No3DView(problem);
    }
    if (window->Preview->Scene.Clock.Enabled) {
        window->PanelPreviewControls->btn_animationstopped->click();
    }
    const std::optional<QPoint> body = PointOf(1);
    const std::optional<QPoint> head = PointOf(2);
    ASSERT_TRUE(body && head) << "the soldier's boxes are in view";
    // The body is drawn there (the head without a face only as lines).
    EXPECT_NE(Drawn(*body), QColor(192, 192, 192));

    ProjectNode* bodyTexture = Node({"Red (reds)", "Body", "< Default > ()"});
    ProjectNode* faceTexture = Node({"Red (reds)", "Head", "< Default >John (john)"});
    ProjectNode* headSection = Node({"Red (reds)", "Head"});
    window->SelectNode(&window->Session().CurrentProject()->Root());

    Click(*body);
    EXPECT_EQ(Current(), bodyTexture);
    // Without a face chosen the head shows no texture: its section is selected.
    Click(*head);
    EXPECT_EQ(Current(), headSection);
    window->PanelPreviewControls->face_selection->setCurrentIndex(1); // "John"
    Click(*head);
    EXPECT_EQ(Current(), faceTexture);

    // A drag turns the camera and selects nothing; the background neither.
    window->SelectNode(&window->Session().CurrentProject()->Root());
    QWidget* view = window->GLSceneViewer;
    SendMouse(view, QEvent::MouseButtonPress, *body, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, *body + QPoint(12, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, *body + QPoint(12, 0), Qt::LeftButton,
              Qt::NoButton);
    EXPECT_EQ(Current(), &window->Session().CurrentProject()->Root());
    Click(QPoint(2, 2));
    EXPECT_EQ(Current(), &window->Session().CurrentProject()->Root());
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
}

TEST_F(PreviewPickingTest, TheToggleTintsTheSelectedSectionOnly) {
    OpenRedSkinPreview();
    const std::string problem = ShowPreview();
    if (!problem.empty()) {
        GTEST_SKIP() << No3DView(problem);
    }
    // The face on the head, the model held still: the same pixels each time.
    window->PanelPreviewControls->face_selection->setCurrentIndex(1);
    TScene& scene = window->Preview->Scene;
    if (scene.Clock.Enabled) {
        window->PanelPreviewControls->btn_animationstopped->click();
    }
    ASSERT_FALSE(scene.Clock.Enabled);
    const std::optional<QPoint> body = PointOf(1);
    const std::optional<QPoint> head = PointOf(2);
    ASSERT_TRUE(body && head);
    window->SelectNode(Node({"Red (reds)", "Head"}));
    const QColor bodyBefore = Drawn(*body);
    const QColor headBefore = Drawn(*head);
    EXPECT_FALSE(scene.Actor(2).Highlighted) << "off until the toggle is on";

    QCheckBox* toggle = window->PanelPreviewControls->chkHighlightSection;
    ASSERT_EQ(toggle->objectName(), "chkHighlightSection");
    toggle->setChecked(true);
    EXPECT_TRUE(scene.Actor(2).Highlighted);
    EXPECT_FALSE(scene.Actor(1).Highlighted);
    const QColor headTinted = Drawn(*head);
    EXPECT_EQ(Drawn(*body), bodyBefore);
    // Half orange: red up, blue down.
    EXPECT_GE(headTinted.red(), headBefore.red() / 2 + 120) << headBefore.name().toStdString();
    EXPECT_LE(headTinted.blue(), headBefore.blue() / 2 + 2) << headBefore.name().toStdString();

    // The tint follows the selection: a texture of the body tints the body.
    window->SelectNode(Node({"Red (reds)", "Body", "< Default > ()"}));
    EXPECT_TRUE(scene.Actor(1).Highlighted);
    EXPECT_FALSE(scene.Actor(2).Highlighted);
    EXPECT_EQ(Drawn(*head), headBefore);

    toggle->setChecked(false);
    EXPECT_FALSE(scene.Actor(1).Highlighted);
    EXPECT_EQ(Drawn(*body), bodyBefore);
}

} // namespace
} // namespace pellisca::test
