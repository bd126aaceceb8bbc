#include "project/GeneratePalettes.h"

#include "imaging/ColorAdjust.h"
#include "imaging/FinePalette.h"
#include "imaging/MaskedPalette.h"
#include "project/OrderedWork.h"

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
    PaletteGeneration(Project& project, Prompt& prompt, PaletteCache* cache, int threads)
        : prompt_(prompt), cache_(cache), threads_(ThreadCountFor(threads)),
          mode_(project.Options.ReducePalettes), brightness_(project.Options.Brightness),
          saturation_(project.Options.Saturation), quality_(project.Options.Quality),
          key_(project.Options.MaskColor), nodes_(NodesInTreeOrder(project.Root())) {}

    void Run() {
        BusyWait busy(prompt_);
        if (cache_ != nullptr && (cache_->quality_ != quality_ || cache_->key_ != key_)) {
            cache_->Clear(); // every copy and palette was made with the other options
            cache_->quality_ = quality_;
            cache_->key_ = key_;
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
        bool Keyed = false;        // a true-colour image in a masked section
        bool Lossless = false;     // the file's own 8-bit image is the copy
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
            if (texture.Missing) {
                // No image: no processed copy, no palette.
                texture.Processed.reset();
                texture.Palette.reset();
                continue;
            }
            std::size_t target;
            const ProjectNode* section = node->Section();
            const bool keyed = !texture.IsMaskedPaletted() && section != nullptr &&
                               section->Part().Has(SectionFlag::Masked);
            if (texture.IsMaskedPaletted() || keyed) {
                target = NewGroup(); // its own palette, current stays
            } else if (mode_ != 0 && current != None) {
                target = current;
            } else {
                target = NewGroup();
                current = target;
            }
            // Nothing changes the pixels of a paletted image on its own palette.
            const bool unchanged = brightness_ == 50 && saturation_ == 50;
            const bool lossless =
                unchanged && (texture.IsMaskedPaletted() ||
                              (!keyed && mode_ == 0 && texture.FilePaletted() != nullptr));
            members_.push_back({&texture, target, keyed, lossless});
            texture.Palette.reset();
        }
    }

    // Makes the processed copies the cache does not hold, on threads_
    // threads; the copies are taken in tree order on this thread, so the
    // versions and the results do not depend on the thread count.
    void ProcessTextures() {
        std::vector<std::size_t> todo; // members whose copy is made
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (!Cached(members_[i])) {
                todo.push_back(i);
            }
        }
        OrderedWork<Bitmap> work(todo.size(), threads_, [&](std::size_t job) {
            const Member& member = members_[todo[job]];
            if (member.Lossless) {
                return member.Texture->IsMaskedPaletted()
                           ? KeepMaskedPaletted(member.Texture->Bitmap)
                           : *member.Texture->FilePaletted();
            }
            return MakeProcessed(*member.Texture, member.Keyed);
        });
        for (std::size_t job = 0; job < todo.size(); ++job) {
            prompt_.ProcessEvents();
            Member& member = members_[todo[job]];
            TObjetoTextura& texture = *member.Texture;
            texture.Processed = work.Take(job, [this] { prompt_.ProcessEvents(); });
            if (cache_ != nullptr) {
                PaletteCache::Entry& entry = cache_->entries_[&texture];
                entry.Revision = texture.BitmapRevision();
                entry.Brightness = brightness_;
                entry.Saturation = saturation_;
                entry.Lossless = member.Lossless;
                entry.Version = cache_->nextVersion_++;
                member.Version = entry.Version;
            }
        }
    }

    // True when the cache holds the member's processed copy (its version is
    // then set).
    bool Cached(Member& member) {
        if (cache_ == nullptr) {
            return false;
        }
        const TObjetoTextura& texture = *member.Texture;
        PaletteCache::Entry& entry = cache_->entries_[&texture];
        entry.Run = cache_->run_;
        if (entry.Version != 0 && texture.Processed && entry.Revision == texture.BitmapRevision() &&
            entry.Brightness == brightness_ && entry.Saturation == saturation_ &&
            entry.Lossless == member.Lossless) {
            member.Version = entry.Version;
            return true;
        }
        entry.Version = 0; // until the copy is made
        return false;
    }

    // Reads only the texture's Bitmap: runs on any thread.
    Bitmap MakeProcessed(const TObjetoTextura& texture, bool keyed) const {
        Bitmap processed = texture.Bitmap;
        const bool masked = texture.IsMaskedPaletted() || keyed;
        Rgb maskColour;
        Bitmap mask;
        if (texture.IsMaskedPaletted()) {
            maskColour = SplitMaskColor(processed, mask);
        } else if (processed.BitsPerPixel() != 24) {
            processed = processed.To24Bit();
        }
        if (keyed) {
            maskColour = key_;
            mask = KeyColourMask(processed, key_);
        }
        AdjustBrightness(processed, brightness_);
        AdjustSaturation(processed, saturation_);
        if (masked) {
            maskColour =
                AdjustSaturationColor(AdjustBrightnessColor(maskColour, brightness_), saturation_);
            if (keyed) {
                QuantizeKeyed(processed, mask, maskColour, quality_);
            } else {
                QuantizeMasked(processed, mask, maskColour, quality_);
            }
        }
        return processed;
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

    // Palettes the cache does not hold are made on threads_ threads and
    // taken in group order.
    void MakePalettes() {
        decltype(PaletteCache::palettes_) made;
        palettes_.resize(groupCount_);
        std::vector<std::size_t> todo; // groups whose palette is made
        std::vector<char> cacheable(groupCount_, 0);
        for (std::size_t g = 0; g < groupCount_; ++g) {
            const std::span<const std::uint64_t> versions = Versions(g);
            // Cached palettes are looked up by the versions of the group's
            // images; an image made without the cache has version 0.
            cacheable[g] = cache_ != nullptr && !versions.empty() &&
                           std::find(versions.begin(), versions.end(), 0u) == versions.end();
            if (cacheable[g]) {
                auto found = cache_->palettes_.find(versions);
                if (found != cache_->palettes_.end()) {
                    palettes_[g] = found->second;
                    // In tree order the versions mostly rise: the end is the place.
                    made.insert(made.end(), cache_->palettes_.extract(found));
                    continue;
                }
            }
            todo.push_back(g);
        }
        OrderedWork<std::shared_ptr<const Palette>> work(
            todo.size(), threads_, [&](std::size_t job) { return MakePalette(todo[job]); });
        for (std::size_t job = 0; job < todo.size(); ++job) {
            prompt_.ProcessEvents();
            const std::size_t g = todo[job];
            palettes_[g] = work.Take(job, [this] { prompt_.ProcessEvents(); });
            if (cacheable[g]) {
                const std::span<const std::uint64_t> versions = Versions(g);
                made.emplace(std::vector<std::uint64_t>(versions.begin(), versions.end()),
                             palettes_[g]);
            }
        }
        if (cache_ != nullptr) {
            cache_->palettes_ = std::move(made);
        }
    }

    std::span<const std::uint64_t> Versions(std::size_t group) const {
        return {versions_.data() + starts_[group], starts_[group + 1] - starts_[group]};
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
    int threads_;
    int mode_;
    int brightness_;
    int saturation_;
    PaletteQuality quality_;
    Rgb key_;
    std::vector<ProjectNode*> nodes_;
    std::vector<Member> members_; // textures in tree order
    std::size_t groupCount_ = 0;
    std::vector<std::size_t> starts_;                      // per group, and the end
    std::vector<std::uint64_t> versions_;                  // by group
    std::vector<std::size_t> order_;                       // by group: indices of members_
    std::vector<std::shared_ptr<const Palette>> palettes_; // per group
};

void GeneratePalettes(Project& project, Prompt& prompt, PaletteCache* cache, int threads) {
    PaletteGeneration(project, prompt, cache, threads).Run();
}

} // namespace pellisca
