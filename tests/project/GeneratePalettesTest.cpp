/*
 * Tests palette generation by building a project tree in memory, running GeneratePalettes on it
 * and comparing what it leaves in the textures with results made here directly from
 * QuantizePalette and the colour adjustments. Palettes are held by shared pointers, so equal
 * pointers mean that textures share one palette, while equal values only mean that the colours
 * agree. Options.ReducePalettes picks the sharing: 0 for each texture alone, 1 for each skin, 2
 * for the whole project, with textures of the masked section kept apart. Further tests repeat the
 * run with a PaletteCache, on several threads and with a prompt that throws.
 */
#include "project/GeneratePalettes.h"

#include "fixtures/ProjectBuilder.h"
#include "fixtures/RecordingPrompt.h"
#include "imaging/ColorAdjust.h"
#include "imaging/OctreeQuantizer.h"
#include "platform/Error.h"
#include "project/SkinCommands.h"

#include <gtest/gtest.h>
#include <set>

namespace pellisca {
namespace {

// A colourful 24-bit image whose pixels depend on seed.
Bitmap Colourful(int width, int height, int seed) {
    Bitmap image(width, height, 24);
    // Unsigned arithmetic wraps, so the same seed gives the same pixels on every run and the
    // expected palettes can be computed from the same image.
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 7;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            std::uint8_t* p = image.Row(y) + x * 3;
            // The cast keeps the low byte, so the ramp may wrap: width 16, x 15 and seed 3 give
            // 239 + 120 = 359, stored as 103.
            p[0] = static_cast<std::uint8_t>(x * 255 / width + seed * 40);
            // The xor binds last and its right side is 0 to 15, so only the low four bits of the
            // vertical ramp are disturbed.
            p[1] = static_cast<std::uint8_t>(y * 255 / height ^ (state >> 28));
            // The mask leaves multiples of 16 up to 240. The true-colour mask test relies on this:
            // its keys have 255 in this byte, so no generated pixel equals a key by chance.
            p[2] = static_cast<std::uint8_t>((state >> 24) & 0xF0);
        }
    }
    return image;
}

const PaletteEntry Magenta{255, 0, 255, 0};

// A paletted texture of the Masked section: magenta at entry 0 (and again at
// entry 3), every other pixel masked.
Bitmap MaskedImage(int width, int height) {
    Bitmap image(width, height, 8);
    image.Colors()[0] = Magenta;
    image.Colors()[1] = {20, 200, 40, 0};
    image.Colors()[2] = {180, 90, 10, 0};
    // The second magenta entry shows that masking goes by colour: pixels with index 3 must end up
    // at entry 0 too.
    image.Colors()[3] = Magenta;
    // Even pixels alternate between the two magenta entries and odd ones use entries 1 and 2, so
    // the indices begin 0, 1, 3, 1, 0, 2, 3, 1.
    for (std::size_t i = 0; i < image.Pixels().size(); ++i) {
        image.Pixels()[i] =
            static_cast<std::uint8_t>(i % 2 == 0 ? (i % 4 == 0 ? 0 : 3) : 1 + i % 3 / 2);
    }
    return image;
}

// Pads a quantizer result to a full palette. Entries past the last colour stay zero, so a
// generated palette must be padded the same way to compare equal. The list must not be longer than
// a Palette, since the copy does not check.
Palette ToPalette(const std::vector<PaletteEntry>& entries) {
    Palette palette{};
    std::copy(entries.begin(), entries.end(), palette.begin());
    return palette;
}

// Holds one project for the whole test. Tests that loop over modes reuse it and call DeleteSkins
// first, but options set in one round stay set in the next.
class GeneratePalettesTest : public ::testing::Test {
protected:
    std::unique_ptr<TModelo> model = test::MakeTestModel();
    // Declared after model because its initializer dereferences model. Members are also destroyed
    // in reverse order, so the model outlives the project that was built on it.
    Project project{*model, "/tmp/abcSkinsTest.plk"};
    test::RecordingPrompt prompt;

