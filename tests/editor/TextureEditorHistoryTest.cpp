#include "editor/TextureEditor.h"
#include "fixtures/PixelHelpers.h"
#include "fixtures/TempDir.h"
#include "platform/BmpCodec.h"

#include <gtest/gtest.h>
#include <vector>

namespace pellisca {
namespace {

using test::Filled24;
using test::PixelAt;

class TextureEditorHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        image = Filled24(32, 32, {0, 0, 0});
        editor.SetTarget(&image, &history);
        editor.State.BrushSize = 1;
        editor.State.BrushIntensity = 100;
        editor.State.Colour = {255, 255, 255};
    }
    // Stroke n paints pixel (n, n).
    void Dot(int n) {
        editor.MouseDown(n, n);
        editor.MouseUp(n, n);
    }

    Bitmap image;
    std::shared_ptr<EditHistory> history;
    TextureEditor editor;
};

TEST_F(TextureEditorHistoryTest, UndoAndRedoThroughTwentyFiveStrokes) {
    std::vector<Bitmap> states{image};
    for (int n = 0; n < 25; ++n) {
        Dot(n);
        states.push_back(image);
    }
    for (int n = 25; n > 0; --n) {
        ASSERT_TRUE(editor.Undo()) << "step " << n;
        ASSERT_EQ(image, states[static_cast<std::size_t>(n - 1)]) << "after undoing stroke " << n;
    }
    EXPECT_FALSE(editor.Undo());
    for (int n = 1; n <= 25; ++n) {
        ASSERT_TRUE(editor.Redo()) << "step " << n;
        ASSERT_EQ(image, states[static_cast<std::size_t>(n)]) << "after redoing stroke " << n;
    }
    EXPECT_FALSE(editor.Redo());

    // A new stroke after some undos drops the steps that were undone.
    editor.Undo();
    editor.Undo();
    Dot(30);
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_EQ(history->UndoSteps(), 24u);
    EXPECT_EQ(PixelAt(image, 24, 24), (Rgb{0, 0, 0}));
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(image, states[23]);
}

TEST_F(TextureEditorHistoryTest, RevertIsAStepAndAReplacedImageClearsTheHistory) {
    test::TempDir dir;
    const auto file = dir / "skin.bmp";
    SaveBmpFile(file, Filled24(8, 8, {9, 9, 9}), BmpFormat::Rgb24);
    Dot(3);
    const Bitmap painted = image;
    editor.Revert(file, TModeloPart{});
    EXPECT_EQ(image, Filled24(8, 8, {9, 9, 9}));
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(image, painted) << "the size came back with the image";
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(image, Filled24(32, 32, {0, 0, 0}));
    EXPECT_TRUE(editor.Redo());
    EXPECT_TRUE(editor.Redo());
    EXPECT_EQ(image, Filled24(8, 8, {9, 9, 9}));

    // An image replaced from outside, without a step: a step that does not
    // fit it drops the history instead of writing outside the image.
    editor.Undo();
    image = Filled24(2, 2, {1, 1, 1});
    EXPECT_FALSE(editor.Undo());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(image, Filled24(2, 2, {1, 1, 1}));
}

// A stroke keeps only the rectangle it changed, and the histories of one
// project share a budget that drops the oldest steps first, over all images.
TEST(EditHistoryBudgetTest, OldestStepsGoFirstAcrossImages) {
    const std::size_t wholeImage = 64 * 64 * 3;
    auto budget = std::make_shared<EditHistoryBudget>(3 * wholeImage + wholeImage / 2);
    auto first = EditHistoryBudget::NewHistory(budget);
    auto second = EditHistoryBudget::NewHistory(budget);
    Bitmap a = Filled24(64, 64, {1, 1, 1});
    Bitmap b = Filled24(64, 64, {2, 2, 2});

    first->PushArea(a, {10, 10, 2, 2});
    EXPECT_LT(first->Bytes(), 2048u) << "a small stroke costs a small step";
    first->PushWhole(a);
    second->PushWhole(b);
    first->PushWhole(a);
    EXPECT_EQ(first->UndoSteps(), 3u);
    second->PushWhole(b); // over the budget: first's oldest whole image goes
    EXPECT_LE(budget->Bytes(), budget->Limit());
    EXPECT_EQ(first->UndoSteps(), 1u) << "the small stroke and the oldest whole image";
    EXPECT_EQ(second->UndoSteps(), 2u);

    // A step larger than the whole budget is still kept as the newest one.
    auto tiny = std::make_shared<EditHistoryBudget>(100);
    auto alone = EditHistoryBudget::NewHistory(tiny);
    alone->PushWhole(a);
    alone->PushWhole(b);
    EXPECT_EQ(alone->UndoSteps(), 1u);
    Bitmap image = Filled24(64, 64, {5, 5, 5});
    EXPECT_TRUE(alone->Undo(image));
    EXPECT_EQ(image, b);

    // A history that is gone no longer counts.
    first.reset();
    EXPECT_LE(budget->Bytes(), 2 * (wholeImage + 2048));
}

TEST(EditHistoryBudgetTest, AProjectBudgetIsSixtyFourMebibytes) {
    EXPECT_EQ(EditHistoryBudget::DefaultLimit, 64u * 1024 * 1024);
    TextureEditor editor;
    EXPECT_EQ(editor.Budget()->Limit(), EditHistoryBudget::DefaultLimit);
}

} // namespace
} // namespace pellisca
