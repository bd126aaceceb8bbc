#pragma once

#include "project/ProjectOptions.h"

#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace pellisca::app {

class FileDialogs;

// The "Project Options" page: compile options, texture post-process and
// UMOD fields. Every change by the user emits Edited; "Update" emits
// UpdateRequested.
class ProjectOptionsPage : public QWidget {
    Q_OBJECT
public:
    ProjectOptionsPage(std::function<FileDialogs&()> fileDialogs, QWidget* parent = nullptr);

    // Shows the options without emitting Edited.
    void SetOptions(const ProjectOptions& options);
    ProjectOptions Options() const;
    // A model that forces "One per texture": the other palettes choices are
    // disabled with the reason as their tooltip. An empty reason opens them.
    void LockPalettes(const QString& reason);

    QCheckBox* opt_mipmaps = nullptr;
    QCheckBox* opt_clientoptional = nullptr;
    QCheckBox* opt_notallowdownload = nullptr; // hidden
    QComboBox* opt_highresolution = nullptr;   // "None" (index 0) or "DXT1" (index 1)
    QGroupBox* opt_reducepalettes = nullptr;
    QButtonGroup* opt_reducepalettesButtons = nullptr;
    QComboBox* opt_palettequality = nullptr; // "Classic" (index 0) or "Fine" (index 1)
    QGroupBox* GroupPostprocess = nullptr;
    QSlider* tbBrightNess = nullptr;
    QLabel* Label_brightness = nullptr;
    QSlider* tbSaturation = nullptr;
    QLabel* LabelSaturation = nullptr;
    QLineEdit* opt_MaskColor = nullptr; // the masked key colour, "FF00FF"
    QPushButton* btn_update_postprocess = nullptr;
    QGroupBox* GroupUMOD = nullptr;
    QLineEdit* umod_productname = nullptr;
    QLineEdit* umod_url = nullptr;
    QLineEdit* umod_developer = nullptr;
    QLineEdit* umod_version = nullptr;
    QLineEdit* umod_bitmap = nullptr;
    QPushButton* umod_bitmapSelect = nullptr;
    QLineEdit* umod_readme = nullptr;
    QPushButton* umod_readmeSelect = nullptr;
    QCheckBox* umod_serversupport = nullptr;
    QCheckBox* opt_reduced_int = nullptr;

signals:
    void Edited();
    void UpdateRequested();

private:
    void Changed();
    void ShowPercents();
    void ChooseFile(QLineEdit* field, const QString& title, const QString& pipeFilter);

    std::function<FileDialogs&()> fileDialogs_;
    bool showing_ = false;
    ProjectOptions
        shown_; // what the page was given, the last key colour typed; fields it has no control for
};

} // namespace pellisca::app
