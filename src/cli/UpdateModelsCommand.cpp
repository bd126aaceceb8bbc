#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/ModelOutput.h"

namespace pellisca::cli {

// update-models [--json]: the "/updateplke" start-up work (plain model files
// rewritten and packed), then the catalog as "models" lists it.
int RunUpdateModelsCommand(CommandContext& context) {
    auto args = context.Args;
    bool json = TakeFlag(args, "--json");
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    return ListCatalog(context.Out, context.Err, json, true);
}

} // namespace pellisca::cli
