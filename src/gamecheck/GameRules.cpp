/*
 * Runs the checks that rest on names alone: how the package and its entries are named, set against
 * the rules' mesh, the stock classes and the game folder's entries. Each check reads the shared
 * state and only appends messages to it, leaving lists and entries as they are. CheckServer looks
 * at state.Result.Skins, so the skin lists must be built before CheckGameRules runs. The order of
 * the calls in CheckGameRules decides only the order of the messages.
 */
#include "gamecheck/GameCheckState.h"
#include "gamecheck/StockClasses.h"

#include <array>
#include <map>

namespace pellisca {

namespace {

// What a server refuses: the game's packages, and a package naming another
// stock model's skins without naming its own mesh's.
void CheckServer(GameCheckState& state) {
    const std::string& package = state.Package.PackageName;
    const std::string upper = Upper(package);
    // For the mesh "Commando" this is "COMMANDOSKINS". Both sides are in upper case, so the
    // searches below ignore letter case.
    const std::string own = Upper(state.Rules.MeshName) + "SKINS";
    static const std::array<const char*, 7> stockSkins{
        "BOSSSKINS",      "SOLDIERSKINS", "SGIRLSKINS",   "COMMANDOSKINS",
        "TNALIMESHSKINS", "TSKMSKINS",    "TCOWMESHSKINS"};
    // Stays empty when no reason to refuse is found. The mesh's own name is searched before the
    // others and settles the matter: for "Commando", "MyBossSkins" is refused, while
    // "CommandoSkinsBossSkins" passes because it contains "COMMANDOSKINS".
    std::string why;
    if (upper == "UNREALSHARE" || upper == "UNREALI" || upper == "BOTPACK") {
        why = "it is one of the game's own packages";
    } else if (upper.find(own) == std::string::npos) {
        for (const char* other : stockSkins) {
            if (upper.find(other) != std::string::npos) {
                why = "its name contains " + Quoted(other) + " but not " + Quoted(own);
                break;
            }
        }
    }
    if (!why.empty()) {
        state.Add(GameCheckLevel::Error, package,
                  "A server refuses the skins of " + Quoted(package) + " for the mesh " +
                      Quoted(state.Rules.MeshName) +
                      " (it logs \"Attempted to use illegal skin from package\") and shows the "
                      "default skin, because " +
                      why + ". Rename the package to begin with " +
                      Quoted(state.Rules.MeshName + "Skins") + ".");
    }
    if (!state.Result.Skins.empty()) {
        state.Add(GameCheckLevel::Note, package,
                  "On a server, other players see these skins only when they have the same " +
                      Quoted(package) + " installed; without it they see the default skin.");
    }
}

// A package whose name begins with another stock mesh name is offered to
// that model as well.
void CheckOtherModels(GameCheckState& state) {
    const std::string& package = state.Package.PackageName;
    // Compares meshes rather than class names, so a stock class that shares the checked mesh gives
    // no warning.
    for (const TPlayerClassRules& other : StockClassTable()) {
        if (SameNoCase(other.MeshName, state.Rules.MeshName) ||
            !StartsWithNoCase(package, other.MeshName)) {
            continue;
        }
        state.Add(GameCheckLevel::Warning, package,
                  "The package name " + Quoted(package) + " begins with " + Quoted(other.MeshName) +
                      ", the mesh of " + other.ClassName +
                      ": the Player Setup menu offers its skins to " + other.ClassName +
                      " as well, where they are drawn on the wrong model. Choose a package name "
                      "that does not begin with another model's mesh name.");
    }
}

// The same name twice breaks the menu's walk through the entries.
void CheckDuplicates(GameCheckState& state) {
    struct Seen {
        // Points into state.Entries or state.GameEntries, so neither vector may change during the
        // walk.
        const IntTextureEntry* Entry;
        bool Own;
    };
    std::map<std::string, Seen> seen;
    auto visit = [&](const IntTextureEntry& entry, bool own) {
        // emplace keeps the first entry of a name and later ones are compared with it: a name
        // registered three times in the checked file gives two errors, both citing the first line.
        const auto [at, added] = seen.emplace(Upper(entry.Name), Seen{&entry, own});
        // Only names of the checked file: the game folder's own pairs are not its concern.
        if (added || !at->second.Own) {
            return;
        }
        const IntTextureEntry& first = *at->second.Entry;
        state.Add(GameCheckLevel::Error, entry.Name,
                  "The name " + Quoted(entry.Name) + " is registered twice (" + first.File +
                      " line " + std::to_string(first.Line) + ", " + entry.File + " line " +
                      std::to_string(entry.Line) +
                      "): the Player Setup menu then loops without end or lists a single "
                      "entry. Remove one of the entries.");
    };
    // The checked file goes first, so a name it shares with the game folder is stored as its own
    // and gets reported. In the other order the pair would count as the game folder's and be
    // skipped.
    for (const IntTextureEntry& entry : state.Entries) {
        visit(entry, true);
    }
    for (const IntTextureEntry& entry : state.GameEntries) {
        visit(entry, false);
    }
}

// Entries of other packages are not in this file.
void CheckPackageNames(GameCheckState& state) {
    if (!state.Package.Read) {
        return;
    }
    std::map<std::string, bool> reported;
    for (const IntTextureEntry& entry : state.Entries) {
        // Looking up reported[] inserts false for a new name; the flag set below then limits the
        // warning to one per foreign package, whatever the letter case.
        if (SameNoCase(entry.Package, state.Package.PackageName) ||
            IsStockSkinPackage(entry.Package) || reported[Upper(entry.Package)]) {
            continue;
        }
        reported[Upper(entry.Package)] = true;
        state.Add(GameCheckLevel::Warning, entry.Name,
                  "The entry " + Quoted(entry.Name) + " names the package " +
                      Quoted(entry.Package) + ", not " + Quoted(state.Package.PackageName) +
                      " of this file: the game looks for its textures in " +
                      Quoted(entry.Package + ".utx") +
                      ". Name the entries after the package file.");
    }
}

} // namespace

void CheckGameRules(GameCheckState& state) {
    CheckPackageNames(state);
    CheckServer(state);
    CheckOtherModels(state);
    CheckDuplicates(state);
}

} // namespace pellisca
