/*
 * Turns a skin package into a saved project with its images beside it. The textures are decoded
 * first, then the .int and the model decide where each one belongs. Textures, placements and image
 * paths are parallel lists joined by index, so their order must not change between the steps.
 * Questions and refusals come before the first image is written. After that the placed textures
 * enter the tree, the project is saved, and the result carries notes and placements from which the
 * summary is built.
 */
#include "project/ProjectFromPackage.h"

#include "gamecheck/IntTextureEntries.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TUTProperty.h"
#include "packagelib/TextureFormats.h"
#include "packagelib/TextureSummary.h"
#include "platform/Error.h"
#include "platform/ExportFileNames.h"
#include "platform/ImageFileWriter.h"
#include "platform/Strings.h"
#include "project/OrderedWork.h"
#include "project/ProjectNew.h"
#include "project/ProjectSave.h"

#include <optional>
#include <system_error>

namespace pellisca {

namespace {

// One texture of the package, decoded.
struct ReadTexture {
    std::string Name;
    // Compared with 1 later, to decide whether the project writes only the first mip.
    int MipCount = 0;
    // Decides the image's file type: .bmp for P8, .png for other formats.
    bool P8 = false;
    bool Masked = false;         // bMasked: palette entry 0 is see-through
    int LodSet = 1;              // LODSet: 1 world (the default), 2 skin
    std::optional<Bitmap> First; // none when its pixels cannot be read
    // The compressed copy the package carries, if it has one. It gets a file of its own and
    // becomes the texture's high resolution source.
    std::optional<Bitmap> Compressed;
    std::string Error; // why First is missing
};

// Reads the textures in export order. A texture that fails to decode stays in the list with its
// error, so one bad object does not stop the rest; a package that cannot be loaded throws.
std::vector<ReadTexture> ReadTextures(const std::filesystem::path& file) {
    TUTPackage package;
    try {
        package.FollowImports = false;
        package.LoadFromFile(file);
    } catch (const std::exception& e) {
        throw PelliscaError("The skin package " + file.string() + " cannot be read: " + e.what());
    }
    std::vector<ReadTexture> textures;
    package.OpenStream();
    // The stream has to be closed on both ways out, so the outer catch closes it and passes the
    // error on.
    try {
        for (int i = 0; i < package.ExportCount(); ++i) {
            TUTExportTableObjectData& row = *package.GetExport(i);
            // Exports of other classes give a null pointer here and are skipped.
            auto* texture = dynamic_cast<TUTObjectClassTexture*>(&row.GetObject());
            if (texture == nullptr) {
                continue;
            }
            ReadTexture read;
            // The name is taken before the inner try, so a texture that fails can still be named
            // in the messages.
            read.Name = row.GetObjectName();
            try {
                ObjectReadGuard guard(*texture);
                read.MipCount = static_cast<int>(texture->GetMips().size());
                read.P8 = texture->GetFormat() == kTextureFormatP8;
                const TUTPropertyList& properties = texture->GetProperties();
                if (const TUTProperty* masked = properties.FindProperty("bMasked")) {
                    read.Masked = !masked->Value.empty() && masked->Value[0] != 0;
                }
                if (const TUTProperty* lod = properties.FindProperty("LODSet")) {
                    // A missing property leaves the default of 1, while a property without any
                    // value bytes counts as 0.
                    read.LodSet = lod->Value.empty() ? 0 : lod->Value[0];
                }
                read.First = DecodeFirstMip(*texture);
                // An empty bitmap is treated like a failed read, so later steps need only ask
                // whether First is set.
                if (read.First->Empty()) {
                    read.First.reset();
                    read.Error = "its first mip holds no pixels";
                }
                read.Compressed = DecodeFirstCompMip(*texture);
            } catch (const std::exception& e) {
                // First may already be decoded when a later step throws. Clearing it makes the
                // texture count as unreadable, with the reason in Error.
                read.First.reset();
                read.Error = e.what();
            }
            textures.push_back(std::move(read));
        }
    } catch (...) {
        package.CloseStream();
        throw;
    }
    package.CloseStream();
    return textures;
}

// The file named name in folder, in any letter case; empty when none.
std::filesystem::path FindNoCase(const std::filesystem::path& folder, const std::string& name) {
    // The exact spelling is tried first, which saves listing the folder and lets it win over a
    // file that differs only in case.
    std::error_code error;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::is_regular_file(exact, error)) {
        return exact;
    }
    // The error code overloads are used so that a folder that is missing or cannot be listed gives
    // no match instead of an exception.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (SameText(it->path().filename().string(), name) && it->is_regular_file(error)) {
            return it->path();
        }
    }
    return {};
}

