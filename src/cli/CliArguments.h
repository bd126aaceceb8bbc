#pragma once

#include "cli/CommandContext.h"

#include <optional>
#include <string>
#include <vector>

namespace pellisca::cli {

// Reports a usage problem of a command ("pellisca-cli: <message>" and its
// usage line) and gives ExitUsage.
int UsageError(CommandContext& context, const std::string& message);

// Takes the flag out of the arguments; true when it was there.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag);
// ExitUsage for any argument left over, else ExitSuccess.
int RejectRemaining(CommandContext& context, const std::vector<std::string>& args);

// Takes "--name VALUE" or "--name=VALUE" out of the arguments. Nothing when
// absent; missing is set when the value is.
std::optional<std::string> TakeValueOption(std::vector<std::string>& args, const std::string& name,
                                           bool& missing);

// The arguments that are not options ("-..."), in order; the options stay in args.
std::vector<std::string> TakePositionals(std::vector<std::string>& args);

// The one project file argument left once a command took its options. ExitUsage,
// reported, for an unknown option or when there is not exactly one argument;
// else ExitSuccess with file set.
int TakeProjectArgument(CommandContext& context, std::vector<std::string>& args, std::string& file);

} // namespace pellisca::cli
