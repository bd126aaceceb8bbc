/*
 * Checks the project options page in both directions: a change in a control must reach the current
 * project's options and mark it modified, and options that are loaded or set must appear in the
 * controls without counting as a change. Most tests start the main window, make a project and then
 * work on the page's widgets, with file choices queued beforehand. Regenerating textures is
 * followed through to the imported images and palettes. The last two tests need no window and
 * cover the parsing of start arguments and the conversion of file filters.
 */
#include "ProjectWindowFixture.h"
#include "app/CommandLine.h"
#include "app/FileDialogs.h"
#include "app/ProjectOptionsPage.h"
#include "fixtures/ProjectBuilder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <functional>

namespace pellisca::test {
namespace {

using app::ProjectOptionsPage;

TEST_F(ProjectWindowTest, OptionsPageShowsItsControlsTopToBottom) {
    Start();
    NewProject("tsolSkinsRed.plk");
    window->resize(1000, 900);
    // The positions and isVisible() are meaningful only once the window is shown, the page is the
    // current tab and the layout has run, so all of this comes before the checks.
    window->show();
    window->PageControl->setCurrentWidget(window->TabProjectOptions);
    QCoreApplication::processEvents();
    ProjectOptionsPage& page = *window->OptionsPage;

    const std::pair<QWidget*, const char*> order[] = {
        {page.opt_mipmaps, "Create just one mipmap"},
        {page.opt_clientoptional, "Package is optional to clients (they may skip downloading it)"},
        {page.opt_reducepalettes, "Palettes generation"},
        {page.GroupPostprocess, "Texture postprocess"},
        {page.GroupUMOD, "UMOD Options"},
        {page.opt_reduced_int, "Make a reduced INT file"},
    };
    // Starts below zero, so that a first control at y = 0 still counts as further down.
    int previous = -1;
    for (const auto& [widget, caption] : order) {
        QString text;
        // The captions come from two unrelated classes, text() for buttons and title() for groups.
        // A widget of any other type leaves the text empty and fails the comparison.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            text = group->title();
        }
        EXPECT_EQ(text, caption);
        EXPECT_TRUE(widget->isVisible()) << caption;
        // Measured from the page and not from the direct parent, as y values from different
        // parents couldn't be compared.
        const int top = widget->mapTo(&page, QPoint(0, 0)).y();
        EXPECT_GT(top, previous) << caption;
        previous = top;
    }
    EXPECT_FALSE(page.opt_notallowdownload->isVisible());
    QStringList palettes;
    // The texts are compared as a list, so the order of the buttons counts as well as their
    // wording.
    for (QAbstractButton* button : page.opt_reducepalettesButtons->buttons()) {
        palettes << button->text();
    }
    EXPECT_EQ(palettes, (QStringList{"One per texture (default)", "One per skin",
                                     "One for all the package"}));
    QStringList labels;
    for (QLabel* label : page.findChildren<QLabel*>()) {
        labels << label->text();
    }
    for (const char* label :
         {"Brightness:", "Saturation:", "Product Name:", "URL:", "Developer:", "Version:",
          "Bitmap (340x82):", "Readme:", "(only objects with descriptions)", "50%"}) {
        EXPECT_TRUE(labels.contains(label)) << label;
    }
    EXPECT_EQ(page.btn_update_postprocess->text(), "Update");
    EXPECT_EQ(page.umod_serversupport->text(), "Add Server support");
    // A new project starts from the defaults.
    EXPECT_TRUE(page.umod_serversupport->isChecked());
    EXPECT_FALSE(page.opt_reduced_int->isChecked());
    // Id 0 is "One per texture (default)".
    EXPECT_EQ(page.opt_reducepalettesButtons->checkedId(), 0);
    EXPECT_EQ(page.tbBrightNess->maximum(), 100);
    EXPECT_EQ(page.tbBrightNess->pageStep(), 10);
    window->hide();
}

TEST_F(ProjectWindowTest, EveryOptionChangeMarksTheProjectModified) {
    using Change = std::function<void(ProjectOptionsPage&)>;
    // Each entry must really alter its control, because Qt widgets send no change signal when they
    // are given the value they already have. Brightness, for example, goes to 75 from its default
    // of 50, and the palette choice goes to button 1 from 0.
    const std::pair<const char*, Change> changes[] = {
        {"mipmaps", [](ProjectOptionsPage& p) { p.opt_mipmaps->click(); }},
        {"client optional", [](ProjectOptionsPage& p) { p.opt_clientoptional->click(); }},
        {"palettes",
         [](ProjectOptionsPage& p) { p.opt_reducepalettesButtons->button(1)->click(); }},
        {"brightness", [](ProjectOptionsPage& p) { p.tbBrightNess->setValue(75); }},
        {"saturation", [](ProjectOptionsPage& p) { p.tbSaturation->setValue(20); }},
        {"product", [](ProjectOptionsPage& p) { p.umod_productname->setText("Skins"); }},
        {"url", [](ProjectOptionsPage& p) { p.umod_url->setText("http://x.org"); }},
        {"developer", [](ProjectOptionsPage& p) { p.umod_developer->setText("Me"); }},
        {"version", [](ProjectOptionsPage& p) { p.umod_version->setText("2"); }},
        {"bitmap", [](ProjectOptionsPage& p) { p.umod_bitmap->setText("logo.bmp"); }},
        {"readme", [](ProjectOptionsPage& p) { p.umod_readme->setText("read.txt"); }},
        {"server", [](ProjectOptionsPage& p) { p.umod_serversupport->click(); }},
        {"high resolution",
         [](ProjectOptionsPage& p) { p.opt_highresolution->setCurrentIndex(1); }},
        {"reduced int", [](ProjectOptionsPage& p) { p.opt_reduced_int->click(); }},
    };
    Start();
    for (const auto& [name, change] : changes) {
        NewProject("tsolSkinsRed.plk");
        // Creating the project fills the page with defaults, and that must not count as a change.
        // Without this check the test could pass on a project that was modified from the start.
        ASSERT_FALSE(window->Session().Modified()) << name;
        change(*window->OptionsPage);
        EXPECT_TRUE(window->Session().Modified()) << name;
        EXPECT_TRUE(window->Session().CurrentProject()->Modified) << name;
        // False declines the saving, so the next round starts a new project and drops this one.
        prompt.Answers = {false}; // the next New asks to save
    }
    // The project of the last round is still open, and the last entry of the table is the reduced
    // INT file, so that is the option expected to be set. Both the project and the page's own
    // Options() must report it.
    const ProjectOptions& options = window->Session().CurrentProject()->Options;
    EXPECT_TRUE(options.ReducedINT);
    EXPECT_EQ(window->OptionsPage->Options().ReducedINT, true);
}

// "High-resolution copy": None or DXT1, shown and taken back.
TEST_F(ProjectWindowTest, HighResolutionChoiceIsTheProjectsOption) {
    Start();
    NewProject("tsolSkinsRed.plk");
    QComboBox* box = window->OptionsPage->opt_highresolution;
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "None");
    EXPECT_EQ(box->itemText(1), "DXT1");
    EXPECT_EQ(box->currentIndex(), 0);
    box->setCurrentIndex(1);
    EXPECT_EQ(window->Session().CurrentProject()->Options.HighResolution, HighResolutionCopy::Dxt1);
    ProjectOptions shown;
    // A default ProjectOptions has no copy chosen, so the box must go back to "None". The next
    // call sets it to DXT1 again, which shows that the page follows in both directions.
    window->OptionsPage->SetOptions(shown);
    EXPECT_EQ(box->currentIndex(), 0);
    shown.HighResolution = HighResolutionCopy::Dxt1;
    window->OptionsPage->SetOptions(shown);
    EXPECT_EQ(box->currentIndex(), 1);
}

