#include "app/MainWindow.h"
#include "app/ModelCompiler.h"
#include "app/Working.h"
#include "models/ModelCatalog.h"
#include "platform/Paths.h"

#include <QAction>
#include <QLabel>

namespace pellisca::app {

void Tmain_unificada::ReloadModelCatalog() {
    Models.clear();
    LoadModelCatalog(Models, session_.currentModel_, {HomeFolder::Get(), UpdateModelFiles});
    RefreshModelInfo();
}

void Tmain_unificada::mnu_ModelCompilerClick() {
    Working working(working_);
    std::string prefix;
    Guarded([&] {
        Tmodelcompiler compiler(*prompt_, *fileDialogs_, GameDir, this);
        compiler.ReloadModels = [this] { ReloadModelCatalog(); };
        RunDialog(compiler);
        prefix = compiler.CompiledPrefix();
    });
    if (prefix.empty()) {
        return;
    }
    // The newest catalog entry of the prefix is the model just made.
    int index = -1;
    for (std::size_t i = 0; i < Models.size(); ++i) {
        if (Models[i] && Models[i]->Prefix == prefix) {
            index = static_cast<int>(i);
        }
    }
    if (index < 0) {
        return;
    }
    const std::string& name = Models[static_cast<std::size_t>(index)]->Name;
    if (prompt_->Ask("Model Compiler",
                     "The model \"" + name + "\" is ready. Start a new project for it?")) {
        NewProjectCommand(index);
    }
}

} // namespace pellisca::app
