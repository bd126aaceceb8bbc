/*
 * Runs the whole batch: lists the definition files of a folder, scans each one, opens its package
 * and compiles a model for each scanned class that has no model file yet. MakeAllModels owns the
 * report and the wait window, and MakePackage adds to that report. Failures are caught inside
 * MakePackage at the level where they occur, so a bad class costs one class and a bad package
 * costs one package. The report is turned into text afterwards, by a separate function that only
 * reads it.
 */
#include "modelcompiler/MakeAllModels.h"

#include "modelcompiler/ModelPackageOpen.h"
#include "modelcompiler/PackageModelCompile.h"
#include "modelcompiler/PackageScan.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <algorithm>
#include <exception>

namespace pellisca {

namespace {

constexpr const char* kWaitText = "Making models for the game's player classes";

// Ties the busy state and the wait window to a scope, closing them in reverse order of opening, so
// an exception during the run cannot leave the window up. Copying is barred because a second
// object would close them twice.
class WaitWindow {
public:
    explicit WaitWindow(Prompt& prompt) : prompt_(prompt) {
        prompt_.BeginBusy();
        prompt_.BeginWait(kWaitText, true);
    }
    ~WaitWindow() {
        prompt_.EndWait();
        prompt_.EndBusy();
    }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    Prompt& prompt_;
};

std::vector<std::filesystem::path> DefinitionFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code form, a folder that cannot be opened yields an empty range, and the
    // result is then an empty list.
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code fileEc;
        if (item.is_regular_file(fileEc) && LowerExtension(item.path().string()) == ".int") {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        const std::string la = ToLower(a.filename().string());
        const std::string lb = ToLower(b.filename().string());
        // Names that differ only in case compare equal in lower case; the exact name then decides,
        // so the order does not depend on how the folder is listed.
        return la != lb ? la < lb : a.filename() < b.filename();
    });
    return files;
}

void MakePackage(const std::filesystem::path& definition, const MakeAllModelsOptions& options,
                 MakeAllModelsReport& report) {
    const std::string name = definition.filename().string();
    TPackageScan scan;
    try {
        // A scan that throws gives a skip with an empty class name, which the report lines show as
        // "package".
        scan = ScanPackage(definition, true);
    } catch (const std::exception& e) {
        report.Skipped.push_back({name, "", e.what()});
        return;
    }
    for (const TSkippedClass& skipped : scan.Skipped) {
        report.Skipped.push_back({name, skipped.ClassPath, skipped.Reason});
    }
    // Classes the scan turned down are already reported, so without entries there is no need to
    // open the package.
    if (scan.Entries.empty()) {
        return;
    }
    // Opened once and shared by all entries of this definition.
    std::unique_ptr<TUTPackage> package;
    try {
        package = OpenModelPackage(scan.PackageFile, definition);
    } catch (const std::exception& e) {
        report.Skipped.push_back({name, "", e.what()});
        return;
    }
    // Nothing is asked or shown per model: existing files are skipped
    // before, and the sequence warnings of a mesh are no reason to stop.
    SilentPrompt quiet(false);
    for (const TMeshItem& entry : scan.Entries) {
        // Checked for each entry just before its compile and not once at the start, so a model
        // file written earlier in the run counts as existing too.
        if (const auto existing = ExistingModelFile(options.Home, entry.MeshName)) {
            report.Skipped.push_back(
                {name, entry.ClassName,
                 "the model file " + existing->filename().string() + " already exists"});
            continue;
        }
        // The try block sits inside the loop so that one class's failure is recorded and the next
        // entry still gets its turn.
        try {
            const TPackageModel model = LoadPackageModel(*package, entry, quiet);
            PackageCompileOptions compile;
            compile.UseCompression = options.UseCompression;
            compile.Home = options.Home;
            const ModelExtensionResult result = CompilePackageModel(model, compile, quiet);
            // A compile can end normally without writing the model file; that counts as a skip, so
            // Made lists written files only.
            if (result.ModelFileWritten) {
                report.Made.push_back({name, entry.ClassName, entry.Caption, result.ModelFile});
            } else {
                report.Skipped.push_back({name, entry.ClassName, "the model file was kept"});
            }
        } catch (const std::exception& e) {
            report.Skipped.push_back({name, entry.ClassName, e.what()});
        }
    }
}

} // namespace

MakeAllModelsReport MakeAllModels(const MakeAllModelsOptions& options, Prompt& prompt) {
    std::error_code ec;
    // A path that cannot be examined also gives false here, so it ends in the same error. The test
    // comes before the wait window opens.
    if (!std::filesystem::is_directory(options.Folder, ec)) {
        throw PelliscaError("Folder not found: " + options.Folder.string());
    }
    MakeAllModelsReport report;
    const std::vector<std::filesystem::path> files = DefinitionFiles(options.Folder);
    WaitWindow wait(prompt);
    for (std::size_t i = 0; i < files.size(); ++i) {
        prompt.SetWaitText("Reading " + files[i].filename().string());
        // Share of files finished before this one: with 8 files the third (i = 2) shows 25. The
        // division is never reached with an empty list, and 100 is set only after the loop.
        prompt.SetProgress(static_cast<int>(i * 100 / files.size()));
        prompt.ProcessEvents();
        report.Definitions.push_back(files[i].filename().string());
        MakePackage(files[i], options, report);
    }
    prompt.SetProgress(100);
    return report;
}

std::vector<std::string> MakeAllModelsReportLines(const MakeAllModelsReport& report) {
    std::vector<std::string> lines;
    for (const MadeModel& made : report.Made) {
        lines.push_back("Made " + made.ModelFile.filename().string() + " (" + made.Caption + ", " +
                        made.Definition + ")");
    }
    for (const SkippedModel& skipped : report.Skipped) {
        lines.push_back("Skipped " +
                        (skipped.ClassName.empty() ? std::string("package") : skipped.ClassName) +
                        " (" + skipped.Definition + "): " + skipped.Reason);
    }
    lines.push_back(std::to_string(report.Made.size()) + " made, " +
                    std::to_string(report.Skipped.size()) + " skipped, " +
                    std::to_string(report.Definitions.size()) + " definition files read");
    return lines;
}

} // namespace pellisca
