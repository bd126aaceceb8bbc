#include "app/MainWindow.h"
#include "app/ModelCompiler.h"
#include "app/Working.h"
#include "models/ModelCatalog.h"
#include "platform/Paths.h"
#include "project/ProjectNew.h"

#include <QAction>
#include <QLabel>

namespace pellisca::app {

void Tmain_unificada::ReloadModelCatalog() {
    session_.models_.clear();
    LoadModelCatalog(session_.models_, session_.currentModel_,
                     {HomeFolder::Get(), updateModelFiles_});
    if (session_.project_) {
        // The open project follows its model's new entry: the sections it
        // gains are added, the textures of sections it lost are kept for the
        // save, and the preview starts again on it.
        const TModelo* entry =
            FindModelByPrefix(session_.models_, session_.project_->Model().Prefix);
        ChangeTree([&]() -> ProjectNode* {
            session_.project_->UpdateModel(entry);
            return nullptr;
        });
        session_.currentModel_ = session_.project_->Model();
        if (PreviewModelHook) {
            PreviewModelHook(*session_.project_);
        }
    }
    RefreshModelInfo();
}

void Tmain_unificada::mnu_ModelCompilerClick() {
    Working working(working_);
    std::string prefix;
    Guarded([&] {
        Tmodelcompiler compiler(*prompt_, *fileDialogs_, gameDir_, this);
        compiler.ReloadModels = [this] { ReloadModelCatalog(); };
        RunDialog(compiler);
        prefix = compiler.CompiledPrefix();
    });
    if (prefix.empty()) {
        return;
    }
    // The newest catalog entry of the prefix is the model just made.
    int index = -1;
    for (std::size_t i = 0; i < session_.models_.size(); ++i) {
        if (session_.models_[i] && session_.models_[i]->Prefix == prefix) {
            index = static_cast<int>(i);
        }
    }
    if (index < 0) {
        return;
    }
    const std::string& name = session_.models_[static_cast<std::size_t>(index)]->Name;
    if (prompt_->Ask("Model Compiler",
                     "The model \"" + name + "\" is ready. Start a new project for it?")) {
        NewProjectCommand(index);
    }
}

} // namespace pellisca::app
