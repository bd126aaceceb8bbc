#pragma once

// The three compile commands: the project's texture package (.utx) and
// package definition file (.int) beside the project file, then optionally
// installed into the game folder or wrapped into a UMOD installer.

#include "platform/Prompt.h"
#include "project/Project.h"
#include "writers/UtxRandom.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellisca {

enum class CompileTarget {
    ProjectFolder, // "Compile Project to UTX/INT..."
    GameFolder,    // "Compile Project to UTX/INT and Install in UT..."
    Umod,          // "Compile Project and Create UMOD file..."
};

inline constexpr const char* CompileCaption = "Compilation";
inline constexpr const char* CompiledMessage = "Project compiled!";
inline constexpr const char* CompiledAndInstalledMessage = "Project compiled and installed under ";
inline constexpr const char* CompiledWithUmodMessage = "Project compiled and UMOD created!";

struct TCompileRequest {
    CompileTarget Target = CompileTarget::ProjectFolder;
    std::filesystem::path GameDir; // GameFolder only
    // The GUID and InternalTime source; the system's random device when unset.
    std::optional<TUtxRandomSource> Random;
    // Threads for the image work; every core for 0. The bytes do not depend on it.
    int Threads = 0;
};

enum class CompileStatus {
    Declined, // the project is incomplete and the user chose not to go on
    Failed,   // Message holds the error's text
    Compiled, // Message holds the closing message
};

struct TCompileOutcome {
    CompileStatus Status = CompileStatus::Failed;
    std::string Message;
    MessageKind Kind = MessageKind::Error;
    std::filesystem::path PackageFile;    // beside the project
    std::filesystem::path DefinitionFile; // beside the project
    // Every file the compile wrote, in order (the installed copies, the .umod).
    std::vector<std::filesystem::path> FilesWritten;
};

// The closing message with the files written below it:
// "<Message>\n\nFiles written:\n<file>\n<file>...".
std::string ClosingMessage(const TCompileOutcome& outcome);

// The output files beside the project file: its path with ".utx" and ".int".
std::filesystem::path CompiledPackageFile(const std::filesystem::path& projectFile);
std::filesystem::path CompiledDefinitionFile(const std::filesystem::path& projectFile);

// The compile without its closing message: a texture whose image file is
// missing fails it at once (CheckNoMissingTextures), then the completeness
// check (its question through the prompt), the walk (BuildCompiledPackage), the package
// file, then the definition file, each replaced atomically and the second
// only once the first is written, then the install or the UMOD. The window
// is busy throughout. A failure anywhere ends the compile with its text; a
// failure before the package file is written leaves both previous files as
// they were. The wait window's bar moves per texture.
TCompileOutcome RunCompile(const Project& project, Prompt& prompt, const TCompileRequest& request);

// The menu commands: RunCompile, then its ClosingMessage (caption
// "Compilation"), ended after a blank line by closingLine's text when given,
// or its error (caption "ERROR") through the prompt.
TCompileOutcome CompileProject(const Project& project, Prompt& prompt,
                               const TCompileRequest& request,
                               const std::function<std::string()>& closingLine = {});

} // namespace pellisca
