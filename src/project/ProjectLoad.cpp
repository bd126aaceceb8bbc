#include "project/ProjectLoad.h"

#include "models/ModelCatalog.h"
#include "platform/Error.h"
#include "platform/ImageLoader.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/WaitScope.h"
#include "project/OrderedWork.h"
#include "project/ProjectFileContents.h"
#include "project/ProjectNew.h"
#include "project/ProjectOptionsFile.h"
#include "project/TextureNaming.h"

#include <system_error>
#include <vector>

namespace pellisca {

namespace {

void AddGroups(Project& project, const IniFile& ini) {
    const IniSection* groups = ini.FindSection("Groups");
    if (!groups) {
        return;
    }
    for (const IniEntry& entry : groups->Entries) {
        if (entry.Raw) {
            continue;
        }
        // The key is the skin code and the value its description. Skins are told apart by the
        // caption made from both, so of two entries with the same caption the first one makes the
        // skin.
        const std::string caption = NodeCaption(entry.Value, entry.Key);
        bool present = false;
        for (const auto& skin : project.Root().Children()) {
            present = present || skin->Caption() == caption;
        }
        if (!present) {
            project.AddSkin(entry.Key, entry.Value);
        }
    }
}

// The section node a texture entry belongs to, or nullptr when the tree has
// no place for it.
ProjectNode* PlaceOf(Project& project, const IniFile& ini, const std::string& sectionName) {
    // "ABC#2#Body" gives code "ABC" and number 2; the caption after the second '#' plays no part
    // in finding the place.
    const std::string code = GetField(sectionName, '#', 0);
    int number = 0;
    if (!TryParseInt(GetField(sectionName, '#', 1), number)) {
        return nullptr;
    }
    const int partIndex = project.Model().IndexOfSection(number);
    if (partIndex < 0) {
        return nullptr;
    }
    const IniSection* groups = ini.FindSection("Groups");
    auto description = groups ? groups->Find(code) : std::nullopt;
    if (!description) {
        return nullptr;
    }
    // Must be built just as in AddGroups, or the skin made there would not be found and its
    // textures would end up in KeptSections.
    const std::string caption = NodeCaption(*description, code);
    for (const auto& skin : project.Root().Children()) {
        if (skin->Caption() == caption) {
            // By number, not by name: part names need not be unique.
            return skin->FindSection(number);
        }
    }
    return nullptr;
}

// What the image work found for one texture entry: its file and image.
struct EntryImage {
    std::filesystem::path File;
    // While this is false, Read holds nothing from a file and AddTexture does not use it.
    bool Exists = false;
    TTextureImage Read;
};

// The texture entries of the file that have a place in the tree, with the
// stored names of the files their images are read from.
struct PlacedEntry {
    const IniSection* Entry;
    ProjectNode* Section;
    std::string Stored;
};

// Looks up and reads the image files of the placed entries on a few threads
// (a look-up may wait for the disk, and under Wine for its server); the
// loading takes them in file order, so the tree and the messages are the
// same whatever the number of threads.
class EntryImages {
public:
    EntryImages(const std::vector<PlacedEntry>& placed, int threads)
        : work_(placed.size(), ThreadCountFor(threads), [&placed](std::size_t i) {
              // The time before the picture: a file changed in between is
              // read again by the watch. One question of the file system less
              // than asking whether it exists apart.
              EntryImage image;
              image.File = ResolveStoredPath(placed[i].Stored);
              const std::int64_t time = ReadFileTime(image.File);
              image.Exists = time != NoFileTime;
              if (image.Exists) {
                  image.Read = PrepareTextureImage(LoadImageFile(image.File),
                                                   placed[i].Section->Part(), time);
              }
              return image;
          }) {}

