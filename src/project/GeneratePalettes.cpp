#include "project/GeneratePalettes.h"

#include "compiler/ColorAdjust.h"
#include "compiler/MaskedPalette.h"
#include "compiler/OctreeQuantizer.h"
#include "project/BitmapFingerprint.h"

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
          nodes_(NodesInTreeOrder(project.Root())) {}

    void Run() {
        BusyWait busy(prompt_);
        ProcessTextures();
        Group();
        MakePalettes();
        Assign();
        if (cache_ != nullptr) {
            ForgetOthers();
        }
    }

private:
    struct GroupImages {
        std::vector<const Bitmap*> Images;
        std::vector<std::uint64_t> Versions;
    };

    void ProcessTextures() {
        for (ProjectNode* node : nodes_) {
            prompt_.ProcessEvents();
            if (node->Level() != NodeLevel::Texture) {
                continue;
            }
            TObjetoTextura& texture = node->Texture();
            versions_[&texture] = Process(texture);
        }
    }

    // Makes the texture's processed copy unless the cache holds it already;
    // returns the copy's version (0 without a cache).
    std::uint64_t Process(TObjetoTextura& texture) {
        PaletteCache::Entry* entry = nullptr;
        std::uint64_t source = 0;
        if (cache_ != nullptr) {
            source = BitmapFingerprint(texture.Bitmap);
            auto found = cache_->entries_.find(&texture);
            if (found != cache_->entries_.end() && texture.Processed &&
                found->second.Brightness == brightness_ &&
                found->second.Saturation == saturation_ && found->second.Source == source) {
                return found->second.Version;
            }
            entry = &cache_->entries_[&texture];
        }
        try {
            MakeProcessed(texture);
        } catch (...) {
            if (cache_ != nullptr) {
                cache_->entries_.erase(&texture);
            }
            throw;
        }
        if (entry == nullptr) {
            return 0;
        }
        entry->Source = source;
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
            QuantizeMasked(processed, mask_, maskColour);
        }
        texture.Processed = std::move(processed);
    }

    std::size_t NewGroup() {
        groups_.emplace_back();
        return groups_.size() - 1;
    }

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
            groups_[target].Images.push_back(&*texture.Processed);
            groups_[target].Versions.push_back(versions_[&texture]);
            targets_.push_back({&texture, target});
            texture.Palette.reset();
        }
    }

    void MakePalettes() {
        std::map<std::vector<std::uint64_t>, std::shared_ptr<const Palette>> made;
        for (const GroupImages& group : groups_) {
            prompt_.ProcessEvents();
            // Cached palettes are looked up by the versions of the group's
            // images; an image made without the cache has version 0.
            const bool cacheable =
                cache_ != nullptr && !group.Images.empty() &&
                std::find(group.Versions.begin(), group.Versions.end(), 0u) == group.Versions.end();
            std::shared_ptr<const Palette> palette;
            if (cacheable) {
                auto found = cache_->palettes_.find(group.Versions);
                if (found != cache_->palettes_.end()) {
                    palette = found->second;
                }
            }
            if (!palette) {
                palette = MakePalette(group);
            }
            if (cacheable) {
                made[group.Versions] = palette;
            }
            palettes_.push_back(std::move(palette));
        }
        if (cache_ != nullptr) {
            cache_->palettes_ = std::move(made);
        }
    }

    static std::shared_ptr<const Palette> MakePalette(const GroupImages& group) {
        if (group.Images.size() == 1 && group.Images[0]->BitsPerPixel() == 8) {
            return std::make_shared<const Palette>(group.Images[0]->Colors());
        }
        // An empty group (a skin without textures) gets black entries.
        const std::vector<PaletteEntry> entries = QuantizePalette(group.Images, 256, 8);
        auto palette = std::make_shared<Palette>();
        std::copy(entries.begin(), entries.end(), palette->begin());
        return palette;
    }

    void Assign() {
        for (auto [texture, group] : targets_) {
            texture->Palette = palettes_[group];
        }
    }

    // Drops cache entries of textures that are no longer in the project.
    void ForgetOthers() {
        for (auto it = cache_->entries_.begin(); it != cache_->entries_.end();) {
            if (versions_.count(it->first) == 0) {
                it = cache_->entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    Prompt& prompt_;
    PaletteCache* cache_;
    int mode_;
    int brightness_;
    int saturation_;
    std::vector<ProjectNode*> nodes_;
    Bitmap mask_; // scratch mask image, reused for every masked texture
    std::map<const TObjetoTextura*, std::uint64_t> versions_;
    std::vector<GroupImages> groups_;
    std::vector<std::pair<TObjetoTextura*, std::size_t>> targets_;
    std::vector<std::shared_ptr<const Palette>> palettes_;
};

void GeneratePalettes(Project& project, Prompt& prompt, PaletteCache* cache) {
    PaletteGeneration(project, prompt, cache).Run();
}

} // namespace pellisca