    // Puts a texture straight into the tree, without a file. The skin must have the section, as
    // the result of FindSection is used unchecked. The returned reference is good only while the
    // texture stays in the tree.
    TObjetoTextura& Add(ProjectNode& skin, int section, const std::string& identifier,
                        Bitmap image) {
        auto texture = std::make_unique<TObjetoTextura>();
        texture->Identifier = identifier;
        texture->Description = "< Default >" + identifier;
        texture->Bitmap = std::move(image);
        // Taken before the move, which leaves the unique_ptr empty; the object itself stays where
        // it is on the heap.
        TObjetoTextura& added = *texture;
        skin.FindSection(section)->AddTexture(std::move(texture));
        return added;
    }

    // Deletes every skin, as the tree's delete command does.
    void DeleteSkins() {
        for (ProjectNode* skin : Skins(project)) {
            DeleteSkin(project, *skin);
        }
    }

    // Textures in tree order.
    std::vector<TObjetoTextura*> Textures() {
        std::vector<TObjetoTextura*> out;
        ForEachNode(project.Root(), [&](ProjectNode& node) {
            // The walk also meets nodes of other levels, and the texture is asked for only at
            // texture level. The pointers collected own nothing, so a list must be fetched again
            // after textures are removed or replaced.
            if (node.Level() == NodeLevel::Texture) {
                out.push_back(&node.Texture());
            }
        });
        return out;
    }
};

// Sets no options, so it also relies on a new project starting with mode 0 and a neutral
// post-process.
TEST_F(GeneratePalettesTest, ModeZeroGivesEveryTextureItsOwnPalette) {
    ProjectNode& skin = project.AddSkin("abcd", "Skin");
    Add(skin, 1, "", Colourful(16, 16, 1));
    Add(skin, 2, "", Colourful(16, 8, 2));
    Add(skin, 3, "", Colourful(8, 8, 3));
    GeneratePalettes(project, prompt);

    std::set<const Palette*> distinct;
    for (TObjetoTextura* texture : Textures()) {
        ASSERT_TRUE(texture->Processed);
        ASSERT_TRUE(texture->Palette);
        // Brightness and saturation 50: the processed copy is the bitmap.
        EXPECT_EQ(*texture->Processed, texture->Bitmap);
        // Quantizing the bitmap alone gives the reference; a palette that had taken in colours of
        // another texture would differ.
        EXPECT_EQ(*texture->Palette, ToPalette(QuantizePalette({&texture->Bitmap}, 256, 8)));
        distinct.insert(texture->Palette.get());
    }
    // The textures keep their palettes alive, so three different addresses mean three separate
    // palettes, not one address used again.
    EXPECT_EQ(distinct.size(), 3u);
    // The depth is back at zero and never went above one, so the busy state was entered once at a
    // time and left again.
    EXPECT_EQ(prompt.BusyDepth, 0);
    EXPECT_EQ(prompt.MaxBusyDepth, 1);
    EXPECT_EQ(prompt.WaitTexts, std::vector<std::string>{"Generating palettes..."});
    EXPECT_GT(prompt.EventsProcessed, 0);
}

TEST_F(GeneratePalettesTest, ModeOneSharesAPalettePerSkin) {
    project.Options.ReducePalettes = 1;
    ProjectNode& first = project.AddSkin("aaaa", "First");
    // A skin without textures between two filled ones: it has nothing to quantize and must not
    // upset the grouping of its neighbours.
    ProjectNode& empty = project.AddSkin("bbbb", "Empty");
    ProjectNode& second = project.AddSkin("cccc", "Second");
    (void)empty;
    TObjetoTextura& a1 = Add(first, 1, "", Colourful(16, 16, 1));
    TObjetoTextura& a2 = Add(first, 2, "", Colourful(16, 16, 2));
    TObjetoTextura& b1 = Add(second, 1, "", Colourful(16, 16, 3));
    TObjetoTextura& b2 = Add(second, 3, "", Colourful(16, 16, 4));
    project.Sort();
    GeneratePalettes(project, prompt);

    EXPECT_EQ(a1.Palette, a2.Palette);
    EXPECT_EQ(b1.Palette, b2.Palette);
    // Compares the pointers, so two separate palettes pass even if their colours happened to
    // agree.
    EXPECT_NE(a1.Palette, b1.Palette);
    // Both images go into one quantizer call, in section order; quantizing them one by one would
    // not give this palette.
    EXPECT_EQ(*a1.Palette, ToPalette(QuantizePalette({&a1.Bitmap, &a2.Bitmap}, 256, 8)));
    EXPECT_EQ(*b1.Palette, ToPalette(QuantizePalette({&b1.Bitmap, &b2.Bitmap}, 256, 8)));
}

