/*
 * Checks the octree colour quantizer, which adds pixels to a tree keyed by colour bits, merges
 * nodes while there are too many leaves and returns the leaf averages as a palette. Small
 * hand-worked cases fix the output order, the choice of node to merge, the rounding and the
 * padding. A slow, direct octree then serves as the reference for larger images, where pixels must
 * be added in the same order because merging depends on when nodes were created.
 */
#include "imaging/OctreeQuantizer.h"

#include "fixtures/PixelHelpers.h"
#include "platform/Error.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace pellisca {
namespace {

using test::Image24;

std::vector<PaletteEntry> Entries(std::initializer_list<Rgb> colours) {
    std::vector<PaletteEntry> out;
    for (Rgb c : colours) {
        out.push_back({c.R, c.G, c.B, 0});
    }
    return out;
}

// Octree order: colours sorted by their bits interleaved R, G, B from the top bit down.
std::uint32_t OctreeKey(const PaletteEntry& c) {
    std::uint32_t key = 0;
    for (int bit = 7; bit >= 0; --bit) {
        // Each step appends the child number, 0 to 7, that the colour takes at one tree level, so
        // comparing keys gives the order of a depth-first walk. Pure blue takes child 1 at each
        // level and pure red child 4, so blue sorts first.
        key = (key << 3) | (((c.R >> bit) & 1u) << 2) | (((c.G >> bit) & 1u) << 1) |
              ((c.B >> bit) & 1u);
    }
    return key;
}

TEST(QuantizePalette, FewColoursComeOutExactlyInOctreeOrder) {
    std::vector<Rgb> pixels;
    const Rgb colours[10] = {{255, 0, 0},     {0, 255, 0}, {0, 0, 255}, {12, 34, 56},
                             {200, 200, 1},   {1, 1, 1},   {0, 0, 0},   {128, 127, 126},
                             {255, 255, 255}, {77, 160, 3}};
    for (int i = 0; i < 64; ++i) {
        // 7 and 10 share no factor, so the first ten pixels already use all ten colours, in an
        // order unlike that of the table.
        pixels.push_back(colours[(i * 7) % 10]);
    }
    const Bitmap image = Image24(8, 8, pixels);
    const std::vector<PaletteEntry> palette = QuantizePalette({&image}, 256, 8);
    ASSERT_EQ(palette.size(), 256u);

    std::vector<PaletteEntry> expected;
    for (Rgb c : colours) {
        expected.push_back({c.R, c.G, c.B, 0});
    }
    std::sort(expected.begin(), expected.end(), [](const PaletteEntry& a, const PaletteEntry& b) {
        return OctreeKey(a) < OctreeKey(b);
    });
    EXPECT_EQ(std::vector<PaletteEntry>(palette.begin(), palette.begin() + 10), expected);
    // The unused entries repeat the last colour found.
    for (std::size_t i = 10; i < palette.size(); ++i) {
        ASSERT_EQ(palette[i], expected.back()) << i;
    }
}

struct ReductionCase {
    const char* Name;
    std::vector<Rgb> Pixels;
    int Colours;
    std::vector<PaletteEntry> Expected;
};

TEST(QuantizePalette, Reductions) {
    const ReductionCase cases[] = {
        // Four colours, room for three: the most recently created level-7 node
        // (the one holding the two light colours) is merged, average rounded down.
        {"latest deepest node first",
         {{0, 0, 0}, {0, 0, 1}, {255, 255, 254}, {255, 255, 255}},
         3,
         Entries({{0, 0, 0}, {0, 0, 1}, {255, 255, 254}})},
        // The first merge joins a node with a single child (no leaf is saved),
        // so the next level-7 node is merged too.
        {"single-child merge goes on",
         {{0, 0, 0}, {0, 0, 1}, {255, 255, 255}},
         2,
         Entries({{0, 0, 0}, {255, 255, 255}})},
        // A level-7 merge comes before any level-6 one: (0,0,2) and (0,0,3)
        // share a level-7 node, (0,0,0) and (0,0,1) another created earlier.
        {"deepest level first",
         {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 3}},
         3,
         Entries({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}})},
        {"one colour averages everything",
         {{0, 0, 0}, {255, 255, 255}, {1, 2, 3}},
         1,
         Entries({{85, 85, 86}})},
        {"pixel counts weigh the average",
         {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {200, 0, 0}},
         1,
         Entries({{40, 0, 0}})},
    };
    for (const ReductionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bitmap image = Image24(static_cast<int>(c.Pixels.size()), 1, c.Pixels);
        // In "deepest level first" the fourth pixel makes four leaves, so (0, 0, 2) and (0, 0, 3)
        // merge at once. The fifth pixel then falls into the merged leaf, whose blue is (2 + 3 +
        // 3) / 3 = 2, rounded down.
        EXPECT_EQ(QuantizePalette({&image}, c.Colours, 8), c.Expected);
    }
}

