#include "project/GeneratePalettes.h"

#include "compiler/ColorAdjust.h"
#include "compiler/MaskedPalette.h"
#include "compiler/FinePalette.h"

#include <algorithm>

namespace pellisca {

void PaletteCache::Clear() {
    entries_.clear();
    palettes_.clear();
}

namespace {

// BeginBusy / EndBusy and the wait window around one generation.
class BusyWait {
public:
    explicit BusyWait(Prompt& prompt) : prompt_(prompt) {
        prompt_.BeginBusy();
        try {
            prompt_.BeginWait("Generating palettes...", false);
        } catch (...) {
            prompt_.EndBusy();
            throw;
        }
        prompt_.ProcessEvents();
    }
    ~BusyWait() {
        prompt_.EndWait();
        prompt_.EndBusy();
    }
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

private:
    Prompt& prompt_;
};

} // namespace

class PaletteGeneration {
public:
    PaletteGeneration(Project& project, Prompt& prompt, PaletteCache* cache)
        : prompt_(prompt), cache_(cache), mode_(project.Options.ReducePalettes),
          brightness_(project.Options.Brightness), saturation_(project.Options.Saturation),
          quality_(project.Options.Quality), nodes_(NodesInTreeOrder(project.Root())) {}

    void Run() {
        BusyWait busy(prompt_);
        if (cache_ != nullptr && cache_->quality_ != quality_) {
            cache_->Clear(); // every copy and palette was made with the other quality
            cache_->quality_ = quality_;
        }
        if (cache_ != nullptr) {
            ++cache_->run_;
        }
        Group();
        ProcessTextures();
        GatherGroups();
        MakePalettes();
        Assign();
        if (cache_ != nullptr) {
            ForgetOthers();
        }
    }

private:
    struct Member {
        TObjetoTextura* Texture;
        std::size_t Group;
        std::uint64_t Version = 0; // of its processed copy; 0 without a cache
    };

    std::size_t NewGroup() { return groupCount_++; }

    // Every texture in tree order with the palette group it joins.
    void Group() {
        constexpr std::size_t None = static_cast<std::size_t>(-1);
        std::size_t current = None; // the group unmasked textures join in modes 1 and 2
        for (ProjectNode* node : nodes_) {
            if (node->Level() == NodeLevel::Skin && mode_ == 1) {
                current = NewGroup();
                continue;
            }
            if (node->Level() != NodeLevel::Texture) {
                continue;
            }
            TObjetoTextura& texture = node->Texture();
            std::size_t target;
            if (texture.IsMaskedPaletted()) {
                target = NewGroup(); // its own palette, current stays
            } else if (mode_ != 0 && current != None) {
                target = current;
            } else {
                target = NewGroup();
                current = target;
            }
            members_.push_back({&texture, target});
            texture.Palette.reset();
        }
    }

    void ProcessTextures() {
        for (Member& member : members_) {
            member.Version = Process(*member.Texture);
        }
    }

    // Makes the texture's processed copy unless the cache holds it already;
    // returns the copy's version (0 without a cache).
    std::uint64_t Process(TObjetoTextura& texture) {
        PaletteCache::Entry* entry = nullptr;
        if (cache_ != nullptr) {
            entry = &cache_->entries_[&texture];
            entry->Run = cache_->run_;
            if (entry->Version != 0 && texture.Processed &&
                entry->Revision == texture.BitmapRevision() && entry->Brightness == brightness_ &&
                entry->Saturation == saturation_) {
                return entry->Version;
            }
            entry->Version = 0; // until the copy is made
        }
        prompt_.ProcessEvents();
        MakeProcessed(texture);
        if (entry == nullptr) {
            return 0;
        }
        entry->Revision = texture.BitmapRevision();
        entry->Brightness = brightness_;
        entry->Saturation = saturation_;
        entry->Version = cache_->nextVersion_++;
        return entry->Version;
    }

    void MakeProcessed(TObjetoTextura& texture) {
        Bitmap processed = texture.Bitmap;
        const bool masked = texture.IsMaskedPaletted();
        Rgb maskColour;
        if (masked) {
            maskColour = SplitMaskColor(processed, mask_);
        } else if (processed.BitsPerPixel() != 24) {
            processed = processed.To24Bit();
        }
        AdjustBrightness(processed, brightness_);
        AdjustSaturation(processed, saturation_);
        if (masked) {
            maskColour =
                AdjustSaturationColor(AdjustBrightnessColor(maskColour, brightness_), saturation_);
            QuantizeMasked(processed, mask_, maskColour, quality_);
        }
        texture.Processed = std::move(processed);
    }

