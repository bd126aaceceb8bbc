#include "project/TextureWatch.h"

#include "editor/TextureEditorHistory.h"
#include "imaging/TexturePreparation.h"
#include "platform/Error.h"
#include "platform/ImageLoader.h"

namespace pellisca {

namespace {

std::string ReloadQuestion(const std::filesystem::path& file) {
    return "The texture file \"" + file.string() +
           "\" was changed on disk, and it has paint strokes that are not saved.\n\n"
           "Reload it from the file and lose your edits? No keeps your edits.";
}

} // namespace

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
        if (texture.Missing) {
            // The file is back in place: the texture takes its image.
            try {
                LoadTextureImage(texture, node.Section()->Part());
                changed = true;
            } catch (const std::exception&) {
                // Still missing for the program; read again on the file's next change.
                texture.FileTime = time;
            }
            return;
        } else if (time == NoFileTime) {
            prompt.Message("WARNING",
                           "The texture file \"" + texture.Filename.string() +
                               "\" has been deleted!",
                           MessageKind::Warning);
        } else if (texture.Modified &&
                   !prompt.Ask("Texture changed on disk", ReloadQuestion(texture.Filename))) {
            // The strokes stay; the same file time is not asked about again.
            texture.FileTime = time;
            return;
        } else {
            try {
                Bitmap image = LoadImageFile(texture.Filename);
                PrepareBitmapForSection(image, node.Section()->Part());
                // The image before is a step of the editor's history, so
                // the history's steps still fit the image.
                if (texture.History) {
                    texture.History->PushWhole(std::move(texture.Bitmap));
                }
                texture.Bitmap = std::move(image);
                texture.BitmapChanged();
                texture.Modified = false;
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
