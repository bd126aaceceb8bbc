#include "PreviewFixture.h"
#include "app/PreviewView.h"
#include "fixtures/SkipReasons.h"
#include "preview/TPreview.h"

#include <QAction>
#include <QImage>
#include <cstdlib>

namespace pellisca::test {
namespace {

class PreviewImageTest : public PreviewWindowTest {
protected:
    // File > "Save Preview Image..." answered with the file; the image read back.
    QImage SaveImage(const std::string& name) {
        const std::filesystem::path file = home / name;
        files.Files.push_back(QString::fromStdString(file.string()));
        window->mnu_SavePreviewImage->trigger();
        QImage image;
        image.load(QString::fromStdString(file.string()), "PNG");
        return image;
    }
};

TEST_F(PreviewImageTest, SavePreviewImageWritesTheViewAsDrawn) {
    OpenRedSkinPreview();
    const std::string problem = ShowPreview();
    if (!problem.empty()) {
        GTEST_SKIP() << No3DView(problem);
    }
    ASSERT_TRUE(window->mnu_SavePreviewImage->isEnabled());
    app::PreviewView& view = *window->GLSceneViewer;
    const QImage image = SaveImage("shot.png");
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    ASSERT_FALSE(image.isNull());
    const qreal ratio = view.devicePixelRatioF();
    EXPECT_EQ(image.width(), std::lround(view.width() * ratio));
    EXPECT_EQ(image.height(), std::lround(view.height() * ratio));
    ASSERT_FALSE(files.Log.empty());
    EXPECT_EQ(files.Log.back().Kind, "save");
    EXPECT_EQ(files.Log.back().Request.Title, "Save Preview Image");
    EXPECT_EQ(files.Log.back().Request.DefaultSuffix, "png");

    // Silver around the model; the model's body in the middle, where the camera looks.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(192, 192, 192));
    EXPECT_NE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(192, 192, 192));

    // What the view says about its context when it has to stop.
    view.makeCurrent();
    const std::string context = app::DescribeCurrentContext().toStdString();
    view.doneCurrent();
    EXPECT_NE(context.find("core profile, renderer \""), std::string::npos) << context;
    EXPECT_NE(context.find("version \""), std::string::npos) << context;

    // Cancel writes nothing.
    window->mnu_SavePreviewImage->trigger();
    EXPECT_TRUE(prompt.Log.empty());
}

} // namespace
} // namespace pellisca::test
