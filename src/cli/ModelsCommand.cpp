#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/ModelOutput.h"

namespace pellisca::cli {

// models [--json]: the catalog in load order.
int RunModelsCommand(CommandContext& context) {
    auto args = context.Args;
    bool json = TakeFlag(args, "--json");
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    return ListCatalog(context.Out, context.Err, json, false);
}

} // namespace pellisca::cli
