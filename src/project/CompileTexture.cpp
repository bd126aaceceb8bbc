#include "project/CompileTexture.h"

#include "imaging/FineMipMaps.h"
#include "imaging/MipCount.h"
#include "imaging/TexturePreparation.h"

namespace pellisca {

namespace {

// Keeps the messages; the image work asks no questions.
class MessageRecorder : public SilentPrompt {
public:
    explicit MessageRecorder(std::vector<TPromptMessage>& messages) : messages_(messages) {}
    void Message(const std::string& caption, const std::string& text, MessageKind kind) override {
        messages_.push_back({caption, text, kind});
    }

private:
    std::vector<TPromptMessage>& messages_;
};

bool SameColours(const Palette& a, const Palette& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].R != b[i].R || a[i].G != b[i].G || a[i].B != b[i].B) {
            return false;
        }
    }
    return true;
}

// An 8-bit level halved as HalveBitmap halves colours: each new pixel is the
// index of the top-left pixel of its 2 x 2 block.
Bitmap HalveIndices(const Bitmap& level) {
    Bitmap half(level.Width() / 2, level.Height() / 2, 8);
    half.Colors() = level.Colors();
    for (int y = 0; y < half.Height(); ++y) {
        const std::uint8_t* in = level.Row(y * 2);
        std::uint8_t* out = half.Row(y);
        for (int x = 0; x < half.Width(); ++x) {
            out[x] = in[x * 2];
        }
    }
    return half;
}

// The mipmaps of one texture. An 8-bit image already mapped onto the
// texture's palette (a masked texture kept at its size) keeps its indices in
// every level, the smaller levels point-sampled as the colours would be:
// mapping its colours again could move a pixel onto the mask entry (a colour
// next to it in the lookup's cells), or off it.
TMipMaps TextureMips(const Bitmap& image, int count, const Palette& palette,
                     PaletteQuality quality) {
    TMipMaps mips = BuildMipMaps(image, count, palette, quality);
    if (image.BitsPerPixel() == 8 && SameColours(image.Colors(), palette)) {
        mips.Mips.front() = image;
        mips.Mips.front().Colors() = palette;
        for (std::size_t i = 1; i < mips.Mips.size(); ++i) {
            mips.Mips[i] = HalveIndices(mips.Mips[i - 1]);
        }
    }
    return mips;
}

} // namespace

TPreparedTexture PrepareCompiledTexture(const Project& project, const ProjectNode& node) {
    TPreparedTexture prepared;
    const TObjetoTextura& texture = node.Texture();
    const ProjectNode* section = node.Section();
    if (!texture.Processed || !texture.Palette || !section) {
        return prepared;
    }
    try {
        const TModeloPart& part = section->Part();
        const Palette& palette = *texture.Palette;
        Bitmap image = *texture.Processed;
        MessageRecorder recorder(prepared.Messages);
        FitTextureToSection(image, section->Caption(), part, recorder);
        const int count = MipCount(image, part, project.Options.OnlyFirstMipMap);
        prepared.Mips = TextureMips(image, count, palette, project.Options.Quality);
        const Bitmap& source = *texture.Processed;
        if (!part.Has(SectionFlag::Masked) && source.BitsPerPixel() == 8 &&
            source.Width() == image.Width() && source.Height() == image.Height() &&
            SameColours(source.Colors(), palette)) {
            // A paletted file on its own palette: its indices are the first
            // level as they are, the smaller ones mapped from its colours.
            prepared.Mips.Mips.front() = source;
            prepared.Mips.Mips.front().Colors() = palette;
        }
        prepared.MipZero = MipZeroColor(image, palette, project.Options.Quality);
    } catch (...) {
        prepared.Error = std::current_exception();
    }
    return prepared;
}

void ReplayPreparation(const TPreparedTexture& prepared, Prompt& prompt) {
    for (const TPromptMessage& message : prepared.Messages) {
        prompt.Message(message.Caption, message.Text, message.Kind);
    }
    if (prepared.Error) {
        std::rethrow_exception(prepared.Error);
    }
}

} // namespace pellisca
