/*
 * Runs the game check from start to finish. One entry point reads a package and its .int from
 * disk, the other takes the same facts from a plan held in memory; both fill a GameCheckState and
 * pass it to RunChecks. The listing step, the load simulation and the rule checks work on that
 * shared state in a fixed order, and its result is moved out at the end. The text helpers that
 * ignore letter case and the state's own methods are defined here too.
 */
#include "gamecheck/GameCheck.h"

#include "gamecheck/GameCheckState.h"
#include "gamecheck/StockClasses.h"
#include "platform/Error.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace pellisca {

namespace {

// The System folder of the game folder, in any letter case.
std::filesystem::path SystemFolder(const std::filesystem::path& gameDir) {
    // A folder that cannot be opened sets ec instead of throwing, and the loop then runs zero
    // times.
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(gameDir, ec)) {
        if (item.is_directory(ec) && SameNoCase(item.path().filename().string(), "System")) {
            return item.path();
        }
    }
    // An empty path tells ReadGameEntries that there is nothing to scan.
    return {};
}

// Every other .int file of the game's System folder.
void ReadGameEntries(GameCheckState& state, const std::filesystem::path& gameDir) {
    const std::filesystem::path system = SystemFolder(gameDir);
    if (system.empty()) {
        // Only a warning: GameEntries stays empty and the rest of the check still runs.
        state.Add(GameCheckLevel::Warning, gameDir.string(),
                  "The game folder has no System folder: names registered twice in the game's "
                  "other .int files are not checked.");
        return;
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(system, ec)) {
        const std::string name = item.path().filename().string();
        // The checked file is skipped by name alone, in any letter case, so a copy already
        // installed in System does not register its own names a second time.
        if (item.is_regular_file(ec) && SameNoCase(item.path().extension().string(), ".int") &&
            !SameNoCase(name, state.IntFileName)) {
            files.push_back(item.path());
        }
    }
    // Directory iteration has no set order; sorting gives the same order of entries and notes on
    // each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // One unreadable file costs a note and the loop goes on with the next. Of a file that can
        // be read only the textures are kept; messages about its text are dropped.
        try {
            IntFileEntries entries = ReadIntFile(file);
            for (auto& entry : entries.Textures) {
                state.GameEntries.push_back(std::move(entry));
            }
        } catch (const std::exception& e) {
            state.Add(GameCheckLevel::Note, file.filename().string(),
                      std::string("This file of the game folder cannot be read: ") + e.what());
        }
    }
}

// Without the package, the textures its .int names stand in for it.
PackageTextures TexturesOfInt(const std::string& packageName,
                              const std::vector<IntTextureEntry>& entries) {
    PackageTextures textures;
    textures.PackageName = packageName;
    textures.Read = false;
    // Entries of other packages are left out: for the package "Foo", "foo.Bar" gives the texture
    // "Bar" and "Other.Bar" gives nothing.
    for (const IntTextureEntry& entry : entries) {
        if (SameNoCase(entry.Package, packageName)) {
            textures.Textures.push_back({entry.Texture, 0, 0, {}});
        }
    }
    return textures;
}

// The lists, the loads and the game's other rules, once the package and the
// .int are in the state.
GameCheckResult RunChecks(GameCheckState& state, const std::filesystem::path& gameDir,
                          std::vector<GameCheckMessage> textureMessages) {
    // GameEntries has to be filled before CheckGameRules, which looks for names registered twice.
    // With an empty gameDir no folder is scanned and no warning is added.
    if (!gameDir.empty()) {
        ReadGameEntries(state, gameDir);
    }
    if (state.Rules.Origin == RulesOrigin::Derived) {
        state.Add(GameCheckLevel::Note, state.Rules.MeshName,
                  "The class's rules were derived from the model's sections (the model file "
                  "records no player class): slot numbers may differ from the game's class.");
    }

    // The lists come first, because the loads are simulated for the listed skins and faces. The
    // rules' Kind then picks one simulation.
    ListSkins(state);
    switch (state.Rules.Kind) {
    case SkinRulesKind::MultiSkinned:
        SimulateLoads(state);
        break;
    case SkinRulesKind::Boss:
        SimulateBossLoads(state);
        break;
    case SkinRulesKind::OneSkin:
        SimulateOneSkinLoads(state);
        break;
    }
    CheckGameRules(state);
    // The texture messages were kept apart until now, so they follow those of the .int file and of
    // the checks.
    for (auto& message : textureMessages) {
        state.Result.Messages.push_back(std::move(message));
    }
    // Result is a member and not a local variable, so without std::move it would be copied. The
    // state is spent afterwards.
    return std::move(state.Result);
}

// Counted(1, "skin", "skins") gives "1 skin"; 0 and 2 take the plural.
std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

// The sizes must be compared first, because std::equal reads as many characters of b as a has. The
// casts are needed because std::tolower is undefined for negative values other than EOF, which a
// plain char above 0x7F can have.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameNoCase(text.substr(0, prefix.size()), prefix);
}

std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

