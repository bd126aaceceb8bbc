#pragma once

#include "platform/Prompt.h"
#include "project/TextureCommands.h"

#include <QDialog>
#include <filesystem>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pellisca::app {

class FileDialogs;

// "New Texture" / "Edit Texture": the bitmap file, the team and the face.
// One instance serves the whole run; Open prepares it for a section node
// (new texture) or a texture node (edit).
class Tfrm_newtexture : public QDialog {
    Q_OBJECT
public:
    Tfrm_newtexture(Prompt& prompt, FileDialogs* fileDialogs, QWidget* parent = nullptr);

    void SetFileDialogs(FileDialogs* fileDialogs) { fileDialogs_ = fileDialogs; }
    void Open(const Project& project, const ProjectNode& node);
    // The dialog's fields as the texture commands take them.
    TextureDialogState State() const;

    QLineEdit* bitmap = nullptr;
    QPushButton* bitmap_select = nullptr;
    QComboBox* insert_team = nullptr;
    QComboBox* insert_face = nullptr;
    QLabel* label_firstface = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOkClick();
    void insert_teamChange();
    void bitmap_selectClick();
    // A new texture's bitmap named like an imported one ("<code><section>
    // <identifier>" of this skin and section) sets the team and face the
    // import would give it.
    void ProposeFromFileName(const std::filesystem::path& file);

private:
    void ShowFaces(const TextureDialogState& state);

    Prompt& prompt_;
    FileDialogs* fileDialogs_;
    const Project* project_ = nullptr;
    const ProjectNode* section_ = nullptr;
    const TObjetoTextura* edited_ = nullptr;
    TextureDialogState opened_;
};

} // namespace pellisca::app
