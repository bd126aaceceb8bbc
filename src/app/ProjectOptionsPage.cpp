/*
 * Builds the project options page in code and maps a ProjectOptions value to its controls and
 * back. SetOptions stores the whole value in shown_ and fills the controls; Options() starts from
 * shown_ and overwrites the fields the controls hold. User edits reach Changed through the
 * controls' signals and go out as Edited, while showing_ mutes that during SetOptions. The page
 * applies nothing to a project itself; its owner reads the result with Options(). LockPalettes
 * narrows the palette choice and has to follow SetOptions, which may select a locked one.
 */
#include "app/ProjectOptionsPage.h"

#include "app/FileDialogs.h"
#include "platform/Paths.h"
#include "project/ProjectOptionsFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace pellisca::app {

namespace {

// The Qt parent owns the widget, so the returned pointer must not be deleted. The object name
// repeats the member's name, which lets findChild reach the control.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit* Field(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// The range keeps what Options() reads back between 0 and 100, and a value outside it given to
// SetOptions is clamped: 120 becomes 100. The start at 50 matches the "50%" that Percent shows
// before the first change.
QSlider* TrackBar(QWidget* parent, const char* name) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(50);
    bar->setPageStep(10);
    bar->setTickInterval(10);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

QLabel* Percent(QWidget* parent, const char* name) {
    auto* label = new QLabel("50%", parent);
    label->setObjectName(name);
    label->setMinimumWidth(40);
    return label;
}

std::string Text(const QLineEdit* field) {
    return field->text().toStdString();
}

} // namespace

