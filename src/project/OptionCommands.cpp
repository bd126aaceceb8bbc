/*
 * Replaces the project's options as a whole, apart from the file encoding, and announces a texture
 * change when the palette mode, quality or mask colour came out different.
 */
#include "project/OptionCommands.h"

namespace pellisca {

void ChangeOptions(Project& project, const ProjectOptions& options) {
    const int oldPalettes = project.Options.ReducePalettes;
    const PaletteQuality oldQuality = project.Options.Quality;
    const Rgb oldMask = project.Options.MaskColor;
    const TextEncoding encoding = project.Options.FileEncoding;
    project.Options = options;
    project.Options.FileEncoding = encoding;
    // A model with masked sections keeps one palette per texture.
    if (project.Model().HasMasked) {
        project.Options.ReducePalettes = 0;
    }
    project.Modified = true;
    // Compared after the override above: on a model with masked sections a switch from mode 0 to 1
    // ends at 0 and announces nothing by itself.
    if (project.Options.ReducePalettes != oldPalettes || project.Options.Quality != oldQuality ||
        project.Options.MaskColor != oldMask) {
        project.Refresh().TexturesChanged(project);
    }
}

} // namespace pellisca
