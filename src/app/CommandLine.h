#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pellisca::app {

// What the desktop program was started with.
struct StartOptions {
    // "/updateplke" (any letter case) as the first argument that is not one
    // of the options below.
    bool UpdateModelFiles = false;
    std::optional<std::filesystem::path> Home; // --home DIR
    // --screenshot FILE: save a picture of the main window after start and
    // quit; a project given is shown with its first texture in the editor.
    std::optional<std::filesystem::path> Screenshot;
    // The first other plain argument: a project file to open after start.
    std::optional<std::filesystem::path> ProjectFile;
};

// What --help prints.
extern const char* const CommandLineHelp;

// args are the arguments after the program name, Qt's own already removed.
// Throws PelliscaError for an option without its value.
StartOptions ParseCommandLine(const std::vector<std::string>& args);

} // namespace pellisca::app