// fileDialogs is a function and not a reference, so the dialogs are looked up at each use and may
// be replaced later. Controls get their first values before the connections at the end, so
// building the page does not emit Edited.
ProjectOptionsPage::ProjectOptionsPage(std::function<FileDialogs&()> fileDialogs, QWidget* parent)
    : QWidget(parent), fileDialogs_(std::move(fileDialogs)) {
    setObjectName("ProjectOptionsPage");
    auto* layout = new QVBoxLayout(this);

    opt_mipmaps = CheckBox(this, "opt_mipmaps", "Create just one mipmap");
    opt_clientoptional = CheckBox(this, "opt_clientoptional",
                                  "Package is optional to clients (they may skip downloading it)");
    opt_notallowdownload =
        CheckBox(this, "opt_notallowdownload", "Do not allow download from server");
    // Hidden but still live: SetOptions and Options() carry its value, so a project that has it
    // set keeps it through an edit.
    opt_notallowdownload->setVisible(false);
    layout->addWidget(opt_mipmaps);
    layout->addWidget(opt_clientoptional);
    layout->addWidget(opt_notallowdownload);
    auto* highResolution = new QHBoxLayout();
    opt_highresolution = new QComboBox(this);
    opt_highresolution->setObjectName("opt_highresolution");
    // Position is the meaning here: SetOptions and Options() take index 1 for Dxt1 and anything
    // else for None, so a new entry or order needs both changed.
    opt_highresolution->addItem("None");
    opt_highresolution->addItem("DXT1");
    opt_highresolution->setToolTip(
        "DXT1: each texture of a section that is not masked also gets a compressed copy made "
        "from its image at its own size (up to 2048x2048), which the game's S3TC renderers "
        "and version 469 with UseHDTextures draw instead of the 256-colour texture.");
    highResolution->addWidget(new QLabel("High-resolution copy:", this));
    highResolution->addWidget(opt_highresolution);
    highResolution->addStretch(1);
    layout->addLayout(highResolution);

    opt_reducepalettes = new QGroupBox("Palettes generation", this);
    opt_reducepalettes->setObjectName("opt_reducepalettes");
    opt_reducepalettesButtons = new QButtonGroup(opt_reducepalettes);
    auto* palettes = new QVBoxLayout(opt_reducepalettes);
    // The running number is both the name's suffix and the group id, and the id is the value
    // stored in ReducePalettes. "One for all the package" is opt_reducepalettes2 with id 2, so
    // reordering the captions would change what stored numbers mean.
    int id = 0;
    for (const char* caption :
         {"One per texture (default)", "One per skin", "One for all the package"}) {
        auto* button = new QRadioButton(caption, opt_reducepalettes);
        button->setObjectName(QString("opt_reducepalettes%1").arg(id));
        opt_reducepalettesButtons->addButton(button, id++);
        palettes->addWidget(button);
    }
    opt_reducepalettesButtons->button(0)->setChecked(true);
    auto* quality = new QHBoxLayout();
    opt_palettequality = new QComboBox(opt_reducepalettes);
    opt_palettequality->setObjectName("opt_palettequality");
    opt_palettequality->addItem("Classic");
    opt_palettequality->addItem("Fine");
    opt_palettequality->setToolTip("Classic: the octree palette, as the game's tools make it.\n"
                                   "Fine: a refined palette and exact colour matching, slower.");
    quality->addWidget(new QLabel("Palette quality:", opt_reducepalettes));
    quality->addWidget(opt_palettequality);
    quality->addStretch(1);
    palettes->addLayout(quality);
    layout->addWidget(opt_reducepalettes);

    GroupPostprocess = new QGroupBox("Texture postprocess", this);
    GroupPostprocess->setObjectName("GroupPostprocess");
    auto* post = new QGridLayout(GroupPostprocess);
    tbBrightNess = TrackBar(GroupPostprocess, "tbBrightNess");
    Label_brightness = Percent(GroupPostprocess, "Label_brightness");
    tbSaturation = TrackBar(GroupPostprocess, "tbSaturation");
    LabelSaturation = Percent(GroupPostprocess, "LabelSaturation");
    btn_update_postprocess = new QPushButton("Update", GroupPostprocess);
    btn_update_postprocess->setObjectName("btn_update_postprocess");
    post->addWidget(new QLabel("Brightness:", GroupPostprocess), 0, 0);
    post->addWidget(tbBrightNess, 0, 1);
    post->addWidget(Label_brightness, 0, 2);
    post->addWidget(new QLabel("Saturation:", GroupPostprocess), 1, 0);
    post->addWidget(tbSaturation, 1, 1);
    post->addWidget(LabelSaturation, 1, 2);
    opt_MaskColor = Field(GroupPostprocess, "opt_MaskColor");
    opt_MaskColor->setMaxLength(7);
    opt_MaskColor->setToolTip("In masked sections, the colour of a true-colour image that the game "
                              "shows see-through (palette entry 0): six hexadecimal digits, red "
                              "first. FF00FF is magenta.");
    post->addWidget(new QLabel("Masked key colour:", GroupPostprocess), 2, 0);
    post->addWidget(opt_MaskColor, 2, 1, 1, 2);
    post->addWidget(btn_update_postprocess, 3, 1, 1, 2, Qt::AlignRight);
    post->setColumnStretch(1, 1);
    layout->addWidget(GroupPostprocess);

    GroupUMOD = new QGroupBox("UMOD Options", this);
    GroupUMOD->setObjectName("GroupUMOD");
    auto* umod = new QGridLayout(GroupUMOD);
    umod_productname = Field(GroupUMOD, "umod_productname");
    umod_url = Field(GroupUMOD, "umod_url");
    umod_developer = Field(GroupUMOD, "umod_developer");
    umod_version = Field(GroupUMOD, "umod_version");
    umod_bitmap = Field(GroupUMOD, "umod_bitmap");
    umod_bitmapSelect = new QPushButton("...", GroupUMOD);
    umod_bitmapSelect->setObjectName("umod_bitmapSelect");
    umod_readme = Field(GroupUMOD, "umod_readme");
    umod_readmeSelect = new QPushButton("...", GroupUMOD);
    umod_readmeSelect->setObjectName("umod_readmeSelect");
    for (QPushButton* button : {umod_bitmapSelect, umod_readmeSelect}) {
        button->setFixedWidth(32);
    }
    int row = 0;
    // The first entry names its tuple type so that the others can be plain braces. A null button
    // means no file picker: that field spans columns 1 and 2, while the bitmap and readme fields
    // leave column 2 to their button.
    for (auto [caption, field, button] : {std::tuple<const char*, QLineEdit*, QPushButton*>{
                                              "Product Name:", umod_productname, nullptr},
                                          {"URL:", umod_url, nullptr},
                                          {"Developer:", umod_developer, nullptr},
                                          {"Version:", umod_version, nullptr},
                                          {"Bitmap (340x82):", umod_bitmap, umod_bitmapSelect},
                                          {"Readme:", umod_readme, umod_readmeSelect}}) {
        umod->addWidget(new QLabel(caption, GroupUMOD), row, 0);
        umod->addWidget(field, row, 1, 1, button ? 1 : 2);
        if (button) {
            umod->addWidget(button, row, 2);
        }
        ++row;
    }
    umod_serversupport = CheckBox(GroupUMOD, "umod_serversupport", "Add Server support");
    umod_serversupport->setChecked(true);
    umod->addWidget(umod_serversupport, row, 0, 1, 3);
    umod->setColumnStretch(1, 1);
    layout->addWidget(GroupUMOD);

    opt_reduced_int = CheckBox(this, "opt_reduced_int", "Make a reduced INT file");
    opt_reduced_int->setChecked(true);
    layout->addWidget(opt_reduced_int);
    auto* note = new QLabel("(only objects with descriptions)", this);
    note->setObjectName("LabelReducedINT");
    note->setContentsMargins(20, 0, 0, 0);
    layout->addWidget(note);
    layout->addStretch(1);

    for (QCheckBox* box : {opt_mipmaps, opt_clientoptional, opt_notallowdownload,
                           umod_serversupport, opt_reduced_int}) {
        connect(box, &QCheckBox::toggled, this, &ProjectOptionsPage::Changed);
    }
    for (QComboBox* box : {opt_palettequality, opt_highresolution}) {
        connect(box, &QComboBox::currentIndexChanged, this, &ProjectOptionsPage::Changed);
    }
    connect(opt_reducepalettesButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // Moving from one choice to another toggles two buttons, one off and one on. Reacting to
        // the one switched on gives a single Edited, sent when checkedId() already names the new
        // choice.
        if (checked) {
            Changed();
        }
    });
    for (QSlider* bar : {tbBrightNess, tbSaturation}) {
        connect(bar, &QSlider::valueChanged, this, [this] {
            ShowPercents();
            Changed();
        });
    }
    // A text that is not a colour keeps the last colour.
    connect(opt_MaskColor, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The colour goes straight into shown_, because Options() takes it from there and not from
        // the field. While a text is unfinished Edited is still sent, with the last good colour.
        ParseMaskColor(text.toStdString(), shown_.MaskColor);
        Changed();
    });
    for (QLineEdit* field :
         {umod_productname, umod_url, umod_developer, umod_version, umod_bitmap, umod_readme}) {
        connect(field, &QLineEdit::textChanged, this, &ProjectOptionsPage::Changed);
    }
    connect(btn_update_postprocess, &QPushButton::clicked, this,
            &ProjectOptionsPage::UpdateRequested);
    connect(umod_bitmapSelect, &QPushButton::clicked, this, [this] {
        ChooseFile(umod_bitmap, "Select bitmap", "Bitmap files (*.bmp)|*.bmp|All files (*.*)|*.*");
    });
    connect(umod_readmeSelect, &QPushButton::clicked, this, [this] {
        ChooseFile(umod_readme, "Select ReadMe",
                   "Read me files (*.txt, *.htm)|*.txt;*.htm|All files (*.*)|*.*");
    });
}

