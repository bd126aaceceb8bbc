/*
 * Takes a model out of an Unreal package: the package is scanned into a list of entries, the
 * chosen entry is loaded, previewed with the current options, and compiled. package_ carries the
 * state from step to step, first the scanned file and its Items, then the loaded Model, and a new
 * scan or choice empties what depends on it before the work starts. The preview and the compile
 * both start from package_->Model and read the same controls, so a change of options needs no new
 * load.
 */
#include "app/FileDialogs.h"
#include "app/ModelCompiler.h"
#include "app/ModelCompilerPrompt.h"
#include "app/ModelCompilerState.h"
#include "modelcompiler/ModelCompileEnding.h"
#include "modelcompiler/ModelPlacement.h"
#include "modelcompiler/PackageModelCompile.h"
#include "modelcompiler/PackageScan.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTreeWidget>
#include <exception>

namespace pellisca::app {

namespace {

const char* const IntFilter = "UT Package Definitions (*.int)|*.int|All files (*.*)|*.*";
const char* const PackageFilter = "UT Compiled Packages (*.u)|*.u|All files (*.*)|*.*";

} // namespace

void Tmodelcompiler::utpackageSelect() {
    FileDialogRequest request;
    request.Title = "Select package file";
    // The same check box is passed to ScanPackage, so the kind of file offered here matches the
    // way it will be read.
    request.Filter = QtFilterOf(cbUseINT->isChecked() ? IntFilter : PackageFilter);
    const QFileInfo current(utpackage->text());
    request.Folder = !utpackage->text().isEmpty() && current.absoluteDir().exists()
                         ? current.absolutePath()
                         : QString::fromStdString(systemFolder_.string());
    const std::optional<QString> file = fileDialogs_.OpenFile(this, request);
    if (!file) {
        return;
    }
    utpackage->setText(*file);
    utpackageChange(*file);
}

// The package scan.
void Tmodelcompiler::utpackageChange(const QString& file) {
    if (file.isEmpty()) {
        return;
    }
    // A path that is not a file is refused before anything is cleared, so the package listed until
    // then stays as it was.
    if (!QFileInfo(file).isFile()) {
        prompt_->Message("ERROR", "The file does not exist: " + file.toStdString(),
                         MessageKind::Error);
        return;
    }
    PanelPackage->setVisible(false);
    PanelModel->setVisible(false);
    ClearPreview();
    *package_ = PackageChoice();
    objeto_.Clear();
    {
        // package_ has just been reset, so the tree is emptied with its signals blocked: a
        // selection change in the middle would refer to entries that are gone.
        const QSignalBlocker quiet(mesh_list);
        mesh_list->clear();
    }
    SetStatus("Reading UT package, searching for models");
    TPackageScan scan;
    bool scanned = false;
    Step(TabUnrealMesh, [&] {
        scan = ScanPackage(std::filesystem::path(file.toStdString()), cbUseINT->isChecked());
        scanned = true;
    });
    if (!scanned) {
        SetStatus(QString());
        return;
    }
    // A scan that succeeds but finds nothing is a note, not an error. Both panels stay hidden, and
    // the fixed text stands in when the scan gives no reason.
    if (scan.Entries.empty()) {
        SetStatus(QString());
        prompt_->Message("NOTE", scan.Note.empty() ? kNoMeshObjectsText : scan.Note,
                         MessageKind::Information);
        return;
    }
    // The path reported by the scan is kept, not the one typed in the field, and LoadPackageModel
    // later reads from it.
    package_->PackageFile = scan.PackageFile;
    package_->Items = std::move(scan.Entries);
    {
        const QSignalBlocker quiet(mesh_list);
        for (std::size_t i = 0; i < package_->Items.size(); ++i) {
            auto* item = new QTreeWidgetItem(mesh_list,
                                             {QString::fromStdString(package_->Items[i].Caption)});
            item->setData(0, Qt::UserRole, static_cast<int>(i));
            item->setToolTip(0, QString::fromStdString(package_->Items[i].ClassName.empty()
                                                           ? package_->Items[i].MeshName
                                                           : package_->Items[i].ClassName));
        }
    }
    PanelPackage->setVisible(true);
    SetStatus("Select the model");
    // Selected only after the blocker has gone, so the tree announces the choice. The empty scan
    // has already returned, so there is a first item.
    mesh_list->setCurrentItem(mesh_list->topLevelItem(0));
}

} // namespace pellisca::app

