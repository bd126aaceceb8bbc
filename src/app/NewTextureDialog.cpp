/*
 * Lets the user choose a bitmap, a team and a face, for a new texture or for one that exists. Open
 * must run first: it stores the project, the section and the texture being edited, and keeps the
 * starting state in opened_. State then lays the current control values over that copy. A team
 * change refills the face list from such a state, and OK closes the dialog only after the face
 * rules agree. Choosing a file can also fill in the team and face from its name.
 */
#include "app/NewTextureDialog.h"

#include "app/FileDialogs.h"
#include "app/OkCancelButtons.h"
#include "platform/ImageLoader.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "project/FaceRules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace pellisca::app {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

Tfrm_newtexture::Tfrm_newtexture(Prompt& prompt, FileDialogs* fileDialogs, QWidget* parent)
    : QDialog(parent), prompt_(prompt), fileDialogs_(fileDialogs) {
    setObjectName("frm_newtexture");
    setWindowTitle("New Texture");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    auto* bitmapRow = new QHBoxLayout;
    bitmap = new QLineEdit(this);
    bitmap->setObjectName("bitmap");
    bitmap_select = new QPushButton("...", this);
    bitmap_select->setObjectName("bitmap_select");
    bitmap_select->setFixedWidth(32);
    bitmapRow->addWidget(bitmap, 1);
    bitmapRow->addWidget(bitmap_select);
    form->addRow("Texture Bitmap:", bitmapRow);

    insert_team = new QComboBox(this);
    insert_team->setObjectName("insert_team");
    insert_team->setEditable(false);
    form->addRow("Team:", insert_team);

    insert_face = new QComboBox(this);
    insert_face->setObjectName("insert_face");
    insert_face->setEditable(true);
    // Without this policy, pressing Enter on a typed face name would add it to the list.
    insert_face->setInsertPolicy(QComboBox::NoInsert);
    // insert_faceKeyPress: "<", ">", "(" and ")" never get into a face name.
    insert_face->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[^<>()]*"), insert_face));
    form->addRow("Face Name:", insert_face);
    layout->addLayout(form);

    label_firstface = new QLabel(this);
    label_firstface->setObjectName("label_firstface");
    label_firstface->setWordWrap(true);
    label_firstface->setVisible(false);
    layout->addWidget(label_firstface);

    const OkCancelButtons okCancel = AddOkCancelRow(this, layout);
    btnOk = okCancel.Ok;
    btnCancel = okCancel.Cancel;
    setMinimumWidth(460);

    connect(btnOk, &QPushButton::clicked, this, &Tfrm_newtexture::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so filling the
    // list in Open does not trigger a refill of the faces. Code that sets the team itself has to
    // call insert_teamChange.
    connect(insert_team, &QComboBox::activated, this, [this] { insert_teamChange(); });
    connect(bitmap_select, &QPushButton::clicked, this, &Tfrm_newtexture::bitmap_selectClick);
}

// The project and node are kept by address, so both must stay alive while the dialog is in use.
// For a texture node the section is its parent and edited_ points at its texture; for a section
// node edited_ is null, which marks a new texture.
void Tfrm_newtexture::Open(const Project& project, const ProjectNode& node) {
    project_ = &project;
    const bool isNew = node.Level() != NodeLevel::Texture;
    section_ = isNew ? &node : node.Parent();
    edited_ = isNew ? nullptr : &node.Texture();
    opened_ = OpenTextureDialog(project, node);

    setWindowTitle(Q(opened_.Caption));
    bitmap->setText(Q(opened_.BitmapFile));
    bitmap->setEnabled(opened_.BitmapEnabled);
    bitmap_select->setEnabled(opened_.BitmapEnabled);

    insert_team->clear();
    for (const std::string& team : opened_.Teams) {
        insert_team->addItem(Q(team));
    }
    // findText gives -1 for a team that is not listed, and the maximum with 0 then picks the first
    // entry.
    insert_team->setCurrentIndex(std::max(0, insert_team->findText(Q(opened_.Team))));
    insert_team->setEnabled(opened_.TeamsEnabled);

    insert_face->setEnabled(opened_.FaceEnabled);
    ShowFaces(opened_);
    // ShowFaces keeps whatever text the box held, which may come from the previous use of the
    // dialog, so the face of this node has to be written after it.
    insert_face->setEditText(Q(opened_.Face));
    if (opened_.Face.empty()) {
        insert_face->setCurrentIndex(-1);
        insert_face->setEditText(QString());
    } else {
        insert_face->setCurrentIndex(insert_face->findText(Q(opened_.Face)));
    }
    adjustSize();
}

void Tfrm_newtexture::ShowFaces(const TextureDialogState& state) {
    // Clearing an editable combo box wipes its text, and adding to an empty one can select the
    // first item. The text is therefore saved before the refill and restored after it; index -1
    // has to be set first, since it empties the text too.
    const QString typed = insert_face->currentText();
    insert_face->clear();
    for (const std::string& face : state.Faces) {
        insert_face->addItem(Q(face));
    }
    insert_face->setCurrentIndex(-1);
    insert_face->setEditText(typed);
    label_firstface->setText(Q(state.FirstFaceHint.value_or(std::string())));
    label_firstface->setVisible(state.FaceEnabled && state.FirstFaceHint.has_value());
}

TextureDialogState Tfrm_newtexture::State() const {
    // Starting from opened_ keeps the values that have no control of their own, such as
    // BitmapEnabled, as Open found them.
    TextureDialogState state = opened_;
    state.BitmapFile = bitmap->text().trimmed().toStdString();
    state.Team = insert_team->currentText().toStdString();
    state.Face = insert_face->currentText().toStdString();
    return state;
}

void Tfrm_newtexture::insert_teamChange() {
    if (!project_ || !section_ || !insert_face->isEnabled()) {
        return;
    }
    // This state already carries the newly chosen team, so the face list is made for that team.
    // opened_ is left alone, and ShowFaces keeps the face typed so far.
    TextureDialogState state = State();
    FillFaceList(*project_, *section_, state);
    ShowFaces(state);
}

void Tfrm_newtexture::btnOkClick() {
    if (!project_ || !section_) {
        return;
    }
    const TextureDialogState state = State();
    // A bitmap is required only where the field can be edited.
    if (state.BitmapEnabled && state.BitmapFile.empty()) {
        prompt_.Message("ERROR", "Choose the texture bitmap first.", MessageKind::Error);
        return;
    }
    // edited_ is null for a new texture. When the rules return false the dialog stays open with
    // its input intact.
    if (!ApplyFaceRules(project_->Model(), *section_->Skin(), edited_,
                        {state.BitmapFile, state.Face}, prompt_)) {
        return;
    }
    accept();
}

void Tfrm_newtexture::bitmap_selectClick() {
    if (!fileDialogs_) {
        return;
    }
    FileDialogRequest request;
    request.Filter = Q(ImageFileFilter());
    request.DefaultSuffix = "bmp";
    request.Folder = Q(HomeFolder::Get().string());
    if (std::optional<QString> file = fileDialogs_->OpenFile(this, request)) {
        bitmap->setText(*file);
        ProposeFromFileName(std::filesystem::path(file->toStdString()));
    }
}

void Tfrm_newtexture::ProposeFromFileName(const std::filesystem::path& file) {
    if (edited_ || !section_ || !section_->Skin()) {
        return;
    }
    const std::string stem = ToLower(file.stem().string());
    const ImportedName name = ParseImportedName(file);
    // The size test comes first so that stem[4] exists. Index 4 is the character right after a
    // four-letter code: "abcd" is too short, "abcdx" fails the digit test, and "abcd1" goes on to
    // the comparison with this skin and section.
    if (stem.size() < 5 || stem[4] < '0' || stem[4] > '9' ||
        name.SkinCode != ToLower(section_->Skin()->SkinCode()) ||
        name.SectionNumber != section_->SectionNumber()) {
        return;
    }
    const std::size_t end = name.Description.find('>');
    if (end == std::string::npos) {
        return;
    }
    // The team keeps its closing bracket. For "<a>b" the bracket is at index 2, so the team is
    // "<a>" and the face is "b".
    const std::string team = name.Description.substr(0, end + 1);
    const std::string face = name.Description.substr(end + 1);
    const int teamIndex = insert_team->findText(Q(team));
    if (insert_team->isEnabled() && teamIndex >= 0) {
        insert_team->setCurrentIndex(teamIndex);
        // Called by hand because setCurrentIndex does not send activated. A team missing from the
        // list is skipped, but the face below is still proposed.
        insert_teamChange();
    }
    if (insert_face->isEnabled() && !face.empty()) {
        insert_face->setEditText(Q(face));
    }
}

} // namespace pellisca::app
