#include "compiler/TexturePreparation.h"
#include "platform/Error.h"
#include "platform/ImageLoader.h"
#include "project/ProjectFile.h"

namespace pellisca {

bool CheckTextureFiles(Project& project, Prompt& prompt) {
    bool changed = false;
    ForEachNode(project.Root(), [&](ProjectNode& node) {
        if (node.Level() != NodeLevel::Texture) {
            return;
        }
        TObjetoTextura& texture = node.Texture();
        const std::int64_t time = ReadFileTime(texture.Filename);
        if (time == texture.FileTime) {
            return;
        }
        if (time == NoFileTime) {
            prompt.Message("WARNING",
                           "The texture file \"" + texture.Filename.string() +
                               "\" has been deleted!",
                           MessageKind::Warning);
        } else {
            try {
                Bitmap image = LoadImageFile(texture.Filename);
                PrepareBitmapForSection(image, node.Section()->Part());
                texture.Bitmap = std::move(image);
            } catch (const std::exception&) {
                // A file still being written is read again on its next change.
            }
        }
        texture.FileTime = time;
        changed = true;
    });
    return changed;
}

bool RefreshTextures(Project& project, Prompt& prompt) {
    try {
        bool changed = CheckTextureFiles(project, prompt);
        if (changed) {
            project.Refresh().TexturesChanged(project);
        }
        return changed;
    } catch (...) {
        RethrowWithContext("RefreshTextures");
    }
}

} // namespace pellisca
