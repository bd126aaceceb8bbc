#include "project/TObjetoTextura.h"

#include "compiler/TexturePreparation.h"
#include "platform/ImageLoader.h"
#include "project/TextureNaming.h"

#include <atomic>
#include <system_error>

namespace pellisca {

std::int64_t ReadFileTime(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return NoFileTime;
    }
    auto time = std::filesystem::last_write_time(file, ec);
    if (ec) {
        return NoFileTime;
    }
    return static_cast<std::int64_t>(time.time_since_epoch().count());
}

std::uint64_t TObjetoTextura::NewBitmapRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::string TObjetoTextura::FaceName() const {
    return FaceOfDescription(Description);
}

void LoadTextureImage(TObjetoTextura& texture, const TModeloPart& part) {
    pellisca::Bitmap image = LoadImageFile(texture.Filename);
    PrepareBitmapForSection(image, part);
    texture.Bitmap = std::move(image);
    texture.BitmapChanged();
    texture.FileTime = ReadFileTime(texture.Filename);
    texture.Wire = part.Wire;
}

std::unique_ptr<TObjetoTextura> CreateTexture(const std::string& identifier,
                                              const std::string& description,
                                              const std::filesystem::path& filename,
                                              const TModeloPart& part) {
    auto texture = std::make_unique<TObjetoTextura>();
    texture->Identifier = identifier;
    texture->Description = description;
    texture->Filename = filename;
    LoadTextureImage(*texture, part);
    return texture;
}

} // namespace pellisca