TEST_F(GeneratePalettesTest, ModeTwoSharesOnePalette) {
    project.Options.ReducePalettes = 2;
    ProjectNode& first = project.AddSkin("aaaa", "First");
    ProjectNode& second = project.AddSkin("bbbb", "Second");
    Add(first, 1, "", Colourful(16, 16, 1));
    Add(first, 2, "", Colourful(12, 16, 2));
    Add(second, 1, "", Colourful(16, 4, 3));
    GeneratePalettes(project, prompt);

    const std::vector<TObjetoTextura*> textures = Textures();
    std::vector<const Bitmap*> images;
    for (TObjetoTextura* texture : textures) {
        EXPECT_EQ(texture->Palette, textures[0]->Palette);
        // Collected in tree order and quantized together. The images differ in size, 256, 192 and
        // 64 pixels, and all of them count towards the one palette.
        images.push_back(&texture->Bitmap);
    }
    EXPECT_EQ(*textures[0]->Palette, ToPalette(QuantizePalette(images, 256, 8)));
}

TEST_F(GeneratePalettesTest, PostProcessMakesTheProcessedCopy) {
    project.Options.Brightness = 75;
    project.Options.Saturation = 40;
    ProjectNode& skin = project.AddSkin("abcd", "Skin");
    TObjetoTextura& texture = Add(skin, 1, "", Colourful(16, 16, 5));
    GeneratePalettes(project, prompt);
    // Starts from a copy of the bitmap, which generation must leave unadjusted. Brightness comes
    // before saturation, and the palette is then made from the adjusted pixels, not from the
    // bitmap.
    Bitmap expected = texture.Bitmap;
    AdjustBrightness(expected, 75);
    AdjustSaturation(expected, 40);
    EXPECT_EQ(*texture.Processed, expected);
    EXPECT_EQ(*texture.Palette, ToPalette(QuantizePalette({&expected}, 256, 8)));
}

TEST_F(GeneratePalettesTest, FewColoursComeOutExactly) {
    ProjectNode& skin = project.AddSkin("abcd", "Skin");
    // Each column has one colour in all three rows, so there are ten colours, from (0, 255, 0) at
    // x = 0 to (225, 75, 81) at x = 9. None of the values overflows a byte.
    Bitmap image(10, 3, 24);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 3; ++y) {
            std::uint8_t* p = image.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(x * 25);
            p[1] = static_cast<std::uint8_t>(255 - x * 20);
            p[2] = static_cast<std::uint8_t>(x * x);
        }
    }
    TObjetoTextura& texture = Add(skin, 1, "", image);
    GeneratePalettes(project, prompt);
    // Sets leave the order of the palette open, but the ten colours must fill the first ten
    // entries exactly, without averaging.
    std::set<std::tuple<int, int, int>> found, expected;
    for (int i = 0; i < 10; ++i) {
        const PaletteEntry& e = (*texture.Palette)[i];
        found.insert({e.R, e.G, e.B});
        expected.insert({i * 25, 255 - i * 20, i * i});
    }
    EXPECT_EQ(found, expected);
}

TEST_F(GeneratePalettesTest, MaskedTextureKeepsItsMaskColourAtZero) {
    for (int mode = 0; mode <= 2; ++mode) {
        // The first pair leaves colours as they are and the second changes them, so the mask
        // colour is checked both untouched and adjusted, in each mode.
        for (auto [brightness, saturation] : {std::pair{50, 50}, {65, 30}}) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << mode << ", " << brightness << "/" << saturation);
            DeleteSkins();
            project.Options.ReducePalettes = mode;
            project.Options.Brightness = brightness;
            project.Options.Saturation = saturation;
            ProjectNode& skin = project.AddSkin("abcd", "Skin");
            TObjetoTextura& body = Add(skin, 1, "", Colourful(16, 16, 1));
            TObjetoTextura& belt = Add(skin, 4, "", MaskedImage(12, 10));
            TObjetoTextura& legs = Add(skin, 2, "", Colourful(16, 16, 2));
            project.Sort();
            GeneratePalettes(project, prompt);

            // The expected mask colour goes through the same two steps in the same order as the
            // pixels, so entry 0 follows the post-process instead of staying pure magenta.
            const Rgb mask =
                AdjustSaturationColor(AdjustBrightnessColor({255, 0, 255}, brightness), saturation);
            ASSERT_TRUE(belt.Palette);
            const PaletteEntry& first = (*belt.Palette)[0];
            EXPECT_EQ((Rgb{first.R, first.G, first.B}), mask);
            ASSERT_EQ(belt.Processed->BitsPerPixel(), 8);
            EXPECT_EQ(belt.Processed->Colors(), *belt.Palette);
            // Even pixels had index 0 or 3, both magenta, and must now all have index 0. For 12 x
            // 10 pixels that is 60 of the 120.
            for (std::size_t i = 0; i < belt.Bitmap.Pixels().size(); i += 2) {
                ASSERT_EQ(belt.Processed->Pixels()[i], 0) << i;
            }
            EXPECT_NE(belt.Palette, body.Palette);
            // The two unmasked textures share a palette in modes 1 and 2 only, while the masked
            // one has its own even when the whole project shares.
            EXPECT_EQ(body.Palette == legs.Palette, mode != 0);
        }
    }
}

