/*
 * Runs the render command from its arguments to a written PNG. All arguments are checked first, so
 * a usage error costs no OpenGL context and opens no project. Then the context is made, the
 * project opened, its palettes generated and the preview started, in that order. The preview's
 * scene is drawn once for a single picture, or once for each skin and team for a sheet, and the
 * result is encoded and written in one place. The context is declared before the project, preview
 * and renderer, so it is destroyed after them.
 */
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/PreviewSheet.h"
#include "cli/ProjectArgument.h"
#include "cli/RenderChoice.h"
#include "platform/AtomicFile.h"
#include "platform/GameFolder.h"
#include "platform/PngEncoder.h"
#include "platform/Settings.h"
#include "preview/TPreview.h"
#include "project/GeneratePalettes.h"
#include "project/Project.h"
#include "render/OffscreenContext.h"
#include "render/SceneRenderer.h"

#include <charconv>
#include <ostream>

namespace pellisca::cli {

namespace {

// The size of one tile on a sheet, not of the whole sheet; --size replaces it.
constexpr int SheetTileWidth = 256;
constexpr int SheetTileHeight = 320;

struct RenderSize {
    int Width = 640;
    int Height = 480;
};

// The whole text must be a number: "12a" stops before the end and fails, as do empty text, a
// leading space or plus sign, and a value too large for int. A minus sign is accepted, so callers
// check the range. After a failure `value` may still have changed, as "12a" leaves 12 in it.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

// "WxH", each side 16 to 8192 pixels.
bool ParseSize(const std::string& text, RenderSize& size) {
    // Splits at the first x: "640x480" gives "640" and "480", while "640x480x2" leaves "480x2",
    // which ParseInt refuses.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    int width = 0;
    int height = 0;
    if (!ParseInt(text.substr(0, x), width) || !ParseInt(text.substr(x + 1), height) ||
        width < 16 || height < 16 || width > 8192 || height > 8192) {
        return false;
    }
    // Written only once both sides pass, so a refused text leaves the caller's default alone.
    size = {width, height};
    return true;
}

// An override wins and the settings are then not read at all.
std::filesystem::path GameDirOf(const CommandContext& context) {
    if (context.GameDirOverride) {
        return *context.GameDirOverride;
    }
    return FindGameFolder(Settings(Settings::DefaultFile()).UnrealTournamentDirectory()).Folder;
}

// Every skin in every team colour it has, one row a skin.
Bitmap RenderSheet(Project& project, TPreview& preview, SceneRenderer& renderer,
                   const RenderSize& size) {
    std::vector<std::vector<SheetTile>> rows;
    const int skins = preview.skin_selection.Count();
    for (int skin = 0; skin < skins; ++skin) {
        // Selects the skin before its teams are counted, so that the count comes from this skin's
        // list and not from the one before.
        ChooseSkinAndTeam(project, preview, skin, 0);
        // A skin with an empty team list still gets one tile.
        const int teams = std::max(preview.team_selection.Count(), 1);
        std::vector<SheetTile> row;
        for (int team = 0; team < teams; ++team) {
            ChooseSkinAndTeam(project, preview, skin, team);
            preview.ShowFrame(0);
            std::string caption = preview.skin_selection.Text();
            // Index 0 is the picture without a chosen team, so its caption is the skin's text
            // alone.
            if (team > 0) {
                caption += "  " + preview.team_selection.Text();
            }
            row.push_back(
                {RenderToBitmap(renderer, preview.Scene, size.Width, size.Height), caption});
        }
        rows.push_back(std::move(row));
    }
    const std::string title = project.File().stem().string() + " - " + project.Model().Name;
    return ComposeSheet(title, rows);
}

} // namespace

// render PROJECT.plk OUT.png [--skin NAME] [--team red|blue|green|gold] [--face NAME]
// [--anim NAME] [--frame N] [--preset NAME] [--size WxH] [--no-masking] [--hires] [--sheet]:
// what the desktop preview shows for that choice, drawn offscreen.
int RunRenderCommand(CommandContext& context) {
    // A copy, so context.Args stays whole while the options are taken out. What is left at the end
    // is how unknown options are found.
    auto args = context.Args;
    RenderChoice choice;
    bool missing = false;
    choice.Skin = TakeValueOption(args, "--skin", missing);
    choice.Team = TakeValueOption(args, "--team", missing);
    choice.Face = TakeValueOption(args, "--face", missing);
    choice.Anim = TakeValueOption(args, "--anim", missing);
    choice.Preset = TakeValueOption(args, "--preset", missing);
    const auto frameText = TakeValueOption(args, "--frame", missing);
    const auto sizeText = TakeValueOption(args, "--size", missing);
    choice.NoMasking = TakeFlag(args, "--no-masking");
    choice.HighResolution = TakeFlag(args, "--hires");
    const bool sheet = TakeFlag(args, "--sheet");
    // One flag serves every value option, so a single test after the last of them is enough.
    if (missing) {
        return UsageError(context, "an option needs a value");
    }
    // ApplyRenderChoice tests the name too, but here a wrong one is reported as a usage error
    // before any project is opened.
    if (choice.Team && !TeamLabel(*choice.Team)) {
        return UsageError(context, "--team takes red, blue, green or gold");
    }
    if (frameText) {
        int frame = 0;
        // ParseInt accepts "-1", hence the separate test for negative numbers.
        if (!ParseInt(*frameText, frame) || frame < 0) {
            return UsageError(context, "--frame takes a frame number from 0");
        }
        choice.Frame = frame;
    }
    RenderSize size = sheet ? RenderSize{SheetTileWidth, SheetTileHeight} : RenderSize{};
    if (sizeText && !ParseSize(*sizeText, size)) {
        return UsageError(context, "--size takes WxH, each 16 to 8192 pixels");
    }
    // Must follow the option calls, so that a value such as the name after --skin is not counted
    // as a positional.
    std::vector<std::string> positionals = TakePositionals(args);
    if (!args.empty()) {
        return UsageError(context, "unknown option: " + args.front());
    }
    if (positionals.size() != 2) {
        return UsageError(context, "render takes a project file and an output file");
    }

    std::string problem;
    std::unique_ptr<OffscreenContext> gl = OffscreenContext::Create(problem);
    if (!gl) {
        context.Err << "pellisca-cli: cannot render: no OpenGL 3.3 context could be made: "
                    << problem << "\n";
        return ExitFailed;
    }

    OpenedProject project(context, false);
    if (int failed = project.Open(positionals[0])) {
        return failed;
    }
    GeneratePalettes(*project, project.Prompt());
    TPreview preview(project.Prompt());
    // Set before Start, which is where the preview begins work on the project.
    preview.GameDir = GameDirOf(context);
    if (!preview.Start(*project)) {
        return ExitFailed;
    }
    SceneRenderer renderer;
    Bitmap picture;
    if (sheet) {
        // Of the choice, a sheet uses only HighResolution: RenderSheet goes through the skins and
        // teams itself and shows frame 0.
        if (choice.HighResolution) {
            UseHighResolution(*project, preview);
        }
        picture = RenderSheet(*project, preview, renderer, size);
    } else {
        ApplyRenderChoice(choice, *project, preview);
        picture = RenderToBitmap(renderer, preview.Scene, size.Width, size.Height);
    }
    // The picture is fully encoded before the write begins, so an encoding error leaves an
    // existing output file alone.
    WriteFileAtomic(std::filesystem::absolute(positionals[1]), EncodePng(picture));
    context.Out << "Wrote " << positionals[1] << " (" << picture.Width() << "x" << picture.Height()
                << ")\n";
    return ExitSuccess;
}

} // namespace pellisca::cli