TEST(QuantizePalette, ImagesInOrderAndEveryFormat) {
    // Red first then blue, or the other way: the same tree, the same palette.
    const Bitmap red = test::Filled24(2, 2, {255, 0, 0});
    const Bitmap blue = test::Filled24(1, 3, {0, 0, 255});
    Bitmap palettedRed(2, 2, 8);
    // The pixels are left at index 0, and the flags value 9 must not reach the palette.
    palettedRed.Colors()[0] = {255, 0, 0, 9};
    Bitmap rgbaBlue(1, 3, 32);
    for (int i = 0; i < 3; ++i) {
        rgbaBlue.Pixels()[i * 4 + 2] = 255;
        // The fourth byte must be ignored too: the result has to equal that of the 24-bit blue
        // image.
        rgbaBlue.Pixels()[i * 4 + 3] = 17;
    }
    const auto expected = Entries({{0, 0, 255}, {255, 0, 0}});
    EXPECT_EQ(QuantizePalette({&red, &blue}, 2, 8), expected);
    EXPECT_EQ(QuantizePalette({&palettedRed, &rgbaBlue}, 2, 8), expected);
    // One colour: the order of the images decides which pixels come first, and
    // the average is over all of them.
    EXPECT_EQ(QuantizePalette({&red, &blue}, 1, 8), Entries({{145, 0, 109}}));
}

TEST(QuantizePalette, NeverMoreColoursThanAsked) {
    const Bitmap image = test::Pattern24(128, 96, 5);
    for (int colours : {1, 2, 7, 64, 255, 256}) {
        OctreeQuantizer quantizer(colours, 8);
        quantizer.Add(image);
        // The limit must hold as soon as Add returns, before a palette is asked for.
        EXPECT_LE(quantizer.LeafCount(), colours);
        const std::vector<PaletteEntry> palette = quantizer.Result();
        // Result pads to the requested size, so its length says nothing about how many leaves
        // there are.
        EXPECT_EQ(palette.size(), static_cast<std::size_t>(colours));
    }
}

TEST(QuantizePalette, ShallowTreeGroupsByTopBits) {
    // With 1 colour bit a leaf holds one octant: (0,0,0) and (100,0,0) share one.
    const Bitmap image = Image24(3, 1, {{0, 0, 0}, {100, 0, 0}, {255, 0, 0}});
    std::vector<PaletteEntry> expected = Entries({{50, 0, 0}, {255, 0, 0}});
    // Two octants are in use; the other six entries repeat the last colour.
    expected.resize(8, expected.back());
    EXPECT_EQ(QuantizePalette({&image}, 8, 1), expected);
}