    EntryImage Take(std::size_t i, Prompt& prompt) {
        return work_.Take(i, [&prompt] { prompt.ProcessEvents(); });
    }

private:
    OrderedWork<EntryImage> work_;
};

void AddTexture(const PlacedEntry& placed, EntryImages& images, std::size_t index, Prompt& prompt) {
    ProjectNode& section = *placed.Section;
    const IniSection& entry = *placed.Entry;
    try {
        EntryImage image = images.Take(index, prompt);
        const std::filesystem::path& file = image.File;
        if (!image.Exists && file.empty()) {
            // No file named (an entry cut short): nothing to locate.
            section.KeptEntries().push_back(entry);
            return;
        }
        const std::string identifier = entry.Value("Identifier");
        std::string description = entry.Value("Description");
        if (description.find('<') == std::string::npos) {
            description = LabelOfIdentifier(identifier) + description;
        }
        std::unique_ptr<TObjetoTextura> texture;
        if (!image.Exists) {
            // Stays in the tree, marked, until it is located again.
            texture = CreateMissingTexture(identifier, description, file, entry.Value("Filename"),
                                           section.Part());
        } else {
            texture =
                CreateTexture(identifier, description, file, std::move(image.Read), section.Part());
        }
        const std::string highResolution = Trim(entry.Value("HighResolution"));
        if (!highResolution.empty()) {
            texture->HighResolutionFile = ResolveStoredPath(highResolution);
        }
        section.AddTexture(std::move(texture));
    } catch (const std::exception& error) {
        section.KeptEntries().push_back(entry);
        prompt.Message("ERROR",
                       "The texture file \"" + ResolveStoredPath(placed.Stored).string() +
                           "\" cannot be read: " + error.what(),
                       MessageKind::Error);
    }
}

} // namespace

std::unique_ptr<Project> LoadProject(const std::filesystem::path& file, const ModelCatalog& catalog,
                                     Prompt& prompt, ProjectRefresh* refresh, int threads) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw PelliscaError("The project file \"" + file.string() + "\" does not exist.");
    }
    const ProjectFileContents contents = ReadProjectFileContents(file);
    const IniFile& ini = contents.Ini;

    std::unique_ptr<Project> project;
    {
        WaitScope wait(prompt, "Loading project " + file.filename().string() + "...", true);
        // ReadProjectFileContents made sure the Model key is there.
        const TModelo* model = FindModelByPrefix(catalog, ini.ReadString("General", "Model", ""));
        if (!model) {
            prompt.Message("ERROR", "The model data of the project is not installed!",
                           MessageKind::Error);
            return nullptr;
        }
        project = std::make_unique<Project>(*model, file);
        project->SetRefresh(refresh);
        project->Options = ReadProjectOptions(ini);
        if (project->Model().HasMasked) {
            project->Options.ReducePalettes = 0;
        }
        AddGroups(*project, ini);
        std::vector<const IniSection*> entries;
        std::vector<PlacedEntry> placed;
        for (const IniSection& section : ini.Sections()) {
            if (section.Name.find('#') == std::string::npos) {
                continue;
            }
            entries.push_back(&section);
            if (ProjectNode* place = PlaceOf(*project, ini, section.Name)) {
                placed.push_back({&section, place, Trim(section.Value("Filename"))});
            }
        }
        EntryImages images(placed, threads);
        std::size_t next = 0; // in placed
        for (std::size_t done = 0; done < entries.size(); ++done) {
            prompt.SetProgress(static_cast<int>(100 * done / entries.size()));
            if (next == placed.size() || placed[next].Entry != entries[done]) {
                project->KeptSections.push_back(*entries[done]);
                continue;
            }
            AddTexture(placed[next], images, next, prompt);
            ++next;
            prompt.ProcessEvents();
        }
        prompt.SetProgress(100);
        project->Sort();
    }
    if (contents.Incomplete) {
        prompt.Message("WARNING",
                       "The project file \"" + file.string() +
                           "\" breaks off in the middle: it is incomplete. What it holds was "
                           "loaded.",
                       MessageKind::Warning);
    }
    project->Refresh().TexturesChanged(*project);
    project->Modified = false;
    project->Refresh().ModelChanged(*project);
    return project;
}

} // namespace pellisca
