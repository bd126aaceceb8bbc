/*
 * Builds the model compiler dialog: two tabbed pages, a preview panel beside them, and a status
 * bar with the Finish button below. The constructor has each page created by its own method, which
 * fills the public widget pointers and connects them to their handlers; the panels under the file
 * fields start hidden. Step wraps a page's action with the wait cursor and error reporting, and
 * texts passed to the ModelCompilerPrompt callback reach the status bar through SetStatus. The
 * destructor removes the preview view by hand, because its order against the preview matters.
 */
#include "app/ModelCompiler.h"

#include "app/FileDialogs.h"
#include "app/ModelCompilerPrompt.h"
#include "app/ModelCompilerState.h"
#include "app/PreviewView.h"
#include "modelcompiler/MaterialsList.h"
#include "modelcompiler/ModelClassRules.h"
#include "preview/TPreview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace pellisca::app {

namespace {

// Returns the same pointer with its own type, so a widget can be created, named and stored in its
// member in one expression.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A file chooser: the path and a "..." button at its end.
QLineEdit* FileChooser(QWidget* parent, const char* name, QAction*& select) {
    auto* edit = Named(new QLineEdit(parent), name);
    // The line edit creates this action and owns it; select only hands the pointer back so that
    // the page can connect it.
    select = edit->addAction(edit->style()->standardIcon(QStyle::SP_DirOpenIcon),
                             QLineEdit::TrailingPosition);
    select->setObjectName(QString(name) + "_select");
    select->setToolTip("Choose the file");
    return edit;
}

QListWidget* ReadOnlyList(QWidget* parent, const char* name) {
    auto* list = Named(new QListWidget(parent), name);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

} // namespace

Tmodelcompiler::Tmodelcompiler(Prompt& prompt, FileDialogs& fileDialogs,
                               const std::filesystem::path& gameDir, QWidget* parent)
    : QDialog(parent), fileDialogs_(fileDialogs), systemFolder_(gameDir / "System"),
      package_(std::make_unique<PackageChoice>()), external_(std::make_unique<ExternalChoice>()) {
    setObjectName("modelcompiler");
    setWindowTitle("Model Compiler");
    setModal(true);
    // The callback writes through StatusBarText, which is null until the status bar is built
    // further down, so nothing may send a status text through this prompt before then.
    prompt_ = std::make_unique<ModelCompilerPrompt>(
        prompt, [this](const std::string& text) { SetStatus(QString::fromStdString(text)); });

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    PageControl = Named(new QTabWidget(this), "PageControl");
    TabUnrealMesh = CreateUnrealMeshPage();
    TabExternal = CreateExternalPage();
    PageControl->addTab(TabUnrealMesh, "Unreal Engine Mesh");
    PageControl->addTab(TabExternal, "External model file");
    body->addWidget(PageControl, 3);
    body->addWidget(CreatePreviewPanel(), 2);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    StatusBarText = Named(new QLabel(StatusBar), "StatusBarText");
    StatusBar->addWidget(StatusBarText, 1);
    bottom->addWidget(StatusBar, 1);
    btn_ok_lm = Named(new QPushButton("Finish", this), "btn_ok_lm");
    bottom->addWidget(btn_ok_lm);
    layout->addLayout(bottom);
    connect(btn_ok_lm, &QPushButton::clicked, this, &Tmodelcompiler::btn_ok_lmClick);
    // No default button: a dialog clicks it on an Enter the focused control
    // leaves, so Enter in a file field would compile (or close) right after
    // the field's own step. Buttons act on a click or Space only.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // This loop has to come after the pages and the Finish button: findChildren returns only
        // buttons that already exist, and a push button created later in a dialog would have
        // autoDefault on again.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    SetStatus("Select model file or UT package.");
    resize(900, 560);
}

// Qt deletes child widgets in the base class destructor, which runs after the members, preview_
// included, are destroyed. Deleting the view here reverses that order; it also takes the view out
// of its parent's child list, so it isn't deleted twice.
Tmodelcompiler::~Tmodelcompiler() {
    // The view lets go of the scene before the preview goes.
    delete ModelPreview;
    ModelPreview = nullptr;
}

QWidget* Tmodelcompiler::CreateUnrealMeshPage() {
    auto* page = Named(new QWidget(this), "TabUnrealMesh");
    auto* layout = new QVBoxLayout(page);
    auto* top = new QFormLayout;
    game = Named(new QComboBox(page), "game");
    game->addItems({"Unreal Tournament", "DeusEx", "Klingon Honor Guard", "Other"});
    game->setCurrentIndex(0);
    // The choice is fixed: the box stays on the first entry, index 0, and the user can't open it.
    game->setEnabled(false);
    top->addRow("Game:", game);
    cbUseINT = Named(new QCheckBox("Use INT files", page), "cbUseINT");
    cbUseINT->setChecked(true);
    top->addRow(QString(), cbUseINT);
    utpackage = FileChooser(page, "utpackage", utpackage_select);
    top->addRow("Package file:", utpackage);
    layout->addLayout(top);

    PanelPackage = Named(new QWidget(page), "PanelPackage");
    auto* package = new QHBoxLayout(PanelPackage);
    package->setContentsMargins(0, 0, 0, 0);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel("Select model:", PanelPackage));
    mesh_list = Named(new QTreeWidget(PanelPackage), "mesh_list");
    mesh_list->setColumnCount(1);
    mesh_list->setHeaderHidden(true);
    mesh_list->setRootIsDecorated(false);
    mesh_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // With sorting on, the tree moves items to their alphabetical place, so a row number says
    // nothing about the order in which meshes were added.
    mesh_list->setSortingEnabled(true);
    mesh_list->sortByColumn(0, Qt::AscendingOrder);
    listColumn->addWidget(mesh_list, 1);
    package->addLayout(listColumn, 1);
    // This call also sets btn_compile_lm and cbMirrorX, so it must run before the connections at
    // the end of this method use them.
    PanelModel = CreateModelPanel(PanelPackage);
    package->addWidget(PanelModel, 1);
    layout->addWidget(PanelPackage, 1);
    PanelPackage->setVisible(false);
    PanelModel->setVisible(false);
    // While PanelPackage is hidden this spacer takes the free height and keeps the form at the
    // top; once the panel is shown, its stretch of 1 wins over the spacer's 0.
    layout->addStretch(0);

