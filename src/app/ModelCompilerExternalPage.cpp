/*
 * Runs the external-model page in three steps: choose a file and read its information, read one
 * mesh or frame of it, then compile it with the materials in the user's order. The first two steps
 * leave their results in external_ and objeto_, and the next step returns at once when those are
 * missing: the mesh step needs Info, the compile needs Info and MeshRead. The work itself runs
 * inside Step, and the code after it checks a local flag or value to learn whether the work got
 * through.
 */
#include "app/FileDialogs.h"
#include "app/ModelCompiler.h"
#include "app/ModelCompilerPrompt.h"
#include "app/ModelCompilerState.h"
#include "modelcompiler/ExternalModelCompile.h"
#include "modelcompiler/ModelCompileEnding.h"
#include "modelcompiler/ModelPlacement.h"
#include "modelcompiler/PackageScan.h"
#include "platform/Error.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace pellisca::app {

namespace {

const char* const ClassPackageFilter = "UT Package Definitions (*.int)|*.int|All files (*.*)|*.*";
// cmbPlayerClass's items: the class name, and for a class of a package its .int.
constexpr int ClassNameRole = Qt::UserRole;
// insertItem stores its data argument under Qt::UserRole, so the class name goes in with the item
// itself, while the package path needs a setItemData call under this second role.
constexpr int ClassPackageRole = Qt::UserRole + 1;

const char* const ModelFilter = "All models (*_d.3d;*.3ds;*.ms3d;*.p3d)|*_d.3d;*.3ds;*.ms3d;*.p3d|"
                                "Unreal 3D (*_d.3d)|*_d.3d|3DStudio (*.3ds)|*.3ds|"
                                "MilkShape3D (*.ms3d)|*.ms3d|Painter3D (*.p3d)|*.p3d";

} // namespace

void Tmodelcompiler::modelfileSelect() {
    FileDialogRequest request;
    request.Title = "Select model file";
    request.Filter = QtFilterOf(ModelFilter);
    const QFileInfo current(modelfile->text());
    if (!modelfile->text().isEmpty() && current.absoluteDir().exists()) {
        request.Folder = current.absolutePath();
    }
    const std::optional<QString> file = fileDialogs_.OpenFile(this, request);
    if (!file) {
        return;
    }
    modelfile->setText(*file);
    modelfileChange(*file);
}

// The model-information step.
void Tmodelcompiler::modelfileChange(const QString& file) {
    if (file.isEmpty()) {
        return;
    }
    const std::filesystem::path path(file.toStdString());
    if (!ExternalModelKindOf(path)) {
        prompt_->Message("ERROR", "Unknown file format.", MessageKind::Error);
        PanelData->setVisible(false);
        return;
    }
    SetStatus("Loading model information");
    std::optional<ExternalModelInfo> info;
    Step(TabExternal, [&] { info = ReadExternalModelInformation(path, *prompt_); });
    if (!info) {
        // The page stays as it was.
        return;
    }
    external_->Info = std::move(info);
    // A new file makes the former mesh and materials stale. With MeshRead false the compile
    // returns at once until the mesh step has run for this file.
    external_->MeshRead = false;
    external_->Materials = TMaterialsList();
    objeto_.Clear();
    ClearPreview();
    const ExternalModelInfo& model = *external_->Info;
    PanelData->setVisible(true);
    PanelMaterials->setVisible(false);
    information->clear();
    for (const std::string& line : model.Information) {
        information->addItem(QString::fromStdString(line));
    }
    // A MaxFrame of 9 gives the values 0 to 9. With 0 or less the only value is 0, so there is
    // nothing to choose: the controls are disabled and the mesh is read at the end of this method
    // without waiting for the button.
    meshnum->setRange(0, std::max(model.MaxFrame, 0));
    meshnum->setValue(0);
    Label_maxframe->setText(QString("(max. %1)").arg(model.MaxFrame));
    const bool choose = model.MaxFrame > 0;
    meshnum->setEnabled(choose);
    btn_GetMeshData->setEnabled(choose);
    SetStatus("Select the mesh/frame and press the \"Get Mesh Data\" button.");
    if (choose) {
        meshnum->setFocus();
    } else {
        btn_GetMeshDataClick();
    }
}

// The mesh step.
void Tmodelcompiler::btn_GetMeshDataClick() {
    if (!external_->Info) {
        return;
    }
    SetStatus("Reading mesh");
    // The mesh is read into a local object and moves to objeto_ only once its materials list has
    // been built too. If the work stops early, done stays false, and the former mesh, list and
    // MeshRead remain together as they were.
    TObjeto3D read;
    bool done = false;
    Step(TabExternal, [&] {
        ReadExternalMesh(*external_->Info, meshnum->value(), read, *prompt_);
        prompt_->SetWaitText("Obtaining materials list");
        external_->Materials = BuildMaterialsList(read);
        done = true;
    });
    if (!done) {
        return;
    }
    objeto_ = std::move(read);
    external_->MeshRead = true;
    ShowMaterialsList();
    edMenuName2->setText(QString::fromStdString(ExternalModelBaseName(*external_->Info)));
    PanelMaterials->setVisible(true);
    SetStatus("Reorder the materials and press the \"Compile\" button.");
    ModelExtensionInput input;
    input.Source = external_->Info->Kind;
    ShowInPreview(DrawnModelFile(objeto_), PlacementForModel(objeto_, input));
}

