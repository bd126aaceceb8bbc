/*
 * Ends a compile with a status text, a message and a catalog reload, whose place in the order
 * depends on the kind of compile.
 */
#include "modelcompiler/ModelCompileEnding.h"

namespace pellisca {

void FinishModelCompile(Prompt& prompt, const std::function<void(const std::string&)>& status,
                        const std::function<void()>& reloadCatalog, bool packageCompile) {
    auto say = [&](const std::string& text) {
        if (status) {
            status(text);
        }
    };
    auto reload = [&] {
        if (reloadCatalog) {
            reloadCatalog();
        }
    };
    if (packageCompile) {
        say("Reloading models...");
        reload();
    }
    say(EndOfCompilationText);
    prompt.Message("Compilation", "Model compilation finished!", MessageKind::Information);
    // The counterpart of the reload above: either kind of compile reloads once.
    if (!packageCompile) {
        reload();
    }
}

} // namespace pellisca