// The masked key colour: shown as six digits, a colour typed is the
// project's at once, other text keeps the last colour.
TEST_F(ProjectWindowTest, MaskColorFieldEditsTheKeyColour) {
    Start();
    NewProject("tsolSkinsRed.plk");
    auto* field = window->OptionsPage->findChild<QLineEdit*>("opt_MaskColor");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "FF00FF");
    // Typed in lower case: 00, ff and 80 are 0, 255 and 128.
    field->setText("00ff80");
    EXPECT_TRUE(window->Session().CurrentProject()->Modified);
    EXPECT_EQ(window->Session().CurrentProject()->Options.MaskColor, (Rgb{0, 255, 128}));
    // Five digits are what a half-typed colour looks like. The project keeps 0, 255, 128 until the
    // text is a full colour again.
    field->setText("00ff8");
    EXPECT_EQ(window->Session().CurrentProject()->Options.MaskColor, (Rgb{0, 255, 128}));
    // A leading # is accepted: 10, 20 and 30 are hexadecimal, so the colour is 16, 32, 48.
    field->setText("#102030");
    EXPECT_EQ(window->Session().CurrentProject()->Options.MaskColor, (Rgb{16, 32, 48}));
    ProjectOptions shown;
    shown.MaskColor = {1, 2, 3};
    window->OptionsPage->SetOptions(shown);
    // Each part is padded to two digits; without the zeros 1, 2, 3 would read "123" and no longer
    // be a full colour.
    EXPECT_EQ(field->text(), "010203");
}

