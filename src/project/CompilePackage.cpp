/*
 * Builds the game package and its definition text from a project. BuildCompiledObjects first
 * rejects missing image files and clashing texture names, then PackageWalk goes through skins,
 * sections and textures in tree order. Pool threads prepare the images, while the walk itself
 * takes each result by its index and is the only one to touch the writer, the definition lines and
 * the prompt. BuildCompiledPackage turns the resulting objects into the package's bytes. The
 * palettes have to exist before the compile, as the walk throws on a texture without one.
 */
#include "project/CompilePackage.h"

#include "platform/Error.h"
#include "platform/Strings.h"
#include "project/CompileIntFile.h"
#include "project/CompileTexture.h"
#include "project/Completeness.h"
#include "project/OrderedWork.h"
#include "project/TextureClash.h"
#include "project/TextureNaming.h"
#include "writers/UtxWriter.h"

#include <exception>
#include <map>
#include <unordered_map>

namespace pellisca {

namespace {

// "<skin caption>.<section caption>.<texture caption>"
std::string TexturePlace(const ProjectNode& texture) {
    // A level that is absent is left out together with its dot, so the text still reads as a path.
    const ProjectNode* section = texture.Section();
    const ProjectNode* skin = texture.Skin();
    return (skin ? skin->Caption() + "." : std::string()) +
           (section ? section->Caption() + "." : std::string()) + texture.Caption();
}

// Mode 0 numbers the palettes, so the third one exported is "Palette3"; mode 1 names them after
// the skin; other modes use one common name.
std::string PaletteName(int mode, int paletteNumber, const ProjectNode& skin,
                        const TObjetoTextura& texture, const std::string& textureName) {
    if (mode == 0) {
        return "Palette" + std::to_string(paletteNumber);
    }
    // A masked paletted texture keeps a palette of its own in every mode.
    if (texture.IsMaskedPaletted()) {
        return "Palette_" + textureName;
    }
    return mode == 1 ? "Palette_" + skin.SkinCode() : "Palette_All";
}

// The image work of one texture: its P8 mips, then its DXT1 copy, if any.
// A texture is one job, its copy encoded on the job's thread: textures side
// by side keep the threads busier than the blocks of one.
struct TTextureWork {
    TPreparedTexture Prepared;
    std::vector<TCompressedMip> Copy;
    std::exception_ptr CopyError; // thrown after the preparation's messages
};

// Serves for a single Run, which moves the writer and the copy summary out into its result.
class PackageWalk {
public:
    PackageWalk(const Project& project, Prompt& prompt, TUtxRandomSource random, int threads)
        : project_(project), prompt_(prompt), packageName_(CompilePackageName(project.File())),
          writer_(std::make_unique<TUtxWriter>(packageName_, std::move(random))),
          intFile_(packageName_, project.Options.ReducedINT, project.Model().AMS),
          threads_(ThreadCountFor(threads)) {}

    TCompiledObjects Run() {
        // This flat list uses the same nesting as Skin, so that position i here is the texture
        // that Skin later counts as index i. Changing the order in one place only would pair
        // textures with another texture's images.
        std::vector<const ProjectNode*> textures;
        for (const auto& skin : project_.Root().Children()) {
            for (const auto& section : skin->Children()) {
                for (const auto& texture : section->Children()) {
                    textures.push_back(texture.get());
                }
            }
        }
        total_ = textures.size();
        // The image work of every texture runs ahead on the pool; the package
        // takes the results here, in tree order, so its bytes do not depend
        // on the number of threads.
        OrderedWork<TTextureWork> prepared(
            textures.size(), threads_, [&](std::size_t i) { return PrepareTexture(*textures[i]); });
        // Points at a local of Run, so Texture may use it only while Run is active.
        prepared_ = &prepared;
        for (const auto& skin : project_.Root().Children()) {
            Skin(*skin);
        }
        // The walk itself stays below 100, as its last index is total_ - 1.
        prompt_.SetProgress(100);
        TCompiledObjects result;
        result.PackageName = packageName_;
        result.Writer = std::move(writer_);
        result.Options = {project_.Options.NotAllowDownload, project_.Options.ClientOptional};
        result.DefinitionText = intFile_.Text();
        result.HighResolution = std::move(highResolution_);
        return result;
    }

private:
    // Runs on the pool's threads, so it only reads the project and reports through its result; the
    // prompt and the writer stay with the walking thread.
    TTextureWork PrepareTexture(const ProjectNode& node) const {
        TTextureWork work;
        work.Prepared = PrepareCompiledTexture(project_, node);
        const std::vector<Bitmap>& mips = work.Prepared.Mips.Mips;
        // The copy's size follows from the first mip, so without mips, or after a failed
        // preparation, there is nothing to start from.
        if (work.Prepared.Error || mips.empty()) {
            return work;
        }
        // The exception is stored rather than thrown, so that Texture can raise it at this
        // texture's turn in tree order.
        try {
            work.Copy = MakeHighResolutionCopy(project_, node, mips.front().Width(),
                                               mips.front().Height(), 1);
        } catch (...) {
            work.CopyError = std::current_exception();
        }
        return work;
    }

