#include "cli/TextureExport.h"

#include "packagelib/TextureSummary.h"
#include "platform/ImageFileWriter.h"

namespace pellisca::cli {

void ExportTextureMip(const TUTObject& texture, const std::filesystem::path& file) {
    IsBmpImageFile(file); // the type is refused before the texture is decoded
    WriteImageFile(DecodeFirstMip(texture), file);
}

} // namespace pellisca::cli
