#include "cli/MakeModelCommand.h"
#include "modelcompiler/ExternalModel.h"
#include "modelcompiler/ExternalModelCompile.h"
#include "modelcompiler/MaterialsList.h"
#include "platform/Error.h"
#include "platform/Strings.h"

#include <ostream>

namespace pellisca::cli {

namespace {

// --order's names: separated by commas, blanks around them dropped.
std::vector<std::string> OrderNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The <= lets a trailing comma end normally: for "a, b," start goes 0, 2, 5, the last round
    // cuts an empty name that is dropped, and start 6 ends the loop. Clamping the missing comma to
    // the text's size makes the last name run to the end.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (std::string name = Trim(text.substr(start, comma - start)); !name.empty()) {
            names.push_back(std::move(name));
        }
        start = comma + 1;
    }
    return names;
}

void WriteListing(std::ostream& out, const ExternalModelInfo& info, int frame,
                  const TMaterialsList& list) {
    for (const auto& line : info.Information) {
        out << line << "\n";
    }
    out << "Selected: " << frame << " (max. " << info.MaxFrame << ")";
    // The frame limit and the number of names are separate values, so a frame without a name
    // prints just its number.
    if (frame < static_cast<int>(info.Objects.size())) {
        out << " " << info.Objects[static_cast<std::size_t>(frame)];
    }
    out << "\nMaterials list:\n";
    for (int i = 0; i < list.Count(); ++i) {
        out << "  Section " << i + 1 << ": " << list.Entries[static_cast<std::size_t>(i)].Text
            << "\n";
    }
}

} // namespace

// make-model MODEL_d.3d|MODEL.3ds|MODEL.ms3d|MODEL.p3d [--list] [--frame N]
// [--order NAME,...] [--class NAME [--class-package FILE.int]] [--name TEXT]
// [--no-compression] [--yes]: the page's information and mesh steps for
// object or frame N, the materials list in the given order, then (without
// --list) the compile, for the player class when one is named.
int RunMakeModelExternal(CommandContext& context, const MakeModelArgs& args) {
    CliPrompt prompt(context.Err, args.Yes);
    const ExternalModelInfo info = ReadExternalModelInformation(args.Files.front(), prompt);
    const int frame = args.Frame.value_or(0);
    if (frame > info.MaxFrame) {
        throw PelliscaError("No object or frame " + std::to_string(frame) + " in " +
                            info.File.string() + " (max. " + std::to_string(info.MaxFrame) + ")");
    }
    TObjeto3D objeto;
    ReadExternalMesh(info, frame, objeto, prompt);
    TMaterialsList list = BuildMaterialsList(objeto);
    if (args.Order) {
        OrderMaterialsList(list, OrderNames(*args.Order));
    }
    if (args.List) {
        WriteListing(context.Out, info, frame, list);
        return ExitSuccess;
    }
    ModelExtensionInput input;
    input.Source = info.Kind;
    input.BaseName = ExternalModelBaseName(info);
    input.DisplayName = args.Name.value_or(input.BaseName);
    input.UseCompression = !args.NoCompression;
    if (args.ClassName) {
        UseClassForModelFile(
            input, ClassForModelFile(*args.ClassName, args.ClassPackage.value_or(std::string())));
    }
    return ReportCompiledModel(context, CompileExternalModel(objeto, list, input, prompt));
}

} // namespace pellisca::cli