    void Skin(const ProjectNode& skin) {
        prompt_.ProcessEvents();
        // The group and the definition file's skin must both be set before the loop, because
        // Texture adds its exports to skinRef_ and its lines to the current skin. A skin without
        // textures still gets its group.
        skinRef_ = writer_->AddGroup(skin.SkinCode());
        intFile_.BeginSkin(skin.SkinDescription());
        for (const auto& section : skin.Children()) {
            for (const auto& texture : section->Children()) {
                const std::size_t index = done_++;
                // The index counts finished textures: with 3 in total, the second one shows 100 *
                // 1 / 3 = 33. total_ cannot be 0 here, since the loop body needs a texture.
                prompt_.SetProgress(static_cast<int>(100 * index / total_));
                prompt_.ProcessEvents();
                Texture(skin, *section, *texture, index);
            }
        }
    }

    // The index-th texture in tree order.
    void Texture(const ProjectNode& skin, const ProjectNode& section, const ProjectNode& node,
                 std::size_t index) {
        const TObjetoTextura& texture = node.Texture();
        if (!texture.Processed || !texture.Palette) {
            throw PelliscaError("The texture " + TexturePlace(node) +
                                " has no palette: the palettes must be generated before the "
                                "compile");
        }
        const TModeloPart& part = section.Part();
        // Waits until this texture's work is done and keeps handling the prompt's events
        // meanwhile.
        TTextureWork work = prepared_->Take(index, [this] { prompt_.ProcessEvents(); });
        TPreparedTexture& prepared = work.Prepared;
        // The preparation's messages come out here, on the walking thread, so their order does not
        // depend on which job finished first.
        ReplayPreparation(prepared, prompt_);
        if (work.CopyError) {
            std::rethrow_exception(work.CopyError);
        }
        const std::vector<TCompressedMip>& copy = work.Copy;

        const std::string name =
            GetTextureName(project_.Model(), skin.SkinCode(),
                           std::to_string(section.SectionNumber()), texture.Identifier);
        // Textures that share a palette object share one export. The map creates a missing entry
        // as 0, which therefore means not exported yet; the first texture to use the palette
        // decides its name, its entries and the group it is placed in.
        std::int32_t& paletteRef = paletteRefs_[texture.Palette.get()];
        if (paletteRef == 0) {
            paletteRef = writer_->AddPalette(
                skinRef_,
                PaletteName(project_.Options.ReducePalettes, ++paletteNumber_, skin, texture, name),
                prepared.Mips.Entries);
        }
        writer_->AddTexture(skinRef_, name,
                            {paletteRef, prepared.Mips.Mips, prepared.MipZero,
                             part.Has(SectionFlag::LODSetWorld), copy},
                            std::move(prepared.Mips.Mips));
        // An empty chain means the texture got no copy, so it must not appear in the summary.
        if (!copy.empty()) {
            NoteCopy(name, copy);
        }
        intFile_.AddTexture(name, texture.Identifier, texture.Description,
                            part.Has(SectionFlag::NoINT));
    }

    // The copy's share of the package: its chain, the bHasComp and CompFormat
    // tags and, the first time, their two name table entries.
    void NoteCopy(const std::string& name, const std::vector<TCompressedMip>& copy) {
        std::size_t bytes = CompressedChainBytes(copy);
        for (const std::string_view property : {"bHasComp", "CompFormat"}) {
            // Only the first copy pays for the name entries: 1 + 8 + 1 + 4 = 14 bytes for
            // "bHasComp" and 16 for "CompFormat", 30 together. Later copies add just their chain
            // and, for each tag, the size of its name index plus 2.
            if (highResolution_.Textures.empty()) {
                bytes += 1 + property.size() + 1 + 4;
            }
            bytes += static_cast<std::size_t>(CompactIndexSize(writer_->AddName(property))) + 2;
        }
        // Must follow the loop, because an empty list is what marks the first copy there.
        highResolution_.Textures.push_back(name);
        highResolution_.Bytes += bytes;
    }