// Shows a project's options without reporting them as an edit. The setters below raise the same
// signals as the user's hand, so showing_ must cover them all and drop at the end; otherwise
// Edited would go out while the controls still mix old and new values.
void ProjectOptionsPage::SetOptions(const ProjectOptions& options) {
    showing_ = true;
    // Kept whole before the controls are touched: fields without a control survive in it, and the
    // colour handler writes into it during the setText below.
    shown_ = options;
    opt_mipmaps->setChecked(options.OnlyFirstMipMap);
    opt_clientoptional->setChecked(options.ClientOptional);
    opt_notallowdownload->setChecked(options.NotAllowDownload);
    // A number with no button, such as 7, gives null and leaves the earlier choice selected.
    if (QAbstractButton* button = opt_reducepalettesButtons->button(options.ReducePalettes)) {
        button->setChecked(true);
    }
    opt_palettequality->setCurrentIndex(options.Quality == PaletteQuality::Fine ? 1 : 0);
    opt_highresolution->setCurrentIndex(options.HighResolution == HighResolutionCopy::Dxt1 ? 1 : 0);
    tbBrightNess->setValue(options.Brightness);
    tbSaturation->setValue(options.Saturation);
    // A slider emits valueChanged only when its value differs, so the labels are set here in any
    // case.
    ShowPercents();
    // A changed text runs the textChanged handler at once, which parses it back into
    // shown_.MaskColor; MaskColorText and ParseMaskColor must therefore agree on the format.
    opt_MaskColor->setText(QString::fromStdString(MaskColorText(options.MaskColor)));
    umod_productname->setText(QString::fromStdString(options.UMODProductName));
    umod_url->setText(QString::fromStdString(options.UMODURL));
    umod_developer->setText(QString::fromStdString(options.UMODDeveloper));
    umod_version->setText(QString::fromStdString(options.UMODVersion));
    umod_bitmap->setText(QString::fromStdString(options.UMODBitmap));
    umod_readme->setText(QString::fromStdString(options.UMODReadMe));
    umod_serversupport->setChecked(options.ServerSupport);
    opt_reduced_int->setChecked(options.ReducedINT);
    showing_ = false;
}