    connect(utpackage_select, &QAction::triggered, this, &Tmodelcompiler::utpackageSelect);
    // The typed path is taken on Enter, not on each change of the text, so a half-typed path is
    // never opened.
    connect(utpackage, &QLineEdit::returnPressed, this,
            [this] { utpackageChange(utpackage->text()); });
    connect(mesh_list, &QTreeWidget::itemSelectionChanged, this, &Tmodelcompiler::mesh_listChange);
    connect(btn_compile_lm, &QPushButton::clicked, this, &Tmodelcompiler::btn_compile_lmClick);
    // The toggled signal also fires when code changes the box, so setChecked with a new value
    // refreshes the shown model just as a click does.
    connect(cbMirrorX, &QCheckBox::toggled, this, [this] { ShowPackageModel(); });
    return page;
}

QWidget* Tmodelcompiler::CreateModelPanel(QWidget* parent) {
    auto* panel = Named(new QWidget(parent), "PanelModel");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Description:", panel));
    edMenuname = Named(new QLineEdit(panel), "edMenuname");
    layout->addWidget(edMenuname);
    information_lm = ReadOnlyList(panel, "information_lm");
    layout->addWidget(information_lm, 1);

    animseq_lm = Named(new QComboBox(panel), "animseq_lm");
    frame_lm = Named(new QSpinBox(panel), "frame_lm");
    frame_lm_abs = Named(new QSpinBox(panel), "frame_lm_abs");
    cbUseAbsoluteFrame =
        Named(new QCheckBox("Use Absolute Frame number", panel), "cbUseAbsoluteFrame");
    // These four are in no layout, so if visible they would lie on top of each other in the
    // panel's corner. Hiding them explicitly keeps them hidden when the panel itself is shown.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{animseq_lm, frame_lm, frame_lm_abs, cbUseAbsoluteFrame}) {
        hidden->setVisible(false);
    }

    cbMirrorX = Named(new QCheckBox("Mirror X", panel), "cbMirrorX");
    layout->addWidget(cbMirrorX);
    cbUseCompression = Named(new QCheckBox("Use compression", panel), "cbUseCompression");
    cbUseCompression->setChecked(true);
    layout->addWidget(cbUseCompression);
    btn_compile_lm = Named(new QPushButton("Compile...", panel), "btn_compile_lm");
    layout->addWidget(btn_compile_lm);
    return panel;
}