// Looks for the .int in order of preference: the one named in the request, one beside the package,
// then one under the game folder. An empty result is allowed, since a project can be made without
// it.
std::filesystem::path FindIntFile(const PackageProjectRequest& request) {
    // A file named in the request is taken as it stands, without a look at the disk.
    if (!request.IntFile.empty()) {
        return request.IntFile;
    }
    const std::string name = request.Package.stem().string() + ".int";
    std::filesystem::path found =
        FindNoCase(request.Package.parent_path().empty() ? std::filesystem::path(".")
                                                         : request.Package.parent_path(),
                   name);
    if (found.empty() && !request.GameDir.empty()) {
        const std::filesystem::path system = FindNoCase(request.GameDir, "System");
        found = FindNoCase(system.empty() ? request.GameDir / "System" : system, name);
    }
    return found;
}

// The name a skin package is expected to begin with. A class without a mesh name falls back to the
// model's prefix.
std::string MeshNameOf(const TModelo& model) {
    const TPlayerClassRules rules = ClassRulesOfModel(model);
    return rules.MeshName.empty() ? model.Prefix : rules.MeshName;
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What the model's section does otherwise than the package's texture did.
void NoteSectionDifferences(const ReadTexture& texture, const ProjectNode& section,
                            std::vector<std::string>& notes) {
    const TModeloPart& part = section.Part();
    const std::string where = "section " + std::to_string(section.SectionNumber()) + " (" +
                              section.PartName() + ") of the model";
    if (texture.Masked && !part.Has(SectionFlag::Masked)) {
        notes.push_back("The texture " + texture.Name + " is masked in the package, but " + where +
                        " is not: the compile writes it unmasked.");
    } else if (!texture.Masked && part.Has(SectionFlag::Masked)) {
        notes.push_back("The texture " + texture.Name + " is not masked in the package, but " +
                        where + " is: the compile writes it masked (palette entry 0 see-through).");
    }
    const int lodSet = part.Has(SectionFlag::LODSetWorld) ? 1 : 2;
    // Only the difference between 2 and everything else matters. A texture with 0 in a section
    // that gives 1 therefore brings no note, as both are shown as World.
    if ((texture.LodSet == 2) != (lodSet == 2)) {
        notes.push_back("The texture " + texture.Name + " has the LOD set " +
                        (texture.LodSet == 2 ? "Skin" : "World") + " in the package; " + where +
                        " gives " + (lodSet == 2 ? "Skin" : "World") +
                        " (the game's Skin Detail setting applies only to Skin).");
    }
}

} // namespace

// Picks the model for a package. A given prefix is binding, and an unknown one throws instead of
// falling back to a guess. Without a prefix, the longest mesh name or model prefix that begins the
// package name decides. The returned reference points into the catalog, which must outlive its
// use.
const TModelo& ModelForPackage(const ModelCatalog& catalog, const std::string& packageName,
                               const std::string& prefix) {
    if (!prefix.empty()) {
        if (const TModelo* model = FindModelByPrefix(catalog, prefix)) {
            return *model;
        }
        throw PelliscaError("The model '" + prefix + "' is not installed.");
    }
    const TModelo* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& model : catalog) {
        for (const std::string& name : {MeshNameOf(*model), model->Prefix}) {
            // With models named "Abc" and "AbcX", the package "AbcXSkins" goes to the second,
            // because 4 characters beat 3. The strict comparison lets the first catalog entry win
            // among equal lengths.
            if (!name.empty() && name.size() > bestLength && StartsWithText(packageName, name)) {
                best = model.get();
                bestLength = name.size();
            }
        }
    }
    if (best != nullptr) {
        return *best;
    }
    std::string text = "No installed model's mesh name begins the package name '" + packageName +
                       "', so the game lists its skins for no model here.";
    if (catalog.empty()) {
        text += " No model is installed: make one with the model compiler first.";
    } else {
        text += " Name the model to use (--model PREFIX); these could serve:";
        // Each model is listed with its prefix, as that is what the option named in the message
        // expects.
        for (const auto& model : catalog) {
            text +=
                "\n  " + model->Prefix + " (" + model->Name + ", mesh " + MeshNameOf(*model) + ")";
        }
    }
    throw PelliscaError(text);
}

