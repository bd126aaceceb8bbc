#include "project/CompileHighResolution.h"

#include "imaging/ColorAdjust.h"
#include "imaging/MipMaps.h"
#include "platform/Error.h"
#include "platform/ImageLoader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <optional>

namespace pellisca {

namespace {

// The section's mip rule for a copy of that size.
int CopyMipCount(int width, int height, const TModeloPart& part, bool onlyFirstMipMap) {
    if (onlyFirstMipMap || part.Has(SectionFlag::OneMipMap)) {
        return 1;
    }
    return FloorLog2(std::min(width, height)) + 1;
}

std::string SizeText(std::size_t bytes) {
    char text[32];
    if (bytes >= 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    } else {
        std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024.0);
    }
    return text;
}

// A texture's own high-resolution image with the brightness and saturation
// its processed image has.
Bitmap HighResolutionSource(const std::filesystem::path& file, const ProjectOptions& options) {
    Bitmap image;
    try {
        image = LoadImageFile(file);
    } catch (const std::exception& error) {
        throw PelliscaError("The high-resolution image " + file.string() + " cannot be read: " +
                            error.what() + ". Put it back, or turn the high-resolution copy off.");
    }
    if (image.BitsPerPixel() != 24) {
        image = image.To24Bit();
    }
    AdjustBrightness(image, options.Brightness);
    AdjustSaturation(image, options.Saturation);
    return image;
}

} // namespace

std::vector<TCompressedMip> MakeHighResolutionCopy(const Project& project, const ProjectNode& node,
                                                   int textureWidth, int textureHeight,
                                                   int threads) {
    if (project.Options.HighResolution != HighResolutionCopy::Dxt1) {
        return {};
    }
    const ProjectNode* section = node.Section();
    const TObjetoTextura& texture = node.Texture();
    // The renderers that draw the copy do not mask it.
    if (section == nullptr || section->Part().Has(SectionFlag::Masked) || !texture.Processed ||
        texture.Processed->Empty()) {
        return {};
    }
    // A texture kept at a size that is no power of two (a section that cannot
    // be resampled) has no copy: its blocks and levels would not halve evenly.
    if (!std::has_single_bit(static_cast<unsigned>(std::max(textureWidth, 0))) ||
        !std::has_single_bit(static_cast<unsigned>(std::max(textureHeight, 0)))) {
        return {};
    }
    std::optional<Bitmap> own;
    if (!texture.HighResolutionFile.empty()) {
        own = HighResolutionSource(texture.HighResolutionFile, project.Options);
    }
    const Bitmap& source = own ? *own : *texture.Processed;
    const TCopySize size =
        HighResolutionSize(source.Width(), source.Height(), textureWidth, textureHeight);
    const int count =
        CopyMipCount(size.Width, size.Height, section->Part(), project.Options.OnlyFirstMipMap);
    return BuildDxt1Chain(source, size.Width, size.Height, count, threads);
}

std::string HighResolutionNote(const THighResolutionSummary& summary) {
    if (summary.Textures.empty()) {
        return {};
    }
    std::string names;
    for (const std::string& name : summary.Textures) {
        names += (names.empty() ? "" : ", ") + name;
    }
    const std::size_t count = summary.Textures.size();
    return "High-resolution copies (DXT1) of " + std::to_string(count) +
           (count == 1 ? " texture: " : " textures: ") + names + ". The package grew by " +
           SizeText(summary.Bytes) + ".";
}

} // namespace pellisca
