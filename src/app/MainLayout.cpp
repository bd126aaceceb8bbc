/*
 * Builds what stands inside the main window: a splitter with the tab pages on the left and the
 * preview area on the right, and the status bar below. The right side stacks a tool row, the start
 * page, the 3D view with its controls, and a status row of its own. Parts that need a project
 * start disabled or hidden. CreateDefaultPositionMenu has to run before CreateBody, which hangs
 * that menu on a button.
 */
#include "app/MainWindow.h"
#include "app/PreviewControls.h"
#include "app/StartPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pellisca::app {

namespace {

// The button starts disabled and belongs to the parent. The object name repeats the member's name,
// so the widget can be found by it with findChild.
QPushButton* ToolButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setEnabled(false);
    button->setMinimumWidth(56);
    return button;
}

} // namespace

void Tmain_unificada::CreateBody() {
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName("Splitter");
    // Neither side can be dragged down to nothing; each stops at its minimum width.
    Splitter->setChildrenCollapsible(false);

    PageControl = new QTabWidget(Splitter);
    PageControl->setObjectName("PageControl");
    TabSkinEditor = new QWidget(PageControl);
    TabSkinEditor->setObjectName("TabSkinEditor");
    TabProjectOptions = new QWidget(PageControl);
    TabProjectOptions->setObjectName("TabProjectOptions");
    PageControl->addTab(TabSkinEditor, "Skin Editor");
    PageControl->addTab(TabProjectOptions, "Project Options");
    PageControl->setMinimumWidth(300);
    CreateSkinEditorPage();
    CreateProjectOptionsPage();
    // Disabling the tab widget disables everything on both pages with it, so the pages need not do
    // this for their own controls.
    PageControl->setEnabled(false);

    PanelPreviewArea = new QWidget(Splitter);
    PanelPreviewArea->setObjectName("PanelPreviewArea");
    auto* area = new QVBoxLayout(PanelPreviewArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(2);

    PanelPreviewTools = new QFrame(PanelPreviewArea);
    PanelPreviewTools->setObjectName("PanelPreviewTools");
    auto* tools = new QHBoxLayout(PanelPreviewTools);
    tools->setContentsMargins(4, 2, 4, 2);
    btn_JumpToModelURL = ToolButton(PanelPreviewTools, "btn_JumpToModelURL", "URL");
    btn_JumpToModelURL->setToolTip("Open the model's web page");
    btn_JumpToModelSDK = ToolButton(PanelPreviewTools, "btn_JumpToModelSDK", "SDK");
    btn_JumpToModelSDK->setToolTip("Open the model's skinning kit page");
    LabelModelInfo = new QLabel(PanelPreviewTools);
    LabelModelInfo->setObjectName("LabelModelInfo");
    // A changed copy of the label's own font keeps its family and size; the copy has no effect
    // until setFont.
    QFont bold = LabelModelInfo->font();
    bold.setBold(true);
    LabelModelInfo->setFont(bold);
    btn_defaultposition = new QPushButton("Model Default\nPosition", PanelPreviewTools);
    btn_defaultposition->setObjectName("btn_defaultposition");
    btn_defaultposition->setMenu(PopupDefaultPosition);
    btn_defaultposition->setVisible(false);
    tools->addWidget(btn_JumpToModelURL);
    tools->addWidget(btn_JumpToModelSDK);
    tools->addSpacing(8);
    tools->addWidget(LabelModelInfo, 1);
    tools->addWidget(btn_defaultposition);
    area->addWidget(PanelPreviewTools);

    PanelPreview = new QFrame(PanelPreviewArea);
    PanelPreview->setObjectName("PanelPreview");
    // The member has a more general type than QFrame, and the cast is valid because the object was
    // created as a QFrame just above.
    static_cast<QFrame*>(PanelPreview)->setFrameShape(QFrame::StyledPanel);
    PanelPreview->setToolTip("Left-Click rotates;Wheel or Left+Right-click zooms;Right-Click pans "
                             "(XY);Ctrl+Right-Click pans (ZY)");
    // A plain child panel does not paint its own background, so without this the silver Window
    // colour set below would not show.
    PanelPreview->setAutoFillBackground(true);
    QPalette silver = PanelPreview->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    PanelPreview->setPalette(silver);
    PanelPreview->setMinimumSize(320, 240);
    PanelPreview->setEnabled(false);
    // The 3D view fills the panel; its controls stand in a column on the right.
    CreatePreviewPanel();
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    body->addWidget(PanelPreview, 1);
    body->addWidget(PanelPreviewControls);
    area->addLayout(body, 1);
    CreateStartPage();
    // Index 1 puts the start page between the tool row at 0 and the preview row, which moves to 2.
    // Both have stretch 1, so whichever is visible alone gets the spare height.
    area->insertWidget(1, StartPanel, 1);
    ShowStartPage(true);

    StatusBarPreview = new QStatusBar(PanelPreviewArea);
    StatusBarPreview->setObjectName("StatusBarPreview");
    StatusBarPreview->setSizeGripEnabled(false);
    for (int width : {150, 170, 150}) {
        auto* panel = new QLabel(StatusBarPreview);
        // The size is read before the append, so the names end in 0, 1 and 2 and match the label's
        // index in the list.
        panel->setObjectName(QString("StatusBarPreviewPanel%1").arg(StatusBarPreviewPanels.size()));
        panel->setFixedWidth(width);
        StatusBarPreview->addWidget(panel);
        StatusBarPreviewPanels.append(panel);
    }
    StatusBarPreview->setVisible(false);
    area->addWidget(StatusBarPreview);

    // Both widgets were created with the splitter as parent; adding them again in this order fixes
    // tabs at index 0 and preview at 1, which the stretch factors and sizes below rely on.
    Splitter->addWidget(PageControl);
    Splitter->addWidget(PanelPreviewArea);
    // When the window grows, the tabs keep their width and the preview takes the difference.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    // Starting widths, which the splitter fits to the real width: of 1280 the tabs get 420, about
    // a third.
    Splitter->setSizes({420, 860});
    setCentralWidget(Splitter);

    // statusBar() creates the window's own bar on first use. It is separate from StatusBarPreview,
    // which spans the right side only.
    StatusBar = statusBar();
    StatusBar->setObjectName("StatusBar");
    StatusBarText = new QLabel(StatusBar);
    StatusBarText->setObjectName("StatusBarText");
    StatusBar->addWidget(StatusBarText, 1);

    CreateTreeShortcuts();

    connect(btn_JumpToModelURL, &QPushButton::clicked, this,
            &Tmain_unificada::btn_JumpToModelURLClick);
    connect(btn_JumpToModelSDK, &QPushButton::clicked, this,
            &Tmain_unificada::btn_JumpToModelSDKClick);
}

} // namespace pellisca::app