    // The members of each group side by side in tree order: group g holds
    // order_[starts_[g]] to order_[starts_[g + 1] - 1].
    void GatherGroups() {
        starts_.assign(groupCount_ + 1, 0);
        for (const Member& member : members_) {
            ++starts_[member.Group + 1];
        }
        for (std::size_t g = 0; g < groupCount_; ++g) {
            starts_[g + 1] += starts_[g];
        }
        std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
        versions_.resize(members_.size());
        order_.resize(members_.size());
        for (std::size_t i = 0; i < members_.size(); ++i) {
            const std::size_t at = next[members_[i].Group]++;
            versions_[at] = members_[i].Version;
            order_[at] = i;
        }
    }

    void MakePalettes() {
        decltype(PaletteCache::palettes_) made;
        palettes_.reserve(groupCount_);
        for (std::size_t g = 0; g < groupCount_; ++g) {
            const std::span<const std::uint64_t> versions(versions_.data() + starts_[g],
                                                          starts_[g + 1] - starts_[g]);
            // Cached palettes are looked up by the versions of the group's
            // images; an image made without the cache has version 0.
            const bool cacheable =
                cache_ != nullptr && !versions.empty() &&
                std::find(versions.begin(), versions.end(), 0u) == versions.end();
            std::shared_ptr<const Palette> palette;
            if (cacheable) {
                auto found = cache_->palettes_.find(versions);
                if (found != cache_->palettes_.end()) {
                    palette = found->second;
                    made.insert(cache_->palettes_.extract(found));
                }
            }
            if (!palette) {
                prompt_.ProcessEvents();
                palette = MakePalette(g);
                if (cacheable) {
                    made.emplace(std::vector<std::uint64_t>(versions.begin(), versions.end()),
                                 palette);
                }
            }
            palettes_.push_back(std::move(palette));
        }
        if (cache_ != nullptr) {
            cache_->palettes_ = std::move(made);
        }
    }

    std::shared_ptr<const Palette> MakePalette(std::size_t group) const {
        std::vector<const Bitmap*> images;
        for (std::size_t at = starts_[group]; at < starts_[group + 1]; ++at) {
            images.push_back(&*members_[order_[at]].Texture->Processed);
        }
        if (images.size() == 1 && images[0]->BitsPerPixel() == 8) {
            return std::make_shared<const Palette>(images[0]->Colors());
        }
        // An empty group (a skin without textures) gets black entries.
        const std::vector<PaletteEntry> entries = QuantizePalette(images, 256, quality_);
        auto palette = std::make_shared<Palette>();
        std::copy(entries.begin(), entries.end(), palette->begin());
        return palette;
    }

    void Assign() {
        for (const Member& member : members_) {
            member.Texture->Palette = palettes_[member.Group];
        }
    }

    // Drops cache entries of textures that are no longer in the project.
    void ForgetOthers() {
        if (cache_->entries_.size() == members_.size()) {
            return; // every entry is one of this run's textures
        }
        std::erase_if(cache_->entries_,
                      [run = cache_->run_](const auto& item) { return item.second.Run != run; });
    }

    Prompt& prompt_;
    PaletteCache* cache_;
    int mode_;
    int brightness_;
    int saturation_;
    PaletteQuality quality_;
    std::vector<ProjectNode*> nodes_;
    Bitmap mask_;                 // scratch mask image, reused for every masked texture
    std::vector<Member> members_; // textures in tree order
    std::size_t groupCount_ = 0;
    std::vector<std::size_t> starts_;                      // per group, and the end
    std::vector<std::uint64_t> versions_;                  // by group
    std::vector<std::size_t> order_;                       // by group: indices of members_
    std::vector<std::shared_ptr<const Palette>> palettes_; // per group
};

void GeneratePalettes(Project& project, Prompt& prompt, PaletteCache* cache) {
    PaletteGeneration(project, prompt, cache).Run();
}

} // namespace pellisca