// A true-colour image in the masked section: a palette of its own whose
// entry 0 is the project's key colour (after the post-process), taken by the
// key pixels only; a changed key colour remakes it, with a cache too.
TEST_F(GeneratePalettesTest, TrueColourMaskedTextureKeepsOnlyTheKeyAtZero) {
    // Lives across all four rounds, so it still knows textures of deleted skins and the former key
    // colour when the next round begins; neither may lead to an old result.
    PaletteCache cache;
    for (const Rgb key : {Rgb{255, 0, 255}, Rgb{0, 128, 255}}) {
        for (auto [brightness, saturation] : {std::pair{50, 50}, {65, 30}}) {
            SCOPED_TRACE(testing::Message()
                         << int{key.G} << ", " << brightness << "/" << saturation);
            DeleteSkins();
            project.Options.MaskColor = key;
            project.Options.Brightness = brightness;
            project.Options.Saturation = saturation;
            ProjectNode& skin = project.AddSkin("abcd", "Skin");
            Bitmap image = Colourful(12, 10, 3);
            std::vector<bool> keyed(120);
            // Treats the rows as one run of 120 pixels of three bytes. Pixels 0, 7, 14 and so on
            // to 119 get the key, 18 in all.
            for (std::size_t i = 0; i < 120; ++i) {
                std::uint8_t* p = image.Pixels().data() + i * 3;
                if (i % 7 == 0) {
                    keyed[i] = true;
                    p[0] = key.R, p[1] = key.G, p[2] = key.B;
                } else if (i % 7 == 3) {
                    p[0] = key.R, p[1] = key.G, p[2] = static_cast<std::uint8_t>(key.B - 1);
                }
            }
            TObjetoTextura& body = Add(skin, 1, "", Colourful(16, 16, 1));
            TObjetoTextura& belt = Add(skin, 4, "", image);
            project.Sort();
            GeneratePalettes(project, prompt, &cache);

            const Rgb adjusted =
                AdjustSaturationColor(AdjustBrightnessColor(key, brightness), saturation);
            ASSERT_TRUE(belt.Palette);
            const PaletteEntry& first = (*belt.Palette)[0];
            EXPECT_EQ((Rgb{first.R, first.G, first.B}), adjusted);
            ASSERT_EQ(belt.Processed->BitsPerPixel(), 8);
            EXPECT_EQ(belt.Processed->Colors(), *belt.Palette);
            for (std::size_t i = 0; i < 120; ++i) {
                // Works both ways: a key pixel must have index 0, and any other pixel must not.
                EXPECT_EQ(belt.Processed->Pixels()[i] == 0, keyed[i]) << i;
            }
            EXPECT_NE(belt.Palette, body.Palette);
        }
    }
}