namespace pellisca::app {

// The model information step.
void Tmodelcompiler::mesh_listChange() {
    QTreeWidgetItem* item = mesh_list->currentItem();
    // Clearing or changing the tree can leave no current item, or one that is not selected.
    // Neither is a choice, and the loaded model is left alone.
    if (!item || !item->isSelected()) {
        return;
    }
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || static_cast<std::size_t>(index) >= package_->Items.size()) {
        return;
    }
    PanelModel->setVisible(false);
    // Dropped before the load, so a load that fails leaves no model behind and both
    // ShowPackageModel and the compile return at their first check.
    package_->Model.reset();
    objeto_.Clear();
    ClearPreview();
    Step(TabUnrealMesh, [&] {
        package_->Model = LoadPackageModel(
            package_->PackageFile, package_->Items[static_cast<std::size_t>(index)], *prompt_);
    });
    if (!package_->Model) {
        return;
    }
    const TPackageModel& model = *package_->Model;
    information_lm->clear();
    for (const std::string& line : model.Information) {
        information_lm->addItem(QString::fromStdString(line));
    }
    animseq_lm->clear();
    for (const TObjeto3DSequence& sequence : model.Sequences) {
        animseq_lm->addItem(QString::fromStdString(sequence.Name));
    }
    animseq_lm->setCurrentIndex(model.SelectedSequence);
    frame_lm->setValue(0);
    edMenuname->setText(QString::fromStdString(model.Entry.Caption));
    SetStatus("Select the frame and press the \"Compile\" button.");
    PanelModel->setVisible(true);
    ShowPackageModel();
}

// The preview shows the model as the compile will make it (Mirror X too).
void Tmodelcompiler::ShowPackageModel() {
    if (!package_->Model) {
        return;
    }
    PackageCompileOptions options;
    options.MirrorX = cbMirrorX->isChecked();
    options.Sequence = animseq_lm->currentIndex();
    options.Frame = frame_lm->value();
    // If the options cannot be applied, the error is shown and the preview falls back to the model
    // as loaded. objeto_ is set either way, and the placement below is worked out for whichever
    // object it now holds.
    try {
        objeto_ = PackageCompileObjeto(*package_->Model, options);
    } catch (const std::exception& e) {
        objeto_ = package_->Model->Objeto;
        prompt_->Message("ERROR", e.what(), MessageKind::Error);
    }
    ShowInPreview(objeto_,
                  PlacementForModel(objeto_, PackageCompileInput(*package_->Model, options)));
}

} // namespace pellisca::app

namespace pellisca::app {

// Gathers the options afresh from the controls and compiles from package_->Model, not from
// objeto_, so a preview that fell back to the unchanged model does not alter what is compiled.
void Tmodelcompiler::btn_compile_lmClick() {
    if (!package_->Model) {
        return;
    }
    PackageCompileOptions options;
    options.DisplayName = edMenuname->text().toStdString();
    options.MirrorX = cbMirrorX->isChecked();
    options.UseCompression = cbUseCompression->isChecked();
    options.Sequence = animseq_lm->currentIndex();
    options.Frame = frame_lm->value();
    Step(TabUnrealMesh, [&] {
        const ModelExtensionResult result =
            CompilePackageModel(*package_->Model, options, *prompt_);
        if (result.ModelFileWritten) {
            // Set before the ending, so a written model keeps its prefix even if
            // FinishModelCompile fails. It is the BaseName that the compile input gives for these
            // same options.
            compiledPrefix_ = PackageCompileInput(*package_->Model, options).BaseName;
        }
        if (!result.ModelFileWritten) {
            SetStatus(ModelFileKeptText);
            return;
        }
        for (const std::string& note : result.Notes) {
            information_lm->addItem(QString::fromStdString(note));
        }
        FinishModelCompile(
            *prompt_, [this](const std::string& text) { SetStatus(QString::fromStdString(text)); },
            ReloadModels, true);
    });
}

} // namespace pellisca::app
