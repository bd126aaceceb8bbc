#pragma once

#include "models/TModelo.h"
#include "project/Project.h"

#include <memory>
#include <string>
#include <vector>

namespace pellisca::app {

class Tmain_unificada;

// What the main window has open, for its commands and for tests: the
// project, its file and modified state as the caption shows them, the model
// catalog and the working model, the tree's selected node and the node the
// tree popup was opened for. The window changes it; others read it.
class MainSession {
public:
    // The open project, or null.
    Project* CurrentProject() const { return project_.get(); }
    bool Modified() const { return modified_; }
    const std::string& ProjectFile() const { return projectFile_; }
    // The working model: a copy of the catalog entry of the open or last
    // chosen model; the preview's presets and placement change it.
    const TModelo& CurrentModel() const { return currentModel_; }
    TModelo& WorkingModel() { return currentModel_; }
    // The model catalog: the entries of the model files read at start or
    // by the last reload.
    const std::vector<std::unique_ptr<TModelo>>& Models() const { return models_; }
    // The tree's current node (null: none, or no project).
    ProjectNode* Selected() const { return selected_; }
    // The node under the mouse when the tree popup opened (null: none).
    ProjectNode* PopupNode() const { return popupNode_; }

private:
    friend class Tmain_unificada;
    std::unique_ptr<Project> project_;
    bool modified_ = false;
    std::string projectFile_;
    TModelo currentModel_;
    std::vector<std::unique_ptr<TModelo>> models_;
    ProjectNode* selected_ = nullptr;
    ProjectNode* popupNode_ = nullptr;
};

} // namespace pellisca::app