// After one texture changed only its processed copy is remade, and only the
// palette of its group: its own (mode 0), its skin's (mode 1) or the shared
// one (mode 2); the masked texture keeps its own palette in every mode.
TEST_F(GeneratePalettesTest, RegenerationRedoesOnlyTheChangedTexturesWork) {
    PaletteCache cache;
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        DeleteSkins();
        // Empties the cache so that the first run of each mode does all its work and the second
        // run is the only one that can reuse anything.
        cache.Clear();
        project.Options.ReducePalettes = mode;
        ProjectNode& first = project.AddSkin("aaaa", "First");
        ProjectNode& second = project.AddSkin("bbbb", "Second");
        TObjetoTextura& body = Add(first, 1, "", Colourful(16, 16, 1));
        TObjetoTextura& changed = Add(first, 2, "", Colourful(16, 16, 2));
        TObjetoTextura& belt = Add(first, 4, "", MaskedImage(8, 8));
        TObjetoTextura& other = Add(second, 1, "", Colourful(16, 16, 3));
        project.Sort();
        GeneratePalettes(project, prompt, &cache);

        const std::vector<TObjetoTextura*> textures = Textures();
        // Addresses of the pixel buffers: a processed copy that is kept keeps its buffer, so the
        // address shows whether it was left alone.
        std::vector<const std::uint8_t*> copies;
        std::vector<std::shared_ptr<const Palette>> before; // held: no address is reused
        for (TObjetoTextura* texture : textures) {
            copies.push_back(texture->Processed->Pixels().data());
            before.push_back(texture->Palette);
        }
        // Flipping all bits changes the byte whatever it held. Byte 10 is the middle byte of the
        // fourth pixel. The write goes straight into the buffer, so BitmapChanged has to follow
        // it.
        changed.Bitmap.Pixels()[10] ^= 0xFF;
        changed.BitmapChanged();
        GeneratePalettes(project, prompt, &cache);

        for (std::size_t i = 0; i < textures.size(); ++i) {
            const TObjetoTextura* texture = textures[i];
            // With body, changed, belt and other in tree order, the palettes remade are those of
            // changed alone in mode 0, of body and changed in mode 1, and of all but belt in mode
            // 2.
            const bool sameGroup = texture == &changed || (mode == 1 && texture == &body) ||
                                   (mode == 2 && (texture == &body || texture == &other));
            EXPECT_EQ(texture->Processed->Pixels().data() != copies[i], texture == &changed) << i;
            EXPECT_EQ(texture->Palette != before[i], sameGroup) << i;
        }
        EXPECT_EQ(belt.Palette, before[2]);
    }
}

// The copies and palettes do not depend on the thread count, with the cache
// or without it.
TEST_F(GeneratePalettesTest, ManyThreadsGiveWhatOneGives) {
    project.Options.Brightness = 60;
    project.Options.Saturation = 35;
    // Twelve textures from nine different seeds and three masked images of different heights, so a
    // result delivered to the wrong texture would show.
    for (int skin = 0; skin < 3; ++skin) {
        ProjectNode& node = project.AddSkin("s" + std::to_string(skin), "Skin");
        Add(node, 1, "", Colourful(24, 16, skin * 3 + 1));
        Add(node, 2, "", Colourful(16, 16, skin * 3 + 2));
        Add(node, 3, "", Colourful(8, 16, skin * 3 + 3));
        Add(node, 4, "", MaskedImage(8, 6 + skin));
    }
    project.Sort();
    // Copies the values, because the next run replaces what the textures point to.
    const auto results = [&] {
        std::vector<std::pair<Bitmap, Palette>> out;
        for (TObjetoTextura* texture : Textures()) {
            out.emplace_back(*texture->Processed, *texture->Palette);
        }
        return out;
    };
    // One flag for each pair of textures, 66 for twelve. Comparing values alone would miss
    // palettes that are equal but no longer shared.
    const auto sharing = [&] {
        const std::vector<TObjetoTextura*> textures = Textures();
        std::vector<bool> out;
        for (std::size_t i = 0; i < textures.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                out.push_back(textures[i]->Palette == textures[j]->Palette);
            }
        }
        return out;
    };
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        project.Options.ReducePalettes = mode;
        GeneratePalettes(project, prompt, nullptr, 1);
        const auto one = results();
        const auto shared = sharing();
        // Includes more threads than there are textures, so some of them may find nothing to do.
        for (int threads : {2, 5, 16}) {
            SCOPED_TRACE(threads);
            GeneratePalettes(project, prompt, nullptr, threads);
            EXPECT_EQ(results(), one);
            EXPECT_EQ(sharing(), shared);
            PaletteCache cache;
            GeneratePalettes(project, prompt, &cache, threads);
            EXPECT_EQ(results(), one);
            EXPECT_EQ(sharing(), shared);
        }
    }
}

