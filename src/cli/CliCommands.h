#pragma once

#include "cli/CliCommand.h"

namespace pellisca::cli {

// One function per command, each in its own file.
int RunModelsCommand(CommandContext& context);
int RunUpdateModelsCommand(CommandContext& context);
int RunInfoCommand(CommandContext& context);

} // namespace pellisca::cli
