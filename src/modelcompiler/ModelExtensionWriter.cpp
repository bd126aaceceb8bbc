#include "modelcompiler/ModelExtensionWriter.h"

#include "modelcompiler/ModelWireBitmaps.h"
#include "models/WireBitmap.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/ZipArchive.h"

#include <optional>
#include <system_error>

namespace pellisca {

namespace {

void CheckBaseName(const std::string& base) {
    bool bad = base.empty() || base == "." || base == "..";
    for (char c : base) {
        auto u = static_cast<unsigned char>(c);
        bad = bad || u < 0x20 || c == '/' || c == '\\' || c == ':';
    }
    if (bad) {
        throw PelliscaError("\"" + base + "\" cannot name a model's files.");
    }
}

std::filesystem::path CustomModelsFolder(const ModelExtensionInput& input) {
    auto home = input.Home.empty() ? HomeFolder::Get() : input.Home;
    auto folder = home / "CustomModels";
    if (auto found = FindExistingPath(folder)) {
        folder = *found;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        throw PelliscaError("Cannot create the folder " + folder.string() + ": " +
                            (ec ? ec.message() : "a file has its name"));
    }
    return folder;
}

// The file of that name in folder, matched without letter case when one
// exists, so a new model replaces its older self rather than sitting beside it.
std::filesystem::path FileIn(const std::filesystem::path& folder, const std::string& name) {
    auto path = folder / name;
    auto found = FindExistingPath(path);
    return found ? *found : path;
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// Wire bitmaps are long runs of one nibble broken by lines: deflate's
// deepest search (level 9) spends about 15 ms on each; the archive writer
// compresses the bitmaps on several threads at once.
constexpr int WireLevel = 9;
// A mesh file is mostly packed vertices that deflate's deeper levels hardly
// shrink further; its megabytes would cost the most time at level 9.
constexpr int MeshLevel = 1;

std::string ModelText(const TObjeto3D& objeto, const ModelExtensionInput& input) {
    std::string text;
    for (const auto& line : ModelExtensionLines(objeto, input)) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Writes every file or none: on a failure the files already written get
// their old contents back (or are removed when they are new).
void WriteAll(const std::vector<std::pair<std::filesystem::path, ZipEntry>>& files) {
    std::vector<std::optional<std::vector<std::uint8_t>>> before;
    for (const auto& [path, entry] : files) {
        std::error_code ec;
        before.push_back(std::filesystem::is_regular_file(path, ec)
                             ? std::optional(ReadFileBytes(path))
                             : std::nullopt);
    }
    std::size_t written = 0;
    try {
        for (; written < files.size(); ++written) {
            WriteFileAtomic(files[written].first, files[written].second.Data);
        }
    } catch (...) {
        for (std::size_t k = 0; k < written; ++k) {
            try {
                if (before[k]) {
                    WriteFileAtomic(files[k].first, *before[k]);
                } else {
                    std::error_code ec;
                    std::filesystem::remove(files[k].first, ec);
                }
            } catch (const std::exception&) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
}

} // namespace

ModelExtensionResult WriteModelExtension(const TObjeto3D& objeto, const ModelExtensionInput& input,
                                         Prompt& prompt) {
    auto status = [&](const std::string& text) {
        if (input.Status) {
            input.Status(text);
        }
    };
    CheckBaseName(input.BaseName);
    const auto& base = input.BaseName;
    ModelExtensionResult result;
    result.Notes = SectionNotes(objeto, input);
    auto folder = CustomModelsFolder(input);

    // An existing model is replaced only after a Yes; No changes nothing of
    // it. A packed compile also replaces a plain model of the same name.
    auto existing = FileIn(folder, base + (input.UseCompression ? ".plkez" : ".plke"));
    if (!IsFile(existing) && input.UseCompression) {
        existing = FileIn(folder, base + ".plke");
    }
    if (IsFile(existing) && !prompt.Ask("Warning", "The PLKE file already exists, overwrite?")) {
        result.ModelFile = existing;
        return result;
    }

    status("Creating wire bitmap files");
    std::vector<ZipEntry> entries;
    for (const SectionWire& section : SectionWires(objeto, input)) {
        if (auto wire = DrawWireBitmap(objeto, section.Materials)) {
            entries.push_back({WireFileName(base, section.Number),
                               EncodeBmp(*wire, BmpFormat::Indexed4), WireLevel});
        }
    }

    status("Creating model extension file");
    auto text = ModelText(objeto, input);
    const std::string modelName = base + ".plke";
    entries.push_back({modelName, std::vector<std::uint8_t>(text.begin(), text.end())});
    if (!input.MeshFile.empty()) {
        entries.push_back({base + ".plkm", input.MeshFile, MeshLevel});
    }

    if (input.UseCompression) {
        auto archive = FileIn(folder, base + ".plkez");
        ZipArchive::Write(archive, entries);
        // Plain files of the same names would be read as a second model.
        for (const auto& entry : entries) {
            auto plain = FindExistingPath(folder / entry.Name);
            std::error_code ec;
            if (plain) {
                std::filesystem::remove(*plain, ec);
            }
        }
        result.FilesWritten.push_back(archive);
        result.ModelFile = archive;
        result.ModelFileWritten = true;
        return result;
    }

    auto modelFile = FileIn(folder, modelName);
    std::vector<std::pair<std::filesystem::path, ZipEntry>> files;
    for (auto& entry : entries) {
        if (entry.Name == modelName) {
            files.emplace_back(modelFile, std::move(entry));
        } else {
            auto path = FileIn(folder, entry.Name);
            files.emplace_back(path, std::move(entry));
        }
    }
    WriteAll(files);
    for (const auto& file : files) {
        result.FilesWritten.push_back(file.first);
    }
    result.ModelFile = modelFile;
    result.ModelFileWritten = true;
    return result;
}

} // namespace pellisca