// Builds the page in the order it is used: file, information and frame number, then materials and
// compile options. PanelMaterials sits inside PanelData, so making it visible shows nothing while
// PanelData is still hidden.
QWidget* Tmodelcompiler::CreateExternalPage() {
    auto* page = Named(new QWidget(this), "TabExternal");
    auto* layout = new QVBoxLayout(page);
    auto* top = new QFormLayout;
    modelfile = FileChooser(page, "modelfile", modelfile_select);
    top->addRow("Model file:", modelfile);
    layout->addLayout(top);

    PanelData = Named(new QWidget(page), "PanelData");
    auto* dataRow = new QHBoxLayout(PanelData);
    dataRow->setContentsMargins(0, 0, 0, 0);
    auto* infoColumn = new QVBoxLayout;
    information = ReadOnlyList(PanelData, "information");
    infoColumn->addWidget(information, 1);
    auto* frameRow = new QHBoxLayout;
    frameRow->addWidget(new QLabel("Mesh/frame:", PanelData));
    meshnum = Named(new QSpinBox(PanelData), "meshnum");
    frameRow->addWidget(meshnum);
    Label_maxframe = Named(new QLabel("(max. 0)", PanelData), "Label_maxframe");
    frameRow->addWidget(Label_maxframe);
    frameRow->addStretch(1);
    infoColumn->addLayout(frameRow);
    btn_GetMeshData = Named(new QPushButton("Get Mesh Data...", PanelData), "btn_GetMeshData");
    infoColumn->addWidget(btn_GetMeshData);
    dataRow->addLayout(infoColumn, 1);

    PanelMaterials = Named(new QWidget(PanelData), "PanelMaterials");
    auto* materials = new QVBoxLayout(PanelMaterials);
    materials->setContentsMargins(0, 0, 0, 0);
    Label_materials = Named(new QLabel(MaterialsListLabel, PanelMaterials), "Label_materials");
    materials->addWidget(Label_materials);
    auto* listRow = new QHBoxLayout;
    lista_materiales = Named(new QListWidget(PanelMaterials), "lista_materiales");
    lista_materiales->setSelectionMode(QAbstractItemView::SingleSelection);
    listRow->addWidget(lista_materiales, 1);
    auto* moves = new QVBoxLayout;
    btn_matup = Named(new QPushButton("Up", PanelMaterials), "btn_matup");
    btn_matdown = Named(new QPushButton("Down", PanelMaterials), "btn_matdown");
    moves->addWidget(btn_matup);
    moves->addWidget(btn_matdown);
    moves->addStretch(1);
    listRow->addLayout(moves);
    materials->addLayout(listRow, 1);
    materials->addWidget(new QLabel("Description:", PanelMaterials));
    edMenuName2 = Named(new QLineEdit(PanelMaterials), "edMenuName2");
    materials->addWidget(edMenuName2);
    materials->addWidget(new QLabel("Player class:", PanelMaterials));
    cmbPlayerClass = Named(new QComboBox(PanelMaterials), "cmbPlayerClass");
    // Only the stock classes carry their name as item data; the first and last entries have none,
    // so currentData tells a real class from the two special texts. With three stock names, for
    // example, they take indexes 1 to 3, this entry is 0 and the package entry is 4.
    cmbPlayerClass->addItem(NoPlayerClassText);
    for (const std::string& name : StockClassNames()) {
        cmbPlayerClass->addItem(QString::fromStdString(name), QString::fromStdString(name));
    }
    cmbPlayerClass->addItem(PackageClassText);
    cmbPlayerClass->setToolTip("The game's class the model is for: its sections then give the "
                               "texture names the class loads");
    materials->addWidget(cmbPlayerClass);
    cbUseCompression2 =
        Named(new QCheckBox("Use compression", PanelMaterials), "cbUseCompression2");
    cbUseCompression2->setChecked(true);
    materials->addWidget(cbUseCompression2);
    btn_Compilar = Named(new QPushButton("Compile...", PanelMaterials), "btn_Compilar");
    materials->addWidget(btn_Compilar);
    dataRow->addWidget(PanelMaterials, 1);
    layout->addWidget(PanelData, 1);
    PanelData->setVisible(false);
    PanelMaterials->setVisible(false);
    layout->addStretch(0);

    connect(modelfile_select, &QAction::triggered, this, &Tmodelcompiler::modelfileSelect);
    connect(modelfile, &QLineEdit::returnPressed, this,
            [this] { modelfileChange(modelfile->text()); });
    connect(btn_GetMeshData, &QPushButton::clicked, this, &Tmodelcompiler::btn_GetMeshDataClick);
    connect(btn_matup, &QPushButton::clicked, this, &Tmodelcompiler::btn_matupClick);
    connect(btn_matdown, &QPushButton::clicked, this, &Tmodelcompiler::btn_matdownClick);
    connect(btn_Compilar, &QPushButton::clicked, this, &Tmodelcompiler::btn_CompilarClick);
    // The activated signal comes only from a choice by the user, even when the same entry is
    // picked again. Changing the index in code therefore doesn't call the handler.
    connect(cmbPlayerClass, &QComboBox::activated, this, &Tmodelcompiler::cmbPlayerClassSelect);
    return page;
}

QString Tmodelcompiler::StatusText() const {
    return StatusBarText->text();
}

void Tmodelcompiler::SetStatus(const QString& text) {
    StatusBarText->setText(text);
    // Repaints at once, because a step runs on the GUI thread and a normal update would wait until
    // control returns to the event loop, after the work the text describes.
    StatusBarText->repaint();
}

// Runs the step synchronously. A std::exception ends here as a message, so the caller continues
// the same way after success and failure and must judge the outcome from the state the step left
// behind. Override cursors stack, so the one set here needs exactly one restore.
void Tmodelcompiler::Step(QWidget* page, const std::function<void()>& step) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    page->setEnabled(false);
    try {
        step();
    } catch (const std::exception& e) {
        // The message is shown before the page is enabled again, so the page's controls stay
        // locked until it returns.
        prompt_->Message("ERROR", e.what(), MessageKind::Error);
    }
    page->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void Tmodelcompiler::btn_ok_lmClick() {
    // Finish accepts the dialog whether or not anything was compiled; CompiledPrefix tells the two
    // cases apart.
    accept();
}

} // namespace pellisca::app
