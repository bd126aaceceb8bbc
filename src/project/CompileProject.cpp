/*
 * Carries a compile from the first checks to the message the user sees. One TCompileOutcome
 * travels the whole way: RunCompile sets the two output paths and the refusals, Compile adds each
 * file as it lands and sets the closing text, and CompileProject shows the result. Errors inside
 * Compile are thrown and become a Failed outcome in RunCompile. The order matters: questions come
 * before the busy window, and both output files are in place before the UMOD or the install step
 * starts.
 */
#include "project/CompileProject.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/WaitScope.h"
#include "project/CompileInstall.h"
#include "project/CompilePackage.h"
#include "project/Completeness.h"
#include "writers/UmodWriter.h"

#include <exception>
#include <future>

namespace pellisca {

namespace {

// Holds the busy state for a scope, so that every way out, a thrown error included, ends it.
// Copying is deleted because a second object would call EndBusy twice for one BeginBusy.
class BusyWindow {
public:
    explicit BusyWindow(Prompt& prompt) : prompt_(prompt) {
        prompt_.BeginBusy();
        prompt_.ProcessEvents();
    }
    ~BusyWindow() { prompt_.EndBusy(); }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    Prompt& prompt_;
};

TUmodOptions UmodOptionsOf(const ProjectOptions& options) {
    TUmodOptions umod;
    umod.UMODProductName = options.UMODProductName;
    umod.UMODURL = options.UMODURL;
    umod.UMODDeveloper = options.UMODDeveloper;
    umod.UMODVersion = options.UMODVersion;
    umod.UMODBitmap = options.UMODBitmap;
    umod.UMODReadMe = options.UMODReadMe;
    umod.ServerSupport = options.ServerSupport;
    return umod;
}

// Expects PackageFile and DefinitionFile to be set in outcome already. Throws on failure, leaving
// in FilesWritten what had been put in place by then.
void Compile(const Project& project, Prompt& prompt, const TCompileRequest& request,
             TCompileOutcome& outcome) {
    TCompiledObjects objects = BuildCompiledObjects(
        project, prompt, request.Random.value_or(TUtxRandomSource::System()), request.Threads);
    // The .int goes to the disk beside the .utx; both are put in place only
    // when both are complete, the .utx first.
    const THighResolutionSummary highResolution = std::move(objects.HighResolution);
    AtomicFileWriter definitions(outcome.DefinitionFile);
    definitions.Write(objects.DefinitionText);
    // The sync runs beside the writing of the package. The future is declared after definitions,
    // so if the package throws, the future's destructor waits for the thread before the writer it
    // refers to is destroyed.
    auto definitionsSynced = std::async(std::launch::async, [&definitions] { definitions.Sync(); });
    {
        AtomicFileWriter package(outcome.PackageFile);
        objects.Writer->WriteTo(package, objects.Options);
        // Frees the package objects before the sync; nothing below needs them.
        objects.Writer.reset();
        package.Sync();
        // Waits for the .int and rethrows its sync error here, before the package's Commit, so a
        // definition file that failed to sync replaces neither file.
        definitionsSynced.get();
        package.Commit();
    }
    // Listed only after its own Commit: if the next one throws, the list holds the .utx alone.
    outcome.FilesWritten.push_back(outcome.PackageFile);
    definitions.Commit();
    outcome.FilesWritten.push_back(outcome.DefinitionFile);

    switch (request.Target) {
    case CompileTarget::Umod:
        WriteUmod(project.File(), UmodOptionsOf(project.Options));
        outcome.FilesWritten.push_back(
            std::filesystem::path(project.File()).replace_extension(".umod"));
        outcome.Message = CompiledWithUmodMessage;
        outcome.Kind = MessageKind::Information;
        break;
    case CompileTarget::GameFolder: {
        const TInstallTargets installed =
            InstallCompiledFiles(request.GameDir, outcome.PackageFile, outcome.DefinitionFile);
        outcome.FilesWritten.push_back(installed.PackageFile);
        outcome.FilesWritten.push_back(installed.DefinitionFile);
    }
        outcome.Message = CompiledAndInstalledMessage + request.GameDir.string();
        outcome.Kind = MessageKind::Information;
        break;
    case CompileTarget::ProjectFolder:
        outcome.Message = CompiledMessage;
        outcome.Kind = MessageKind::Information;
        break;
    }
    // Added after the switch so that it follows the message of whichever target ran.
    if (const std::string note = HighResolutionNote(highResolution); !note.empty()) {
        outcome.Message += "\n\n" + note;
    }
    // Set last, so an error in the install or UMOD step cannot leave the outcome marked Compiled.
    outcome.Status = CompileStatus::Compiled;
}

} // namespace

std::string ClosingMessage(const TCompileOutcome& outcome) {
    std::string text = outcome.Message;
    if (!outcome.FilesWritten.empty()) {
        text += "\n\nFiles written:";
        for (const std::filesystem::path& file : outcome.FilesWritten) {
            text += "\n" + file.string();
        }
    }
    return text;
}

// Changes only the last extension, on a copy of the path: "Cat.v2.abc" gives "Cat.v2.utx", and a
// name without extension gets ".utx" appended.
std::filesystem::path CompiledPackageFile(const std::filesystem::path& projectFile) {
    return std::filesystem::path(projectFile).replace_extension(".utx");
}

std::filesystem::path CompiledDefinitionFile(const std::filesystem::path& projectFile) {
    return std::filesystem::path(projectFile).replace_extension(".int");
}

TCompileOutcome RunCompile(const Project& project, Prompt& prompt, const TCompileRequest& request) {
    TCompileOutcome outcome;
    outcome.PackageFile = CompiledPackageFile(project.File());
    outcome.DefinitionFile = CompiledDefinitionFile(project.File());
    // Refused before the completeness question: going on could not help.
    try {
        CheckNoMissingTextures(project);
    } catch (const PelliscaError& e) {
        // Status and Kind keep their defaults, Failed and Error, so CompileProject shows this text
        // as an error.
        outcome.Message = e.what();
        return outcome;
    }
    if (!CheckProjectComplete(project, prompt)) {
        outcome.Status = CompileStatus::Declined;
        return outcome;
    }
    // Declared before the wait window and therefore destroyed after it: the window stays busy
    // until the wait scope has ended.
    BusyWindow busy(prompt);
    WaitScope wait(prompt, "Compiling project...", true);
    prompt.SetProgress(0);
    try {
        Compile(project, prompt, request, outcome);
    } catch (const std::exception& e) {
        // FilesWritten is left alone and may already name files that were put in place before the
        // error.
        outcome.Status = CompileStatus::Failed;
        outcome.Message = e.what();
        outcome.Kind = MessageKind::Error;
    }
    return outcome;
}

TCompileOutcome CompileProject(const Project& project, Prompt& prompt,
                               const TCompileRequest& request,
                               const std::function<std::string()>& closingLine) {
    TCompileOutcome outcome = RunCompile(project, prompt, request);
    // A Declined outcome matches neither branch and shows nothing, as the user has just answered
    // the question.
    if (outcome.Status == CompileStatus::Compiled) {
        std::string text = ClosingMessage(outcome);
        if (closingLine) {
            // Called only after a successful compile, so its text can depend on the result. It
            // goes into the shown text, not into the returned outcome's Message.
            text += "\n\n" + closingLine();
        }
        prompt.Message(CompileCaption, text, outcome.Kind);
    } else if (outcome.Status == CompileStatus::Failed) {
        prompt.Message("ERROR", outcome.Message, MessageKind::Error);
    }
    return outcome;
}

} // namespace pellisca
