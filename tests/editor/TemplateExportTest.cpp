/*
 * Exports the wire bitmaps of a small hand-built model and checks the result on disk. The model
 * has two sections with a bitmap and one without, and the tests export it under temporary folders.
 * Written files are loaded again and compared with freshly generated patterns, so names, count and
 * pixels are all covered. Targets that cannot take files must raise PelliscaError.
 */
#include "editor/TemplateExport.h"

#include "fixtures/PixelHelpers.h"
#include "fixtures/TempDir.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Pattern24;

TModeloPartItem Part(const std::string& name, std::uint32_t flags,
                     std::shared_ptr<const Bitmap> wire) {
    // The wire pointer may be null, which stands for a section without a template.
    TModeloPartItem item;
    item.Name = name;
    item.Part.Flags = flags;
    item.Part.Wire = std::move(wire);
    return item;
}

TModelo ModelWithTalkTexture() {
    TModelo model;
    model.Prefix = "Foo";
    // The two patterns differ in size and seed, so swapped files would not compare equal.
    model.Parts.push_back(Part("Body", 1, std::make_shared<Bitmap>(Pattern24(8, 8, 1))));
    model.Parts.push_back(Part("Head", 2, std::make_shared<Bitmap>(Pattern24(4, 4, 2))));
    model.Parts.push_back(Part("Talk", 5 | SectionFlag::TalkTexture, nullptr));
    return model;
}

TEST(TemplateExportTest, OneBitmapPerSectionWithAWireTemplate) {
    EXPECT_EQ(TemplateFileName("Foo", 2), "Foo2Wire.bmp");
    test::TempDir dir;
    const TModelo model = ModelWithTalkTexture();
    const auto written = ExportTemplateTextures(model, dir.Path());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], dir / "Foo1Wire.bmp");
    EXPECT_EQ(written[1], dir / "Foo2Wire.bmp");
    EXPECT_EQ(LoadBmpFile(dir / "Foo1Wire.bmp"), Pattern24(8, 8, 1));
    EXPECT_EQ(LoadBmpFile(dir / "Foo2Wire.bmp"), Pattern24(4, 4, 2));
    EXPECT_FALSE(std::filesystem::exists(dir / "Foo5Wire.bmp"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 2u) << "no temporary files left behind";
}

TEST(TemplateExportTest, ExistingFilesAreReplaced) {
    test::TempDir dir;
    // Three bytes of text are no bitmap, so a successful load proves that the old content is gone.
    dir.Write("Foo1Wire.bmp", std::string_view("old"));
    ExportTemplateTextures(ModelWithTalkTexture(), dir.Path());
    EXPECT_EQ(LoadBmpFile(dir / "Foo1Wire.bmp"), Pattern24(8, 8, 1));
}

TEST(TemplateExportTest, FolderThatCannotBeWrittenIsAnError) {
    test::TempDir dir;
    // A missing target folder is not created on the way; the export throws instead.
    EXPECT_THROW(ExportTemplateTextures(ModelWithTalkTexture(), dir / "missing"), PelliscaError);
    const auto plain = dir.Write("plain", std::string_view("x"));
    EXPECT_THROW(ExportTemplateTextures(ModelWithTalkTexture(), plain), PelliscaError);
}

} // namespace
} // namespace pellisca