// Reads the page back into one value. MaskColor comes with the copy of shown_, so the result holds
// the last colour that was accepted even when the field's text is not one.
ProjectOptions ProjectOptionsPage::Options() const {
    ProjectOptions options = shown_;
    options.OnlyFirstMipMap = opt_mipmaps->isChecked();
    options.ClientOptional = opt_clientoptional->isChecked();
    options.NotAllowDownload = opt_notallowdownload->isChecked();
    // checkedId() is -1 when no button is checked; that is taken as 0, one palette per texture.
    options.ReducePalettes = std::max(0, opt_reducepalettesButtons->checkedId());
    options.Quality =
        opt_palettequality->currentIndex() == 1 ? PaletteQuality::Fine : PaletteQuality::Classic;
    options.HighResolution = opt_highresolution->currentIndex() == 1 ? HighResolutionCopy::Dxt1
                                                                     : HighResolutionCopy::None;
    options.Brightness = tbBrightNess->value();
    options.Saturation = tbSaturation->value();
    options.UMODProductName = Text(umod_productname);
    options.UMODURL = Text(umod_url);
    options.UMODDeveloper = Text(umod_developer);
    options.UMODVersion = Text(umod_version);
    options.UMODBitmap = Text(umod_bitmap);
    options.UMODReadMe = Text(umod_readme);
    options.ServerSupport = umod_serversupport->isChecked();
    options.ReducedINT = opt_reduced_int->isChecked();
    return options;
}

// An empty reason unlocks the choices and clears the tips. Otherwise only id 0, one palette per
// texture, can be picked. Ids 1 and 2 are disabled but not hidden, and carry the reason as their
// tip.
void ProjectOptionsPage::LockPalettes(const QString& reason) {
    const bool locked = !reason.isEmpty();
    if (locked && opt_reducepalettesButtons->checkedId() != 0) {
        // The forced switch is not the user's edit, and showing_ is off again by now, so the
        // group's idToggled is blocked instead, up to the end of this block. From then on
        // Options() returns 0 for ReducePalettes.
        const QSignalBlocker blocker(opt_reducepalettesButtons);
        opt_reducepalettesButtons->button(0)->setChecked(true);
    }
    for (QAbstractButton* button : opt_reducepalettesButtons->buttons()) {
        const bool forced = locked && opt_reducepalettesButtons->id(button) != 0;
        button->setEnabled(!forced);
        button->setToolTip(forced ? reason : QString());
    }
    opt_reducepalettes->setToolTip(reason);
}

// Common end of the change handlers; silent while SetOptions is filling the controls.
void ProjectOptionsPage::Changed() {
    if (!showing_) {
        emit Edited();
    }
}

void ProjectOptionsPage::ShowPercents() {
    Label_brightness->setText(QString("%1%").arg(tbBrightNess->value()));
    LabelSaturation->setText(QString("%1%").arg(tbSaturation->value()));
}

// The picked path goes in through setText, so a new path raises textChanged and counts as an edit
// like typed text. Cancelling gives no file and leaves the field as it was. The request names the
// home folder, whatever path the field holds.
void ProjectOptionsPage::ChooseFile(QLineEdit* field, const QString& title,
                                    const QString& pipeFilter) {
    FileDialogRequest request;
    request.Title = title;
    request.Filter = QtFilterOf(pipeFilter);
    request.Folder = QString::fromStdString(HomeFolder::Get().string());
    if (std::optional<QString> file = fileDialogs_().OpenFile(this, request)) {
        field->setText(*file);
    }
}

} // namespace pellisca::app
