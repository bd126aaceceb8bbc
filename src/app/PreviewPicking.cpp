// A click on the model selects what is drawn there; the selected section
// can be tinted on the model.

#include "app/MainWindow.h"
#include "app/PreviewView.h"
#include "app/ProjectTreeModel.h"
#include "app/TextureTreeView.h"
#include "preview/TPreview.h"

namespace pellisca::app {

void Tmain_unificada::PreviewClicked(int x, int y) {
    if (!PreviewReady() || !GLSceneViewer) {
        return;
    }
    const int section = Preview->SectionAt(x, y, GLSceneViewer->width(), GLSceneViewer->height());
    const ProjectNode* node =
        section > 0 ? Preview->NodeShownOn(*session_.project_, section) : nullptr;
    if (node) {
        SelectNode(node);
    }
}

void Tmain_unificada::ShowSectionHighlight() {
    // While a command changes the tree the view's current node may be gone;
    // the change ends by showing the selection again.
    if (!Preview || treeChanging_ > 0) {
        return;
    }
    const ProjectNode* node = session_.project_ && PreviewReady()
                                  ? TreeModel->NodeOf(ArbolTexturas->currentIndex())
                                  : nullptr;
    const ProjectNode* section = node ? node->Section() : nullptr;
    Preview->ShowHighlight(section ? section->SectionNumber() : 0);
    if (GLSceneViewer) {
        GLSceneViewer->update();
    }
}

} // namespace pellisca::app