    const Project& project_;
    Prompt& prompt_;
    // Declared before writer_ and intFile_, whose initializers read it; members are initialized in
    // declaration order.
    std::string packageName_;
    std::unique_ptr<TUtxWriter> writer_;
    TIntFileBuilder intFile_;
    std::int32_t skinRef_ = 0;
    // Goes up for each palette exported, whatever the naming mode, so mode 0 counts from 1 without
    // gaps.
    int paletteNumber_ = 0;
    // The palette export made for each palette of the project.
    std::map<const Palette*, std::int32_t> paletteRefs_;
    // Textures in the tree and done, for the wait window's bar.
    std::size_t total_ = 0;
    // Doubles as the index under which the next texture's prepared work is taken.
    std::size_t done_ = 0;
    int threads_ = 1;
    OrderedWork<TTextureWork>* prepared_ = nullptr;
    THighResolutionSummary highResolution_;
};

} // namespace

// Only the last extension is dropped: "MyPack.v2.prj" gives "MyPack.v2".
std::string CompilePackageName(const std::filesystem::path& projectFile) {
    return projectFile.stem().string();
}

// Passes GetTextureName the same arguments as the package walk does, so the names checked
// beforehand are the names written. A texture node must have a skin and a section above it, as
// both are used unchecked.
std::vector<TNamedTexture> NameTextures(const Project& project) {
    std::vector<TNamedTexture> named;
    ForEachNode(project.Root(), [&](const ProjectNode& node) {
        if (node.Level() != NodeLevel::Texture) {
            return;
        }
        const ProjectNode* skin = node.Skin();
        const ProjectNode* section = node.Section();
        named.push_back({&node, GetTextureName(project.Model(), skin->SkinCode(),
                                               std::to_string(section->SectionNumber()),
                                               node.Texture().Identifier)});
    });
    return named;
}

void CheckTextureNames(const Project& project) {
    // Maps the lower-case name to the first texture that has it, so "Face1" and "FACE1" clash. The
    // pointers refer to elements of named, which must not change while the map is in use.
    std::unordered_map<std::string, const TNamedTexture*> seen;
    const std::vector<TNamedTexture> named = NameTextures(project);
    for (const TNamedTexture& texture : named) {
        const auto [it, added] = seen.emplace(ToLower(texture.Name), &texture);
        if (!added) {
            throw PelliscaError(NameClashMessage(TexturePlace(*it->second->Node),
                                                 TexturePlace(*texture.Node), texture.Name));
        }
    }
}

void CheckNoMissingTextures(const Project& project) {
    const std::vector<std::string> missing = MissingTextureLines(project.Root());
    if (missing.empty()) {
        return;
    }
    // Lists all the missing textures in one message, so they can be put right together.
    std::string text = "The project cannot be compiled: the image file of a texture is missing.";
    for (const std::string& line : missing) {
        text += "\n" + line;
    }
    text += "\nPut the file back, locate it (\"Locate...\" on the texture in the tree) or delete "
            "the texture.";
    throw PelliscaError(text);
}

TCompiledObjects BuildCompiledObjects(const Project& project, Prompt& prompt,
                                      TUtxRandomSource random, int threads) {
    // Both checks come before any image work starts, and a missing file is reported ahead of a
    // name clash.
    CheckNoMissingTextures(project);
    CheckTextureNames(project);
    return PackageWalk(project, prompt, std::move(random), threads).Run();
}

TCompiledPackage BuildCompiledPackage(const Project& project, Prompt& prompt,
                                      TUtxRandomSource random, int threads) {
    // The objects still hold an open writer; BuildFile below produces the bytes in memory, and
    // saving them is left to the caller.
    TCompiledObjects objects = BuildCompiledObjects(project, prompt, std::move(random), threads);
    TCompiledPackage package;
    package.PackageName = std::move(objects.PackageName);
    package.PackageBytes = objects.Writer->BuildFile(objects.Options);
    package.DefinitionText = std::move(objects.DefinitionText);
    package.HighResolution = std::move(objects.HighResolution);
    return package;
}

} // namespace pellisca
