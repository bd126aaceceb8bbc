#pragma once

#include "cli/Cli.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace pellisca::test {

struct CliResult {
    int Code = -1;
    std::string Out;
    std::string Err;
};

using CliCommand = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// Runs a command in-process and keeps its exit code and what it wrote.
inline CliResult CaptureCommand(CliCommand command, const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CliResult result;
    result.Code = command(args, out, err);
    result.Out = out.str();
    result.Err = err.str();
    return result;
}

inline CliResult CaptureCli(const std::vector<std::string>& args) {
    return CaptureCommand(&cli::RunCli, args);
}

// The standard output parsed as JSON; a test failure and an empty value when it is not.
template <class Json> Json ParseOutput(const CliResult& result) {
    try {
        return Json::parse(result.Out);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not JSON: " << e.what() << "\n" << result.Out;
        return {};
    }
}

} // namespace pellisca::test
