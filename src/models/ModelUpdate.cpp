#include "models/ModelUpdate.h"

#include "models/ModelFileReader.h"
#include "models/ModelFileWriter.h"
#include "models/ModelPacker.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <system_error>

namespace pellisca {

void UpdatePlainModelFile(const std::filesystem::path& plainFile, const IniFile& ini,
                          TModelo& model) {
    auto index = FindModelSection(ini);
    if (!index) {
        return;
    }
    const IniSection& section = ini.Sections()[*index];
    std::string sectionName = section.Name;
    if (ToLower(sectionName) != "model") {
        // The file's own "Game" value keeps a game other than Unreal Tournament.
        auto game = model.GameIsUT ? GameToString(true) : section.Value("Game");
        // Replaced in one step: a failed write leaves the old file.
        WriteFileAtomic(plainFile, SecondLayoutText(model, game));
        std::error_code ec;
        std::filesystem::remove(plainFile.parent_path() / (plainFile.stem().string() + ".plkm"),
                                ec);
        sectionName = "Model";
    }
    auto archive = PackModelFile(plainFile, model);
    model.Location = ToStoredPath(archive) + "|" + sectionName;
}

} // namespace pellisca