// A prompt whose event processing fails, as a window closing mid-way might.
class FailingPrompt : public test::RecordingPrompt {
public:
    // Waits now open: raised by BeginWait and lowered by EndWait, so anything but zero at the end
    // means an unbalanced pair.
    int Waits = 0;
    void BeginWait(const std::string& text, bool progress) override {
        ++Waits;
        RecordingPrompt::BeginWait(text, progress);
    }
    void EndWait() override { --Waits; }
    void ProcessEvents() override {
        // Lets two calls through and throws from the third on, when the busy state and the wait
        // have been entered.
        if (++EventsProcessed > 2) {
            throw PelliscaError("stopped");
        }
    }
};

TEST_F(GeneratePalettesTest, FailureStillEndsBusyAndWait) {
    ProjectNode& skin = project.AddSkin("abcd", "Skin");
    Add(skin, 1, "", Colourful(4, 4, 1));
    FailingPrompt failing;
    // Needs at least three rounds of event processing even for a single 4 x 4 texture; with fewer,
    // nothing would throw.
    EXPECT_THROW(GeneratePalettes(project, failing), PelliscaError);
    EXPECT_EQ(failing.BusyDepth, 0);
    EXPECT_EQ(failing.Waits, 0);
}

TEST_F(GeneratePalettesTest, CachedRegenerationEqualsAFullOne) {
    PaletteCache cache;
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        DeleteSkins();
        cache.Clear();
        project.Options.ReducePalettes = mode;
        project.Options.Brightness = 60;
        ProjectNode& first = project.AddSkin("aaaa", "First");
        ProjectNode& second = project.AddSkin("bbbb", "Second");
        Add(first, 1, "", Colourful(16, 16, 1));
        TObjetoTextura& changed = Add(first, 2, "", Colourful(16, 16, 2));
        Add(first, 4, "", MaskedImage(8, 8));
        Add(second, 1, "", Colourful(16, 16, 3));
        project.Sort();
        GeneratePalettes(project, prompt, &cache);
        // One entry for each texture, not for each palette: the count is 4 in mode 2 as well,
        // where three textures share.
        EXPECT_EQ(cache.Size(), 4u);

        // Paint on one texture, then change the options: each time the
        // cached run must give what a run from scratch gives.
        const auto check = [&] {
            GeneratePalettes(project, prompt, &cache);
            std::vector<Bitmap> processed;
            std::vector<Palette> palettes;
            // Addresses are compared only with others of the same run. The run without cache may
            // replace every palette, so only the pattern of sharing can be compared between the
            // two.
            std::vector<const Palette*> identity;
            for (TObjetoTextura* texture : Textures()) {
                processed.push_back(*texture->Processed);
                palettes.push_back(*texture->Palette);
                identity.push_back(texture->Palette.get());
            }
            // Overwrites the results in the same textures, which is why the cached ones were
            // copied out first.
            GeneratePalettes(project, prompt);
            const std::vector<TObjetoTextura*> textures = Textures();
            for (std::size_t i = 0; i < textures.size(); ++i) {
                EXPECT_EQ(*textures[i]->Processed, processed[i]) << i;
                EXPECT_EQ(*textures[i]->Palette, palettes[i]) << i;
                for (std::size_t j = 0; j < i; ++j) {
                    EXPECT_EQ(textures[i]->Palette == textures[j]->Palette,
                              identity[i] == identity[j]);
                }
            }
        };
        changed.Bitmap.Pixels()[10] ^= 0xFF;
        changed.BitmapChanged();
        check();
        project.Options.Saturation = 70;
        check();
        check(); // nothing changed

        // A texture replaced by a new one, which may well take the old
        // one's address.
        ProjectNode* legs = first.FindSection(2);
        // Takes out the texture that changed refers to, so that reference must not be used from
        // here on.
        legs->RemoveChild(*legs->Children().front());
        Add(first, 2, "", Colourful(16, 16, 9));
        check();

        // A texture removed leaves the cache.
        ProjectNode* section = second.FindSection(1);
        section->RemoveChild(*section->Children().front());
        GeneratePalettes(project, prompt, &cache);
        // Four textures less the removed one. An entry left behind by the texture replaced above
        // would make the count 4, so this covers that one too.
        EXPECT_EQ(cache.Size(), 3u);
    }
}

} // namespace
} // namespace pellisca