// Runs the whole conversion. Opened stays null when the user declines to replace images or the new
// project is refused; unreadable packages and unknown models throw.
PackageProjectResult NewProjectFromPackage(const PackageProjectRequest& request,
                                           const ModelCatalog& catalog, Prompt& prompt,
                                           ProjectRefresh* refresh) {
    PackageProjectResult result;
    const std::string packageName = request.Package.stem().string();
    const std::vector<ReadTexture> textures = ReadTextures(request.Package);
    std::size_t withPixels = 0;
    for (const ReadTexture& texture : textures) {
        withPixels += texture.First ? 1 : 0;
    }
    // One texture with pixels is enough to go on. With none there is nothing to build from, and
    // the first texture's error is quoted as the example.
    if (withPixels == 0) {
        std::string text =
            "The package " + request.Package.string() +
            (textures.empty() ? " holds no texture"
                              : " holds no texture with pixels (" + textures.front().Name + ": " +
                                    textures.front().Error + ")");
        throw PelliscaError(text +
                            ": a server's copy keeps only the names, with the mips stripped. "
                            "Open the package the skin was released in.");
    }

    result.IntFile = FindIntFile(request);
    std::vector<IntTextureEntry> entries;
    if (!result.IntFile.empty()) {
        for (IntTextureEntry& entry : ReadIntFile(result.IntFile).Textures) {
            // A .int can list textures of other packages, and those must not influence where this
            // package's textures go.
            if (SameText(entry.Package, packageName)) {
                entries.push_back(std::move(entry));
            }
        }
    }
    const TModelo& model = ModelForPackage(catalog, packageName, request.ModelPrefix);
    const TPlayerClassRules rules = ClassRulesOfModel(model);

    // Textures without pixels are passed along too, so that placement i still belongs to texture
    // i.
    std::vector<std::string> names;
    for (const ReadTexture& texture : textures) {
        names.push_back(texture.Name);
    }
    result.Placements = PlacePackageTextures(model, rules, names, entries);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        // A good name does not help a texture without pixels. Replacing its placement with a
        // reason keeps it out of the tree, and the tree loop below relies on this when it
        // dereferences First for placed textures.
        if (!textures[i].First) {
            result.Placements[i] = {textures[i].Name,
                                    {},
                                    {},
                                    0,
                                    {},
                                    {},
                                    "its pixels cannot be read: " + textures[i].Error};
        }
    }

    // The image files, named before anything is written.
    const std::filesystem::path folder = request.ProjectFile.parent_path().empty()
                                             ? std::filesystem::path(".")
                                             : request.ProjectFile.parent_path();
    ExportFileNames fileNames;
    std::vector<std::filesystem::path> existing;
    // Sized for all textures up front, so an empty path at an index means that no image was chosen
    // for that texture.
    result.Images.resize(textures.size());
    result.CompressedImages.resize(textures.size());
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const ReadTexture& texture = textures[i];
        if (!texture.First) {
            continue;
        }
        // Both endings are handed over in one call, so that the two files of a texture share one
        // stem: a P8 texture "Red1" with a compressed copy gives "Red1.bmp" and "Red1_dxt1.png"
        // when the name can be used as it is.
        std::vector<std::string> endings{texture.P8 ? ".bmp" : ".png"};
        if (texture.Compressed) {
            endings.emplace_back("_dxt1.png");
        }
        const ExportFileNames::Choice choice = fileNames.Take({}, texture.Name, endings);
        result.Images[i] = folder / (choice.Stem + endings[0]);
        if (texture.Compressed) {
            result.CompressedImages[i] = folder / (choice.Stem + endings[1]);
        }
        // A reason comes back when the file could not simply take the texture's name, and the user
        // is told which file holds it.
        if (!choice.Reason.empty()) {
            result.Notes.push_back("The texture " + texture.Name + " is written as " +
                                   result.Images[i].filename().string() + ": " + choice.Reason +
                                   ".");
        }
        std::error_code error;
        // The second path is empty for a texture without a compressed copy, hence the test before
        // the disk is asked.
        for (const auto& file : {result.Images[i], result.CompressedImages[i]}) {
            if (!file.empty() && std::filesystem::exists(file, error)) {
                existing.push_back(file);
            }
        }
    }
    // One question covers all the files. On No, nothing has been written yet, and the caller gets
    // a result without a project.
    if (!existing.empty() &&
        !prompt.Ask("Creating", Count(existing.size(), "image file", "image files") + " of " +
                                    packageName + " already exist in " + folder.string() + " (" +
                                    existing.front().filename().string() +
                                    (existing.size() > 1 ? "..." : "") + "). Replace them?")) {
        return result;
    }
    // Created before the images are written, so a refused project name leaves no image files
    // behind.
    std::unique_ptr<Project> project = NewProject(request.ProjectFile, model, prompt, refresh);
    if (!project) {
        return result;
    }

    // Written on every core; the first failure in package order is thrown.
    OrderedWork<int> work(textures.size(), ThreadCountFor(0), [&](std::size_t i) {
        if (textures[i].First) {
            WriteImageFile(*textures[i].First, result.Images[i]);
        }
        if (textures[i].Compressed) {
            WriteImageFile(*textures[i].Compressed, result.CompressedImages[i]);
        }
        return 0;
    });
    for (std::size_t i = 0; i < textures.size(); ++i) {
        // Waits for the images in package order and lets the prompt process events meanwhile. All
        // files must be finished here, because their times are read below.
        work.Take(i, [&prompt] { prompt.ProcessEvents(); });
    }

    bool oneMip = true;
    bool copies = false;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const PackagePlacement& placement = result.Placements[i];
        if (!placement.Placed()) {
            continue;
        }
        // Only placed textures count. A single one with more or fewer mips than 1 turns the option
        // off for the whole project.
        oneMip = oneMip && textures[i].MipCount == 1;
        ProjectNode* skin = nullptr;
        for (ProjectNode* node : Skins(*project)) {
            // An exact comparison is enough, because placements carry the skin code in lower case
            // and the nodes are made from those same codes.
            if (node->SkinCode() == placement.SkinCode) {
                skin = node;
            }
        }
        if (skin == nullptr) {
            // The first texture of a skin creates its node, together with a section node for each
            // part of the model. The lookup below depends on those nodes and on the placement
            // naming a section of this same model.
            skin = &project->AddSkin(placement.SkinCode, placement.SkinDescription);
        }
        ProjectNode* section = skin->FindSection(placement.Section);
        const TModeloPart& part = section->Part();
        NoteSectionDifferences(textures[i], *section, result.Notes);
        // The path is made absolute so that it does not depend on the current folder. The file
        // time is taken from the image just written, which is what the later check for changed
        // files compares with.
        std::unique_ptr<TObjetoTextura> texture = CreateTexture(
            placement.Identifier, placement.Description,
            std::filesystem::absolute(result.Images[i]),
            PrepareTextureImage(*textures[i].First, part, ReadFileTime(result.Images[i])), part);
        if (textures[i].Compressed) {
            // The copy the package carried stays the source of the next one.
            texture->HighResolutionFile = std::filesystem::absolute(result.CompressedImages[i]);
            copies = true;
        }
        section->AddTexture(std::move(texture));
    }
    // Carries the package's own form over: if each placed texture had exactly one mip, the next
    // compile is set to write one as well.
    project->Options.OnlyFirstMipMap = oneMip;
    if (copies) {
        project->Options.HighResolution = HighResolutionCopy::Dxt1;
    }
    // Textures arrived in package order, so the tree is sorted once at the end, before it is
    // saved.
    project->Sort();
    // No question is asked, since the user has already agreed to create the project. The project
    // is handed to the result only after the save, so an exception there leaves the caller without
    // one.
    SaveProject(*project, prompt, false);
    result.Opened = std::move(project);
    return result;
}