// Takes the part of each stock DefaultSkin before its first dot: "CommandoSkins.cmdo" makes
// CommandoSkins a stock package. Without a dot, find returns npos and substr keeps the whole name.
bool IsStockSkinPackage(std::string_view package) {
    const auto& table = StockClassTable();
    return std::any_of(table.begin(), table.end(), [&](const TPlayerClassRules& rules) {
        const std::string& skin = rules.DefaultSkin;
        return SameNoCase(package, std::string_view(skin).substr(0, skin.find('.')));
    });
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The package ends at the first dot and the texture starts after the last, so "A.Group.B" is
// looked up as B in A. The checked package is tested first and its texture must be there; for a
// stock package the package name alone decides.
bool GameCheckState::Exists(std::string_view fullName) const {
    const std::size_t firstDot = fullName.find('.');
    if (firstDot == std::string_view::npos) {
        return false;
    }
    const std::string_view package = fullName.substr(0, firstDot);
    const std::string_view texture = fullName.substr(fullName.rfind('.') + 1);
    if (SameNoCase(package, Package.PackageName)) {
        return Package.Find(texture) != nullptr;
    }
    return IsStockSkinPackage(package);
}

void GameCheckState::Add(GameCheckLevel level, std::string entry, std::string text) {
    Result.Messages.push_back({level, std::move(entry), std::move(text)});
}

std::string GameCheckState::DefaultSkinText() const {
    return Rules.DefaultSkin.empty() ? "the class's default skin"
                                     : "the default skin " + Quoted(Rules.DefaultSkin);
}

std::string GameCheckState::ClassLabel() const {
    return Rules.ClassName.empty() ? "the model of mesh " + Quoted(Rules.MeshName)
                                   : Rules.ClassName;
}

int GameCheckResult::Count(GameCheckLevel level) const {
    return static_cast<int>(std::count_if(Messages.begin(), Messages.end(),
                                          [&](const auto& m) { return m.Level == level; }));
}

GameCheckResult CheckSkinPackage(const GameCheckInput& input) {
    if (input.Package.empty() && input.IntFile.empty()) {
        throw PelliscaError("The game check needs a skin package or its .int file.");
    }
    GameCheckState state;
    state.Rules = input.Rules;
    std::filesystem::path intFile = input.IntFile;
    if (intFile.empty()) {
        // "Foo.utx" becomes "Foo.int" in the same folder.
        intFile = std::filesystem::path(input.Package).replace_extension(".int");
    }
    state.IntFileName = intFile.filename().string();

    // These cannot go straight into state.Result.Messages: the assignment after ReadIntFile
    // replaces that whole vector.
    std::vector<GameCheckMessage> textureMessages;
    if (!input.Package.empty()) {
        state.Package = ReadPackageTextures(input.Package, textureMessages);
    }
    std::error_code ec;
    // Only a derived path may be missing: that adds an error message and the check goes on without
    // entries. A missing file that the caller named goes to ReadIntFile, which throws.
    if (input.IntFile.empty() && !std::filesystem::exists(intFile, ec)) {
        state.Add(GameCheckLevel::Error, state.IntFileName,
                  "The package has no definition file " + state.IntFileName +
                      " beside it: the game lists skins only from the .int files of its System "
                      "folder. Install the package with its .int.");
    } else {
        IntFileEntries entries = ReadIntFile(intFile);
        state.Entries = std::move(entries.Textures);
        state.Result.Messages = std::move(entries.Messages);
    }
    if (input.Package.empty()) {
        // This has to follow the reading of the .int, since the list is built from state.Entries.
        // The stem names the package: Foo for "Foo.int".
        state.Package = TexturesOfInt(intFile.stem().string(), state.Entries);
        state.Add(GameCheckLevel::Note, state.IntFileName,
                  "No package was read: the textures " + state.IntFileName +
                      " registers stand for the package's textures, and their sizes and formats "
                      "are not checked.");
    }
    return RunChecks(state, input.GameDir, std::move(textureMessages));
}

// Package and .int come from the plan, but a GameDir is still scanned on disk. IntFileName is set
// so that an installed .int of the same package is skipped there.
GameCheckResult CheckPlannedSkinPackage(const GameCheckPlan& plan) {
    GameCheckState state;
    state.Rules = plan.Rules;
    state.IntFileName = plan.PackageName + ".int";
    state.Package.PackageName = plan.PackageName;
    for (const std::string& name : plan.TextureNames) {
        state.Package.Textures.push_back({name, 0, 0, {}});
    }
    IntFileEntries entries = ParseIntText(plan.IntText, state.IntFileName);
    state.Entries = std::move(entries.Textures);
    state.Result.Messages = std::move(entries.Messages);
    return RunChecks(state, plan.GameDir, {});
}

// One skin with 3 faces and one with 2 give "2 skins with 5 faces"; a one-skin class gets no face
// count. Notes are not mentioned, and neither are errors or warnings when there are none.
std::string GameCheckSummary(const GameCheckResult& result, const TPlayerClassRules& rules) {
    int faces = 0;
    for (const GameSkin& skin : result.Skins) {
        faces += static_cast<int>(skin.Faces.size());
    }
    std::string text =
        "The game lists " + Counted(static_cast<int>(result.Skins.size()), "skin", "skins");
    if (rules.Kind != SkinRulesKind::OneSkin) {
        text += " with " + Counted(faces, "face", "faces");
    }
    text += " for " + (rules.MeshName.empty() ? rules.ClassName : rules.MeshName);
    const int errors = result.Count(GameCheckLevel::Error);
    const int warnings = result.Count(GameCheckLevel::Warning);
    if (errors > 0) {
        text += "; " + Counted(errors, "error", "errors");
    }
    if (warnings > 0) {
        text += "; " + Counted(warnings, "warning", "warnings");
    }
    return text;
}

} // namespace pellisca
