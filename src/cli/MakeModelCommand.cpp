/*
 * Reads the arguments of make-model, checks that they fit together and hands over to one of three
 * forms: all packages, an external model file or a game package. Parsing only collects values;
 * which combinations are allowed depends on the form, so that is checked in a second pass. Both
 * passes return the problem as text, empty meaning none, and the command turns it into a usage
 * error before any work starts. The report on a compiled model also lives here.
 */
#include "cli/MakeModelCommand.h"

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/ProjectArgument.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <charconv>
#include <ostream>

namespace pellisca::cli {

namespace {

// Fills parsed from the arguments; an empty text, or the usage problem.
std::string ParseArgs(std::vector<std::string> args, MakeModelArgs& parsed) {
    parsed.All = TakeFlag(args, "--all");
    parsed.List = TakeFlag(args, "--list");
    parsed.Json = TakeFlag(args, "--json");
    parsed.MirrorX = TakeFlag(args, "--mirror-x");
    parsed.NoCompression = TakeFlag(args, "--no-compression");
    parsed.Yes = TakeFlag(args, "--yes");
    // The table is const but its pointers lead to the members of parsed, so the loop can fill
    // them. A new text option needs only a row here and its rules in CheckForm.
    const struct {
        const char* Option;
        std::optional<std::string>* Value;
        const char* What;
    } values[] = {
        {"--class", &parsed.ClassName, "a class name"},
        {"--class-package", &parsed.ClassPackage, "a package definition file (.int)"},
        {"--mesh", &parsed.MeshName, "a mesh name"},
        {"--name", &parsed.Name, "the model's name"},
        {"--order", &parsed.Order, "material names separated by commas"},
    };
    for (const auto& value : values) {
        bool missing = false;
        *value.Value = TakeValueOption(args, value.Option, missing);
        if (missing) {
            return std::string("option ") + value.Option + " needs " + value.What;
        }
    }
    bool missing = false;
    if (const auto frame = TakeValueOption(args, "--frame", missing)) {
        int n = -1;
        const auto [end, ec] = std::from_chars(frame->data(), frame->data() + frame->size(), n);
        // The whole text must be a number: "12x" stops at the x and is refused, as are "-1", "+3",
        // an empty text and a value too large for int. The upper limit depends on the model and is
        // checked once its information has been read.
        if (ec != std::errc() || end != frame->data() + frame->size() || n < 0) {
            return "--frame needs a frame number of 0 or more, not " + *frame;
        }
        parsed.Frame = n;
    } else if (missing) {
        return "option --frame needs a frame number";
    }
    // Files are taken after the options, so that the value of an option is not mistaken for a
    // file. What is left after that is reported as unknown.
    parsed.Files = TakePositionals(args);
    if (!args.empty()) {
        return "unknown option " + args.front();
    }
    return {};
}

// What each form does not take; an empty text when the options fit.
std::string CheckForm(const MakeModelArgs& a, bool external) {
    const auto given = [](const std::optional<std::string>& v) { return v.has_value(); };
    // Comes first because this form alone may go without a file; below this block exactly one is
    // required.
    if (a.All) {
        if (a.List || a.Json || a.MirrorX || a.NoCompression || a.Yes || given(a.ClassName) ||
            given(a.ClassPackage) || given(a.MeshName) || given(a.Name) || given(a.Order) ||
            a.Frame) {
            return "--all takes no other option";
        }
        return a.Files.size() > 1 ? "--all takes one FOLDER at most" : "";
    }
    if (a.Files.size() != 1) {
        return a.Files.empty() ? "no package or model file given"
                               : "unexpected argument: " + a.Files[1];
    }
    if (external) {
        if (a.Json || a.MirrorX || given(a.MeshName)) {
            return "--json, --mirror-x and --mesh are for packages";
        }
        // The reverse is allowed: a class may be named without its package file.
        if (given(a.ClassPackage) && !given(a.ClassName)) {
            return "--class-package goes with --class NAME";
        }
        return {};
    }
    if (given(a.Order) || a.Frame || given(a.ClassPackage)) {
        return "--order, --frame and --class-package are for model files";
    }
    if (given(a.ClassName) && given(a.MeshName)) {
        return "--class and --mesh exclude each other";
    }
    if (a.List) {
        if (given(a.ClassName) || given(a.MeshName) || given(a.Name) || a.MirrorX ||
            a.NoCompression || a.Yes) {
            return "--list takes only --json";
        }
        return {};
    }
    // Reached only without --list, so --json has no listing to shape.
    if (a.Json) {
        return "--json goes with --list";
    }
    // Both together were refused above, so past this point exactly one of the two is given.
    if (!given(a.ClassName) && !given(a.MeshName)) {
        return "give --list, --class NAME or --mesh NAME";
    }
    return {};
}

} // namespace

bool IsExternalModelFile(const std::string& file) {
    // Each ending starts with its dot, so ".3d" matches neither "x.ms3d" nor "x.p3d", and every
    // format needs its own entry. Only the name is looked at, not the content.
    return EndsWithText(file, ".3d") || EndsWithText(file, ".3ds") || EndsWithText(file, ".ms3d") ||
           EndsWithText(file, ".p3d");
}

int ReportCompiledModel(CommandContext& context, const ModelExtensionResult& result) {
    for (const auto& note : result.Notes) {
        context.Out << "Note: " << note << "\n";
    }
    for (const auto& file : result.FilesWritten) {
        context.Out << "Wrote " << file.string() << "\n";
    }
    if (!result.ModelFileWritten) {
        context.Err << "pellisca-cli: the model file " << result.ModelFile.string()
                    << " already exists and was kept; nothing was written (--yes replaces it)\n";
        return ExitFailed;
    }
    // Loaded after the compile, so that the catalog can show the model just written.
    const ModelCatalog catalog = LoadCatalogForProjects(context.Err);
    const std::string written = ToStoredPath(result.ModelFile);
    for (const auto& model : catalog) {
        // Only the part of Location before '|' is compared; without a '|', find returns npos and
        // substr keeps the whole text. Every model stored in that file gets a line, and no match
        // prints nothing but is still a success.
        if (SameText(model->Location.substr(0, model->Location.find('|')), written)) {
            context.Out << "Model: " << model->Name << " (prefix " << model->Prefix << ")\n";
        }
    }
    return ExitSuccess;
}

// make-model: model definitions from a game package's player models or
// from a model file, into the home folder's CustomModels.
int RunMakeModelCommand(CommandContext& context) {
    MakeModelArgs args;
    if (const std::string problem = ParseArgs(context.Args, args); !problem.empty()) {
        return UsageError(context, problem);
    }
    // Settled before CheckForm, which picks its rules by it. The size test guards Files[0]; with
    // no file or several the result is false and CheckForm refuses the call, unless --all is
    // given.
    const bool external = !args.All && args.Files.size() == 1 && IsExternalModelFile(args.Files[0]);
    if (const std::string problem = CheckForm(args, external); !problem.empty()) {
        return UsageError(context, problem);
    }
    if (args.All) {
        return RunMakeModelAll(context, args);
    }
    return external ? RunMakeModelExternal(context, args) : RunMakeModelPackage(context, args);
}

} // namespace pellisca::cli