TEST_F(ProjectWindowTest, TrackBarsShowTheirPercentAndUpdateAppliesThem) {
    Start();
    NewProject("tsolSkinsRed.plk");
    // The chooser's answer has to be queued before the import is triggered.
    files.FileLists.push_back({QString::fromStdString(Texture("abcd1.bmp", 3).string())});
    window->mnu_Importtexture->trigger();
    const TObjetoTextura& texture = Node({"abcd (abcd)", "Body", "< Default > ()"})->Texture();
    ASSERT_TRUE(texture.Processed);
    // A copy of the image, because the update below changes the processed one and the old pixels
    // are needed to compare.
    const Bitmap before = *texture.Processed;

    ProjectOptionsPage& page = *window->OptionsPage;
    page.tbBrightNess->setValue(90);
    EXPECT_EQ(page.Label_brightness->text(), "90%");
    page.tbSaturation->setValue(5);
    EXPECT_EQ(page.LabelSaturation->text(), "5%");
    EXPECT_EQ(window->Session().CurrentProject()->Options.Brightness, 90);
    // Moving a track bar changes no image.
    EXPECT_TRUE(texture.Processed->Pixels() == before.Pixels());
    page.btn_update_postprocess->click();
    EXPECT_FALSE(texture.Processed->Pixels() == before.Pixels());
}

TEST_F(ProjectWindowTest, PalettesGenerationRegeneratesAtOnce) {
    Start();
    NewProject("tsolSkinsRed.plk");
    files.FileLists.push_back({QString::fromStdString(Texture("abcd1.bmp", 1).string()),
                               QString::fromStdString(Texture("efgh1.bmp", 2).string())});
    window->mnu_Importtexture->trigger();
    const TObjetoTextura& first = Node({"abcd (abcd)", "Body", "< Default > ()"})->Texture();
    const TObjetoTextura& second = Node({"efgh (efgh)", "Body", "< Default > ()"})->Texture();
    // Starts with one palette per texture, so the two must differ before the change for the later
    // equality to mean anything.
    EXPECT_NE(first.Palette, second.Palette);
    // Button 2 is "One for all the package". Unlike the track bars it takes effect without Update.
    // Both references are held across the click, so the textures have to be updated in place.
    window->OptionsPage->opt_reducepalettesButtons->button(2)->click();
    // Two missing palettes would also compare equal, so this makes sure there is one.
    ASSERT_TRUE(first.Palette);
    EXPECT_EQ(first.Palette, second.Palette);
}

TEST_F(ProjectWindowTest, UmodFileChoicesUseTheirTitlesAndFilters) {
    Start();
    NewProject("tsolSkinsRed.plk");
    ProjectOptionsPage& page = *window->OptionsPage;
    // Making the project may have used the file chooser too, so the log is emptied to let entries
    // 0 and 1 belong to the two clicks below.
    files.Log.clear();
    files.Files = {QString("/art/logo.bmp"), QString("/art/readme.txt")};
    page.umod_bitmapSelect->click();
    page.umod_readmeSelect->click();
    ASSERT_EQ(files.Log.size(), 2u);
    EXPECT_EQ(files.Log[0].Request.Title, "Select bitmap");
    EXPECT_EQ(files.Log[0].Request.Filter, "Bitmap files (*.bmp);;All files (*)");
    EXPECT_EQ(files.Log[1].Request.Title, "Select ReadMe");
    EXPECT_EQ(files.Log[1].Request.Filter, "Read me files (*.txt *.htm);;All files (*)");
    EXPECT_EQ(page.umod_bitmap->text(), "/art/logo.bmp");
    EXPECT_EQ(page.umod_readme->text(), "/art/readme.txt");
    // The path is put into the field by the chooser, not typed, and still has to reach the project
    // and mark it modified.
    EXPECT_EQ(window->Session().CurrentProject()->Options.UMODReadMe, "/art/readme.txt");
    EXPECT_TRUE(window->Session().Modified());
}

