/*
 * Builds a palette of limited size by growing a tree of colours: each pixel walks down from the
 * root, one bit of each channel per level, and adds itself to the sums of the leaf it reaches.
 * When a new leaf takes the count over the limit, the newest inner node of the deepest level
 * absorbs its children. Nodes live in one vector and refer to each other by index, and freed slots
 * are reused. Reading the result changes nothing, so more pixels may follow.
 */
#include "imaging/OctreeQuantizer.h"

#include "platform/Error.h"

#include <string>

namespace pellisca {

OctreeQuantizer::OctreeQuantizer(int colours, int colourBits)
    : colours_(colours), bits_(colourBits) {
    if (colours < 1 || colours > 256) {
        throw PelliscaError("QuantizePalette: " + std::to_string(colours) +
                            " colours is out of range");
    }
    // Depth 8 is the most that the eight bits of a channel and the eight entries of reducible_
    // allow; depth 1 keeps the root an inner node.
    if (colourBits < 1 || colourBits > 8) {
        throw PelliscaError("QuantizePalette: " + std::to_string(colourBits) +
                            " colour bits is out of range");
    }
    // Every inner node lies on the path to a leaf, so the tree never holds more
    // than (colours + 1) x (depth + 1) nodes.
    nodes_.reserve(static_cast<std::size_t>(colours + 1) * (colourBits + 1) + 1);
}

// A node at the bottom level starts as a leaf; any other goes to the head of its level's reducible
// list, so Reduce meets the newest first. Appending may move the nodes, so callers must not hold a
// reference across this call.
std::int32_t OctreeQuantizer::NewNode(int level) {
    std::int32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        // The slot still has its old sums and its leaf mark, which would stop a walk here.
        nodes_[index] = Node{};
    } else {
        index = static_cast<std::int32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    Node& node = nodes_[index];
    if (level == bits_) {
        node.Leaf = true;
        ++leafCount_;
    } else {
        node.NextReducible = reducible_[level];
        reducible_[level] = index;
    }
    return index;
}

void OctreeQuantizer::FreeNode(std::int32_t index) {
    free_.push_back(index);
}

void OctreeQuantizer::AddPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (root_ < 0) {
        root_ = NewNode(0);
    }
    int level = 0;
    std::int32_t current = root_;
    // Top three bits of each channel, 0 to 511: (200, 100, 50) gives 6, 3 and 1, so the key is 6 x
    // 64 + 3 x 8 + 1 = 409.
    const int key = ((r >> 5) << 6) | ((g >> 5) << 3) | (b >> 5);
    const bool useShortcut = bits_ > ShortcutLevel;
    if (useShortcut && shortcutEpoch_[key] == epoch_) {
        current = shortcut_[key];
        level = shortcutNodeLevel_[key];
    }
    while (!nodes_[current].Leaf) {
        // Level 0 looks at bit 7. For (200, 100, 50) those bits are 1, 0, 0, which is child 4; at
        // level 1 they are 1, 1, 0, child 6.
        const int shift = 7 - level;
        const int child =
            (((r >> shift) & 1) << 2) | (((g >> shift) & 1) << 1) | ((b >> shift) & 1);
        std::int32_t next = nodes_[current].Child[child];
        if (next < 0) {
            next = NewNode(level + 1);
            nodes_[current].Child[child] = next;
        }
        current = next;
        if (++level == ShortcutLevel && useShortcut) {
            shortcut_[key] = current;
            shortcutNodeLevel_[key] = static_cast<std::uint8_t>(level);
            shortcutEpoch_[key] = epoch_;
        }
    }
    if (useShortcut && level < ShortcutLevel) {
        // A leaf above the shortcut level holds every colour below it.
        shortcut_[key] = current;
        shortcutNodeLevel_[key] = static_cast<std::uint8_t>(level);
        shortcutEpoch_[key] = epoch_;
    }
    Node& node = nodes_[current];
    node.R += r;
    node.G += g;
    node.B += b;
    ++node.Count;
    // The pixel is counted before reducing, so no leaf is left with the zero Count that
    // CollectLeaves would divide by. One merge may not be enough: a node with a single child
    // leaves the leaf count unchanged.
    while (leafCount_ > colours_) {
        Reduce();
    }
}

void OctreeQuantizer::Reduce() {
    // Starting from the deepest level that has an inner node means the chosen node's children are
    // all leaves, so their sums can be added without descending.
    int level = bits_ - 1;
    while (level > 0 && reducible_[level] < 0) {
        --level;
    }
    const std::int32_t index = reducible_[level];
    if (index < 0) {
        return; // unreachable with colours >= 1: the root is the last reducible node
    }
    Node& node = nodes_[index];
    reducible_[level] = node.NextReducible;
    // A merge at level 3 needs no new epoch: the node a shortcut points at keeps its index and
    // merely becomes a leaf.
    if (level < ShortcutLevel) {
        // Nodes the shortcuts point at may be merged away.
        ++epoch_;
    }
    int children = 0;
    for (std::int32_t& child : node.Child) {
        if (child < 0) {
            continue;
        }
        const Node& c = nodes_[child];
        node.R += c.R;
        node.G += c.G;
        node.B += c.B;
        node.Count += c.Count;
        FreeNode(child);
        child = -1;
        ++children;
    }
    node.Leaf = true;
    // The node itself becomes a leaf, so three children lower the count by two.
    leafCount_ -= children - 1;
}

void OctreeQuantizer::Add(const Bitmap& image) {
    const std::uint8_t* p = image.Pixels().data();
    const std::size_t count = static_cast<std::size_t>(image.Width()) * image.Height();
    switch (image.BitsPerPixel()) {
    case 8: {
        const Palette& colours = image.Colors();
        for (std::size_t i = 0; i < count; ++i) {
            const PaletteEntry& c = colours[p[i]];
            AddPixel(c.R, c.G, c.B);
        }
        break;
    }
    case 24:
        for (std::size_t i = 0; i < count; ++i, p += 3) {
            AddPixel(p[0], p[1], p[2]);
        }
        break;
    default:
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            AddPixel(p[0], p[1], p[2]);
        }
        break;
    }
}

void OctreeQuantizer::CollectLeaves(std::int32_t index, std::vector<PaletteEntry>& out) const {
    const Node& node = nodes_[index];
    if (node.Leaf) {
        out.push_back({static_cast<std::uint8_t>(node.R / node.Count),
                       static_cast<std::uint8_t>(node.G / node.Count),
                       static_cast<std::uint8_t>(node.B / node.Count), 0});
        return;
    }
    for (std::int32_t child : node.Child) {
        if (child >= 0) {
            CollectLeaves(child, out);
        }
    }
}

std::vector<PaletteEntry> OctreeQuantizer::Result() const {
    std::vector<PaletteEntry> out;
    out.reserve(colours_);
    if (root_ >= 0) {
        CollectLeaves(root_, out);
    }
    const PaletteEntry fill = out.empty() ? PaletteEntry{} : out.back();
    // AddPixel has kept the leaves to at most colours_, so this can add entries but not cut any.
    out.resize(colours_, fill);
    return out;
}

std::vector<PaletteEntry> QuantizePalette(const std::vector<const Bitmap*>& images, int colours,
                                          int colourBits) {
    OctreeQuantizer quantizer(colours, colourBits);
    for (const Bitmap* image : images) {
        // Null images are skipped. The others share one tree, and their order can change the
        // palette because merging happens as pixels arrive.
        if (image != nullptr) {
            quantizer.Add(*image);
        }
    }
    return quantizer.Result();
}

} // namespace pellisca
