/*
 * Declares command functions that share one signature, so the table in Cli.cpp can hold them as
 * pointers; RunCli returns their exit code unchanged. Each gets its arguments and streams through
 * the context.
 */
#pragma once

#include "cli/CommandContext.h"

namespace pellisca::cli {

// One function per command, each in its own file.
int RunModelsCommand(CommandContext& context);
int RunUpdateModelsCommand(CommandContext& context);
int RunInfoCommand(CommandContext& context);
int RunNewCommand(CommandContext& context);
int RunImportCommand(CommandContext& context);
int RunCheckCommand(CommandContext& context);
int RunProjectCommand(CommandContext& context);
int RunCompileCommand(CommandContext& context);
int RunRenderCommand(CommandContext& context);
int RunMakeModelCommand(CommandContext& context);
int RunGameCheckCommand(CommandContext& context);
int RunRegisterFileTypesCommand(CommandContext& context);

} // namespace pellisca::cli