TEST_F(ProjectWindowTest, LoadingShowsTheProjectsOptionsAndNewResetsThem) {
    ProjectBuilder builder;
    // The values differ from the defaults, so each one found on the page must have come from the
    // file.
    builder.Model = "tsol";
    builder.General = {{"OnlyFirstMipMap", "1"},
                       {"ReducePalettes", "1"},
                       {"Brightness", "70"},
                       {"UMODVersion", "3"},
                       {"ReducedINT", "1"}};
    const std::filesystem::path file = builder.WriteTo(home / "tsolSkinsOpts.plk");
    Start();
    window->LoadProject(file.string());
    ProjectOptionsPage& page = *window->OptionsPage;
    EXPECT_TRUE(page.opt_mipmaps->isChecked());
    EXPECT_EQ(page.opt_reducepalettesButtons->checkedId(), 1);
    EXPECT_EQ(page.tbBrightNess->value(), 70);
    EXPECT_EQ(page.Label_brightness->text(), "70%");
    EXPECT_EQ(page.umod_version->text(), "3");
    EXPECT_TRUE(page.opt_reduced_int->isChecked());
    // Loading sets the same controls that mark the project modified when a person uses them, so
    // the page must tell the two apart.
    EXPECT_FALSE(window->Session().Modified());

    NewProject("tsolSkinsNew.plk");
    // The page is shared by successive projects; anything left over from the loaded one would slip
    // into the new one.
    EXPECT_FALSE(page.opt_mipmaps->isChecked());
    EXPECT_EQ(page.opt_reducepalettesButtons->checkedId(), 0);
    EXPECT_EQ(page.tbBrightNess->value(), 50);
    EXPECT_EQ(page.umod_version->text(), "");
    EXPECT_FALSE(window->Session().Modified());
}

TEST(StartOptionsTest, APlainArgumentNamesTheProjectToOpen) {
    // The third case shows that the word after --home is its value and not the project. Switches
    // count in any case, so "/UpdatePlke" alone gives no project, and of two plain names the first
    // one wins.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, nullptr},
        {{"a.plk"}, "a.plk"},
        {{"--home", "/h", "b.plk"}, "b.plk"},
        {{"/updateplke", "c.plk"}, "c.plk"},
        {{"/UpdatePlke"}, nullptr},
        {{"d.plk", "e.plk"}, "d.plk"},
    };
    for (const auto& [args, expected] : cases) {
        const app::StartOptions options = app::ParseCommandLine(args);
        if (expected) {
            ASSERT_TRUE(options.ProjectFile) << expected;
            EXPECT_EQ(options.ProjectFile->string(), expected);
        } else {
            EXPECT_FALSE(options.ProjectFile);
        }
    }
    // The switch and the project name are independent: the same arguments give both.
    EXPECT_TRUE(app::ParseCommandLine({"/updateplke", "c.plk"}).UpdateModelFiles);
}

TEST(FileFilterTest, PipeFiltersBecomeQtFilters) {
    // The part before the pipe is what Qt expects already, so the pattern after it disappears.
    EXPECT_EQ(app::QtFilterOf("Pellisca Projects (*.plk)|*.plk"), "Pellisca Projects (*.plk)");
    // Pipes separate pairs of description and pattern, and Qt wants the pairs joined by ";;".
    // Inside the brackets the patterns are separated by spaces instead of commas, and "*.*"
    // becomes "*", which also matches names without a dot.
    EXPECT_EQ(app::QtFilterOf("Read me files (*.txt, *.htm)|*.txt;*.htm|All files (*.*)|*.*"),
              "Read me files (*.txt *.htm);;All files (*)");
}

} // namespace
} // namespace pellisca::test