// A plain octree written as directly as the rules read, to hold the fast one
// to exactly the same answers.
class PlainOctree {
public:
    PlainOctree(int colours, int bits) : colours_(colours), bits_(bits) {}
    void Add(int r, int g, int b) {
        // The root is made on the first pixel, so a tree without pixels has no leaves and yields
        // an empty palette.
        if (!root_) {
            root_ = Create(0);
        }
        Node* node = root_.get();
        // The walk ends at the first leaf, which lies above the full depth where a merge has
        // already happened. Levels stay below bits_, at most 8, so the shift never goes negative.
        for (int level = 0; !node->Leaf; ++level) {
            const int shift = 7 - level;
            const int i =
                (((r >> shift) & 1) << 2) | (((g >> shift) & 1) << 1) | ((b >> shift) & 1);
            if (!node->Children[i]) {
                node->Children[i] = Create(level + 1);
            }
            node = node->Children[i].get();
        }
        // The pixel must be counted before any merge: the loop below may destroy this leaf, and
        // its sums have to be in place to pass to the parent.
        node->R += r;
        node->G += g;
        node->B += b;
        ++node->Count;
        while (leaves_ > colours_) {
            // The search goes from the deepest inner level upwards. With more than one leaf the
            // root is still an inner node, so level 0 is never empty when the search gets there.
            int level = bits_ - 1;
            while (level > 0 && reducible_[level].empty()) {
                --level;
            }
            // No inner node lies deeper than this one, so its children are all leaves and their
            // sums are complete. It leaves the list before it becomes a leaf, so it can't be
            // merged twice.
            Node* merged = reducible_[level].front();
            reducible_[level].erase(reducible_[level].begin());
            int children = 0;
            for (auto& child : merged->Children) {
                if (child) {
                    merged->R += child->R;
                    merged->G += child->G;
                    merged->B += child->B;
                    merged->Count += child->Count;
                    child.reset();
                    ++children;
                }
            }
            merged->Leaf = true;
            // The children go and the node itself becomes a leaf: three children save two leaves,
            // but a single child saves none, and the outer loop then goes on to another node.
            leaves_ -= children - 1;
        }
    }
    std::vector<PaletteEntry> Palette() const {
        std::vector<PaletteEntry> out;
        if (root_) {
            Collect(*root_, out);
        }
        return out;
    }

private:
    struct Node {
        bool Leaf = false;
        std::uint64_t R = 0, G = 0, B = 0, Count = 0;
        std::unique_ptr<Node> Children[8];
    };
    std::unique_ptr<Node> Create(int level) {
        auto node = std::make_unique<Node>();
        if (level == bits_) {
            node->Leaf = true;
            ++leaves_;
        } else {
            // New nodes go to the front, so the merge takes the latest one of its level.
            reducible_[level].insert(reducible_[level].begin(), node.get());
        }
        return node;
    }
    static void Collect(const Node& node, std::vector<PaletteEntry>& out) {
        if (node.Leaf) {
            // Count can't be 0 here: Add counts a pixel in each leaf it creates, and a merged node
            // inherits the counts of its children. Sums are divided just once, at the end, so each
            // pixel weighs the same however often its node was merged.
            out.push_back({static_cast<std::uint8_t>(node.R / node.Count),
                           static_cast<std::uint8_t>(node.G / node.Count),
                           static_cast<std::uint8_t>(node.B / node.Count), 0});
            return;
        }
        // Visiting children from 0 to 7 gives the same order as OctreeKey.
        for (const auto& child : node.Children) {
            if (child) {
                Collect(*child, out);
            }
        }
    }
    int colours_, bits_, leaves_ = 0;
    std::unique_ptr<Node> root_;
    // One list per level of the inner nodes, newest first. The pointers don't own; the nodes
    // belong to their parents through Children, and nodes destroyed by a merge are leaves, which
    // are in no list.
    std::vector<Node*> reducible_[8];
};

TEST(QuantizePalette, MatchesThePlainOctree) {
    std::vector<Bitmap> images;
    images.push_back(test::Pattern24(64, 48, 1));
    images.push_back(test::Pattern24(40, 40, 2));
    Bitmap noise(50, 30, 24);
    unsigned state = 99;
    for (std::uint8_t& byte : noise.Pixels()) {
        // A fixed seed and wrapping unsigned arithmetic give the same noise on each run. The byte
        // is taken from the high bits because the low bits of such a generator repeat after short
        // periods.
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 23);
    }
    images.push_back(noise);
    for (int colours : {1, 2, 5, 16, 100, 255, 256}) {
        // With 2 bits there are at most 8 x 8 = 64 leaves, so limits of 100 and more need no merge
        // and test the padding instead.
        for (int bits : {2, 5, 8}) {
            SCOPED_TRACE(testing::Message() << colours << " colours, " << bits << " bits");
            PlainOctree plain(colours, bits);
            std::vector<const Bitmap*> list;
            for (const Bitmap& image : images) {
                list.push_back(&image);
                for (std::size_t i = 0; i < image.Pixels().size(); i += 3) {
                    // The reference gets the pixels in the order of the list, since another order
                    // could create nodes, and so merge them, differently.
                    plain.Add(image.Pixels()[i], image.Pixels()[i + 1], image.Pixels()[i + 2]);
                }
            }
            std::vector<PaletteEntry> expected = plain.Palette();
            ASSERT_FALSE(expected.empty());
            // The plain tree returns just its leaves, so they are padded here with the last
            // colour, as the quantizer does. The check above makes sure that there is a last
            // colour.
            expected.resize(colours, expected.back());
            EXPECT_EQ(QuantizePalette(list, colours, bits), expected);
        }
    }
}

TEST(QuantizePalette, EmptyInputsAndBadArguments) {
    const Bitmap empty;
    // Without pixels there is no last colour to repeat, so the palette has the full size and
    // default entries.
    EXPECT_EQ(QuantizePalette({}, 256, 8), std::vector<PaletteEntry>(256));
    EXPECT_EQ(QuantizePalette({&empty}, 4, 8), std::vector<PaletteEntry>(4));
    // Valid ranges are 1 to 256 colours and 1 to 8 bits, and they are enforced even when there is
    // no image to read.
    EXPECT_THROW(QuantizePalette({}, 0, 8), PelliscaError);
    EXPECT_THROW(QuantizePalette({}, 257, 8), PelliscaError);
    EXPECT_THROW(QuantizePalette({}, 16, 0), PelliscaError);
    EXPECT_THROW(QuantizePalette({}, 16, 9), PelliscaError);
}

} // namespace
} // namespace pellisca
