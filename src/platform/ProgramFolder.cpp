#include "platform/ProgramFolder.h"

#include "platform/UserHome.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace pellisca {

namespace fs = std::filesystem;

namespace {

fs::path MakeAbsolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

} // namespace

fs::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) {
        return exe.parent_path();
    }
    if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos) {
        return MakeAbsolute(argv0).parent_path();
    }
    // Without /proc: a bare name was found on the PATH.
    const char* path = std::getenv("PATH");
    if (argv0 && *argv0 && path) {
        std::string_view rest(path);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const fs::path folder(std::string(rest.substr(0, colon)));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            if (!folder.empty() && ::access((folder / argv0).c_str(), X_OK) == 0) {
                const fs::path found = fs::canonical(folder / argv0, ec);
                return MakeAbsolute(ec ? folder : found.parent_path());
            }
        }
    }
    return MakeAbsolute(fs::current_path(ec));
}

fs::path DefaultHomeFolder(const fs::path& programFolder) {
    // An installed program's folder is not writable: the user's data folder
    // is its home, filled from the installation on the first start.
    if (const auto installed = FindInstalledData(programFolder)) {
        fs::path home = UserHomeFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        FillHomeFolder(home, *installed);
        return home;
    }
    return programFolder;
}

} // namespace pellisca
