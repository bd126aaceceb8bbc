#include "app/MainWindow.h"
#include "app/Working.h"
#include "project/CompileProject.h"

namespace pellisca::app {

// The compile asks about an incomplete project, then keeps the window
// disabled under the hourglass until it shows its closing message, which
// ends with what the game will list of the package.
void Tmain_unificada::CompileCommand(CompileTarget target) {
    if (!session_.project_ || working_ > 0) {
        return;
    }
    Working working(working_);
    Guarded([&] {
        TCompileRequest request;
        request.Target = target;
        request.GameDir = gameDir_;
        CompileProject(*session_.project_, *prompt_, request,
                       [this] { return CompiledGameLine(); });
    });
}

void Tmain_unificada::mnu_CreateUTXINTClick() {
    CompileCommand(CompileTarget::ProjectFolder);
}

void Tmain_unificada::mnu_CompileProjecttoUTXINTandInstallinUTClick() {
    CompileCommand(CompileTarget::GameFolder);
}

void Tmain_unificada::mnu_CompileandCreateUMODfileClick() {
    CompileCommand(CompileTarget::Umod);
}

} // namespace pellisca::app
