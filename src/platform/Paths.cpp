/*
 * Keeps the home folder and converts between real paths and the text stored for them.
 * ResolveStoredPath joins relative text to the home folder, and ToStoredPath takes that folder off
 * again, so stored paths still work when the home folder moves. The folder is one static value
 * shared by both directions; changing it changes what relative stored paths mean.
 */
#include "platform/Paths.h"

#include "platform/ProgramFolder.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace pellisca {

namespace fs = std::filesystem;

// Empty until Initialise or Set has run, which is how Get knows that it must work the folder out.
fs::path HomeFolder::folder_;

namespace {

fs::path MakeAbsolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // If the system cannot make the path absolute, the given path is used, normalised only as
    // text.
    return (ec ? path : absolute).lexically_normal();
}

bool HasDriveLetter(std::string_view s) {
    return s.size() >= 2 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')) &&
           s[1] == ':';
}

// The path's names without empty pieces (a trailing separator gives one).
std::vector<fs::path> Components(const fs::path& path) {
    std::vector<fs::path> parts;
    for (const fs::path& part : path) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

} // namespace

void HomeFolder::Initialise(const char* argv0, std::optional<fs::path> homeOption) {
    // An empty option, like an empty variable below, counts as not given.
    if (homeOption && !homeOption->empty()) {
        folder_ = MakeAbsolute(*homeOption);
        return;
    }
    const char* env = std::getenv("PELLISCA_HOME");
    if (env && *env) {
        folder_ = MakeAbsolute(env);
        return;
    }
    folder_ = DefaultHomeFolder(ProgramFolder(argv0));
}

void HomeFolder::Set(const fs::path& folder) {
    folder_ = MakeAbsolute(folder);
}

const fs::path& HomeFolder::Get() {
    if (folder_.empty()) {
        // Without argv0 the executable's folder comes from what the system alone can tell.
        Initialise(nullptr, std::nullopt);
    }
    return folder_;
}

bool IsAbsoluteStoredPath(std::string_view stored) {
    return (!stored.empty() && (stored[0] == '/' || stored[0] == '\\')) || HasDriveLetter(stored);
}

std::string NormaliseSeparators(std::string_view stored) {
    std::string out(stored);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

fs::path ResolveStoredPath(std::string_view stored) {
    if (stored.empty()) {
        return {};
    }
    std::string text = NormaliseSeparators(stored);
#ifndef _WIN32
    // A Windows drive path names nothing on this system; searching for it
    // relative to the working folder would be wrong.
    if (HasDriveLetter(text)) {
        return fs::path(text).make_preferred();
    }
#endif
    fs::path joined = IsAbsoluteStoredPath(text) ? fs::path(text) : HomeFolder::Get() / text;
    // Windows shows its own separators, also in the name of a missing file.
    joined.make_preferred();
    // The joined path is returned even when nothing is there, so a caller can name the missing
    // file.
    return FindExistingPath(joined).value_or(joined);
}

std::string ToStoredPath(const fs::path& path) {
    std::vector<fs::path> parts = Components(MakeAbsolute(path));
    std::vector<fs::path> home = Components(MakeAbsolute(HomeFolder::Get()));
    // The path must have more names than the home folder; the home folder itself is therefore
    // stored as an absolute path.
    bool under = parts.size() > home.size();
    for (std::size_t i = 0; under && i < home.size(); ++i) {
        // Whole names are compared, so "/data/homework" is not under "/data/home", while
        // "/Data/Home/a/b.bmp" is and gives "a/b.bmp".
        under = SameText(parts[i].string(), home[i].string());
    }
    if (!under) {
        return MakeAbsolute(path).generic_string();
    }
    std::string out;
    for (std::size_t i = home.size(); i < parts.size(); ++i) {
        if (!out.empty()) {
            out += '/';
        }
        out += parts[i].string();
    }
    return out;
}

std::string LowerExtension(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last name is searched: "v1.2/model" has no extension, and "a.b.BMP" gives ".bmp".
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    return ToLower(name.substr(dot));
}

} // namespace pellisca
