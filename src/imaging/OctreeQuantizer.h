#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace pellisca {

// Octree colour quantization (Gervautz and Purgathofer). Pixels are inserted
// image by image, rows top to bottom, left to right; the tree is reduced after
// every pixel so it never holds more than colours + 1 leaves. The palette
// lists the leaves depth first, children in index order, each channel the
// leaf's average rounded down.
class OctreeQuantizer {
public:
    // colours 1-256, colourBits (tree depth) 1-8; throws PelliscaError otherwise.
    explicit OctreeQuantizer(int colours, int colourBits = 8);

    // Adds every pixel of an 8-bit (through its palette), 24-bit or 32-bit image.
    void Add(const Bitmap& image);
    void AddPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b);

    int LeafCount() const { return leafCount_; }

    // Exactly `colours` entries, flags 0. When fewer colours were found, the
    // remaining entries repeat the last colour found (black when no pixel was
    // added): a mapper that prefers the lowest index among equals never
    // chooses them over the colour they repeat.
    std::vector<PaletteEntry> Result() const;

private:
    struct Node {
        std::uint64_t R = 0, G = 0, B = 0;
        std::uint64_t Count = 0;
        std::int32_t Child[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        std::int32_t NextReducible = -1;
        bool Leaf = false;
    };

    std::int32_t NewNode(int level);
    void FreeNode(std::int32_t index);
    void Reduce();
    void CollectLeaves(std::int32_t index, std::vector<PaletteEntry>& out) const;

    int colours_;
    int bits_;
    int leafCount_ = 0;
    std::int32_t root_ = -1;
    std::vector<Node> nodes_;
    std::vector<std::int32_t> free_;
    std::int32_t reducible_[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // Where the walk of a colour stands after its top three bits: the node at
    // level 3 or the leaf above it, valid while its epoch is current. Merging a
    // node above level 3 starts a new epoch.
    static constexpr int ShortcutLevel = 3;
    std::int32_t shortcut_[512] = {};
    std::uint8_t shortcutNodeLevel_[512] = {};
    std::uint32_t shortcutEpoch_[512] = {};
    std::uint32_t epoch_ = 1;
};

// The quantizer over a list of images, in order.
std::vector<PaletteEntry> QuantizePalette(const std::vector<const Bitmap*>& images, int colours,
                                          int colourBits = 8);

} // namespace pellisca
