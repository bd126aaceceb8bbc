#pragma once

// The one-step set-up of every player model: every .int file of a folder
// (normally the game's System folder) is scanned, and a model is compiled
// for every player class whose mesh reads and whose model file does not
// exist yet.

#include "platform/Prompt.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pellisca {

struct MakeAllModelsOptions {
    std::filesystem::path Folder; // the .int files' folder
    std::filesystem::path Home;   // holds CustomModels; empty: HomeFolder::Get()
    bool UseCompression = true;
};

struct MadeModel {
    std::string Definition; // the .int file's name
    std::string ClassName;
    std::string Caption;
    std::filesystem::path ModelFile;
};

struct SkippedModel {
    std::string Definition;
    std::string ClassName; // empty when the whole file was skipped
    std::string Reason;
};

struct MakeAllModelsReport {
    std::vector<std::string> Definitions; // every .int file scanned, in order
    std::vector<MadeModel> Made;
    std::vector<SkippedModel> Skipped;
};

// Runs the set-up. The .int files are taken in name order (any case).
// Progress goes through prompt: a wait window with a bar, its text naming
// the package being read. Classes whose mesh's model file already exists
// are skipped; a class, package or mesh that cannot be read is skipped with
// the reason and the run goes on. Throws PelliscaError only when the folder
// does not exist.
MakeAllModelsReport MakeAllModels(const MakeAllModelsOptions& options, Prompt& prompt);

// The report as lines: "Made <file> (<caption>, <definition>)" for every
// model made, "Skipped <class> (<definition>): <reason>" for every skip, then
// a count line.
std::vector<std::string> MakeAllModelsReportLines(const MakeAllModelsReport& report);

} // namespace pellisca
