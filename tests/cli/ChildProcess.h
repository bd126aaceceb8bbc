#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace pellisca::test {

// How a program started by RunChild ended.
struct ChildOutcome {
    bool Killed = false; // by SIGKILL
    int Code = -1;       // the exit status when it exited
    pid_t Pid = 0;
    std::string Out; // standard output (error output with it)
};

struct ChildOptions {
    // Environment variables set (a value) or removed (nothing) for the child.
    std::vector<std::pair<std::string, std::optional<std::string>>> Environment;
    // Kills the child with SIGKILL after this long.
    std::optional<std::chrono::microseconds> KillAfter;
};

// Runs program with args as a process of its own and waits for it.
inline ChildOutcome RunChild(const std::filesystem::path& program,
                             const std::vector<std::string>& args,
                             const ChildOptions& options = {}) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    char outName[] = "/tmp/pellisca-child-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [name, value] : options.Environment) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        ::dup2(outFd, 1);
        ::dup2(outFd, 2);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (options.KillAfter) {
        std::this_thread::sleep_for(*options.KillAfter);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildOutcome outcome;
    outcome.Pid = pid;
    outcome.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outName, std::ios::binary);
    outcome.Out.assign(std::istreambuf_iterator<char>(in), {});
    ::close(outFd);
    ::unlink(outName);
    return outcome;
}

} // namespace pellisca::test
