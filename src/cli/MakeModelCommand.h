#pragma once

// The parts of make-model: one file per form of the command.

#include "cli/CliPrompt.h"
#include "cli/CommandContext.h"

#include <optional>
#include <string>
#include <vector>

namespace pellisca {
struct ModelExtensionResult;
}

namespace pellisca::cli {

struct MakeModelArgs {
    bool All = false;
    bool List = false;
    bool Json = false;
    bool MirrorX = false;
    bool NoCompression = false;
    bool Yes = false;
    std::optional<std::string> ClassName;    // --class
    std::optional<std::string> ClassPackage; // --class-package FILE.int (model files)
    std::optional<std::string> MeshName;     // --mesh
    std::optional<std::string> Name;         // --name
    std::optional<std::string> Order;        // --order NAME,NAME,...
    std::optional<int> Frame;                // --frame
    std::vector<std::string> Files;
};

// make-model PACKAGE.int|PACKAGE.u --list [--json] | (--class NAME | --mesh NAME) ...
int RunMakeModelPackage(CommandContext& context, const MakeModelArgs& args);
// make-model MODEL_d.3d|MODEL.3ds|MODEL.ms3d|MODEL.p3d [--list] ...
int RunMakeModelExternal(CommandContext& context, const MakeModelArgs& args);
// make-model --all [FOLDER]
int RunMakeModelAll(CommandContext& context, const MakeModelArgs& args);

// Whether the file is one of the external model formats (by its extension,
// any case).
bool IsExternalModelFile(const std::string& file);

// Prints the notes and the files written, then the model as the catalog now
// reads it. ExitFailed when the model file was kept (the overwrite question
// declined), else ExitSuccess.
int ReportCompiledModel(CommandContext& context, const ModelExtensionResult& result);

} // namespace pellisca::cli