// Builds the report from the stored result alone, so it can be asked for at any time. It is empty
// when no project was opened.
std::string PackageProjectResult::Summary() const {
    std::string text;
    if (!Opened) {
        return text;
    }
    const TModelo& model = Opened->Model();
    std::size_t placed = 0;
    for (const PackagePlacement& placement : Placements) {
        placed += placement.Placed() ? 1 : 0;
    }
    text += "Opened " + Count(Placements.size(), "texture", "textures") + " as a project of " +
            model.Name + " (" + model.Prefix + "): " + std::to_string(placed) + " placed";
    // Says where the skin names came from, because without a .int the user sees bare codes in the
    // tree.
    text += IntFile.empty() ? ", without a .int (the skins are named by their codes)"
                            : ", names from " + IntFile.string();
    text += "\n";
    for (const ProjectNode* skin : Skins(*Opened)) {
        std::size_t count = 0;
        for (const auto& section : skin->Children()) {
            // A skin's textures hang below its sections, so the section nodes' children are added
            // up. Sections without a texture add nothing.
            count += section->Children().size();
        }
        text += "  skin " + skin->SkinDescription() + " (" + skin->SkinCode() +
                "): " + Count(count, "texture", "textures") + "\n";
    }
    std::size_t images = 0;
    for (std::size_t i = 0; i < Images.size(); ++i) {
        // A texture counts as 0, 1 or 2 images, depending on which of its two paths are set.
        images += (Images[i].empty() ? 0 : 1) + (CompressedImages[i].empty() ? 0 : 1);
    }
    text += "Wrote " + Count(images, "image", "images") + " beside the project\n";
    bool header = false;
    for (std::size_t i = 0; i < Placements.size(); ++i) {
        if (Placements[i].Placed()) {
            continue;
        }
        // The heading is written with the first texture left out, so it does not appear when
        // everything was placed.
        if (!header) {
            text += "Not in the tree (their images are written all the same):\n";
            header = true;
        }
        text += "  " + Placements[i].Texture;
        // A texture whose pixels could not be read has no image, so only its name and the reason
        // are shown.
        if (!Images[i].empty()) {
            text += " (" + Images[i].filename().string() + ")";
        }
        text += ": " + Placements[i].Reason + "\n";
    }
    // Notes come last, in the order they were made: renamed image files first, then differences
    // between the package and the model's sections.
    for (const std::string& note : Notes) {
        text += note + "\n";
    }
    return text;
}

} // namespace pellisca