// Rebuilds the widget from external_->Materials, which holds the order and the selection that the
// compile uses. Signals are blocked so that clearing and refilling do not look like a choice by
// the user. A Selected of -1 leaves the list without a current row.
void Tmodelcompiler::ShowMaterialsList() {
    const QSignalBlocker quiet(lista_materiales);
    lista_materiales->clear();
    for (const TMaterialsListEntry& entry : external_->Materials.Entries) {
        lista_materiales->addItem(QString::fromStdString(entry.Text));
    }
    lista_materiales->setCurrentRow(external_->Materials.Selected);
}

// Only the sign of by counts: below zero moves up, anything else moves down. The widget's
// selection is copied into the list first, because the list does the move, and the widget is then
// filled again from the result.
void Tmodelcompiler::MoveMaterial(int by) {
    TMaterialsList& list = external_->Materials;
    QListWidgetItem* current = lista_materiales->currentItem();
    // In Qt an item can be current without being selected, so both are checked. -1 stands for no
    // selection.
    list.Selected = current && current->isSelected() ? lista_materiales->row(current) : -1;
    if (by < 0) {
        list.MoveUp();
    } else {
        list.MoveDown();
    }
    ShowMaterialsList();
}

void Tmodelcompiler::btn_matupClick() {
    MoveMaterial(-1);
}

void Tmodelcompiler::btn_matdownClick() {
    MoveMaterial(1);
}

void Tmodelcompiler::cmbPlayerClassSelect(int index) {
    if (cmbPlayerClass->itemText(index) != PackageClassText) {
        return;
    }
    const QSignalBlocker quiet(cmbPlayerClass);
    // Going back to the first choice before the dialog opens means that a cancelled dialog or a
    // failed scan leaves that one selected. The blocker lives to the end of the method, so it also
    // covers the insertions and the final selection.
    cmbPlayerClass->setCurrentIndex(0);
    FileDialogRequest request;
    request.Title = "Select package file";
    request.Filter = QtFilterOf(ClassPackageFilter);
    request.Folder = QString::fromStdString(systemFolder_.string());
    const std::optional<QString> file = fileDialogs_.OpenFile(this, request);
    if (!file) {
        return;
    }
    std::vector<TMeshItem> classes;
    Step(TabExternal, [&] {
        const TPackageScan scan = ScanPackage(file->toStdString(), true);
        // An empty scan is thrown as an error with the scan's own note. classes then stays empty,
        // and the loop below inserts nothing.
        if (scan.Entries.empty()) {
            throw PelliscaError(scan.Note);
        }
        classes = scan.Entries;
    });
    const QString package = QFileInfo(*file).fileName();
    int first = -1;
    for (const TMeshItem& entry : classes) {
        // Inserting before the last item keeps the package choice at the end and the classes in
        // scan order. With 2 items in the box the first class goes in at 1 and the next at 2,
        // while first stays 1.
        const int at = cmbPlayerClass->count() - 1; // before the last choice
        cmbPlayerClass->insertItem(at,
                                   QString::fromStdString(entry.ClassName) + " (" + package + ")",
                                   QString::fromStdString(entry.ClassName));
        cmbPlayerClass->setItemData(at, *file, ClassPackageRole);
        first = first < 0 ? at : first;
    }
    if (first >= 0) {
        cmbPlayerClass->setCurrentIndex(first);
    }
}

// The external compile.
void Tmodelcompiler::btn_CompilarClick() {
    if (!external_->Info || !external_->MeshRead) {
        return;
    }
    const ExternalModelInfo& info = *external_->Info;
    ModelExtensionInput input;
    input.DisplayName = edMenuName2->text().toStdString();
    input.Source = info.Kind;
    input.BaseName = ExternalModelBaseName(info);
    input.UseCompression = cbUseCompression2->isChecked();
    bool written = false;
    std::filesystem::path modelFile;
    Step(TabExternal, [&] {
        const QString className = cmbPlayerClass->currentData(ClassNameRole).toString();
        if (!className.isEmpty()) {
            const QString package = cmbPlayerClass->currentData(ClassPackageRole).toString();
            UseClassForModelFile(input,
                                 ClassForModelFile(className.toStdString(), package.toStdString()));
        }
        // The compile works on a copy: the list and the preview keep the
        // model as read, so it can be compiled again in another order.
        TObjeto3D compiled = objeto_;
        const ModelExtensionResult result =
            CompileExternalModel(compiled, external_->Materials, input, *prompt_);
        // Recorded before the ending runs: a model file that is already written counts as compiled
        // even if a later action of this step fails.
        written = result.ModelFileWritten;
        modelFile = result.ModelFile;
        if (!written) {
            SetStatus(ModelFileKeptText);
            return;
        }
        for (const std::string& note : result.Notes) {
            information->addItem(QString::fromStdString(note));
        }
        FinishModelCompile(
            *prompt_, [this](const std::string& text) { SetStatus(QString::fromStdString(text)); },
            ReloadModels, false);
    });
    if (written) {
        // mnu_ModelCompilerClick searches the catalog for this prefix, so it changes only when a
        // model file was written. A declined overwrite keeps the prefix of an earlier compile.
        compiledPrefix_ = input.BaseName;
        // The preview now shows what was written: the model's mesh file.
        ShowCompiledInPreview(modelFile, PlacementForModel(objeto_, input));
    }
}

} // namespace pellisca::app
