/*
 * Changes the presets or the placement inside an existing model file, plain or packed, by editing
 * its parsed INI text and writing that back. Both writers check their values first and then share
 * one sequence: split the location, read the file, find the section, check the write bits, edit in
 * memory, write. A failure before the last step therefore leaves the file as it was. The section
 * is returned as written, so a caller can take over what the file now holds. The placement helpers
 * copy the nine values between a model and a plain record.
 */
#include "models/ModelPresetFile.h"

#include "models/ModelFiles.h"
#include "models/ModelPresets.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/ZipArchive.h"

#include <cmath>
#include <filesystem>

namespace pellisca {

namespace {

// Model files are a few kilobytes; a larger file is not one.
constexpr std::uintmax_t MaxModelFileBytes = 16u << 20;

// The file and section a Location names; for a packed model also the name
// of its model entry as the archive spells it.
struct ModelFileTarget {
    std::filesystem::path File;
    std::string Section;
    bool Packed = false;
    // Empty until ReadTarget fills it, and only for a packed model; WriteTarget relies on it.
    std::string Entry;
};

// Being noreturn, it can stand as the last statement of a function that returns a value, as in
// ModelEntryName.
[[noreturn]] void FailWrite(const std::filesystem::path& file, const std::string& reason) {
    throw PelliscaError("Cannot write " + file.string() + ": " + reason);
}

// Splits the location at its first '|': "CustomModels/Foo.plke|Model" gives the stored path
// "CustomModels/Foo.plke" and the section "Model". The path is resolved to a real one, but the
// file is not opened here.
ModelFileTarget TargetOf(const std::string& location) {
    std::string stored = GetField(location, '|', 0);
    ModelFileTarget target;
    target.Section = GetFieldRest(location, '|', 0);
    if (stored.empty() || target.Section.empty()) {
        throw PelliscaError("Cannot write the model file: the model's location \"" + location +
                            "\" names no model file and section");
    }
    target.File = ResolveStoredPath(stored);
    target.Packed = IsPackedModelFileName(target.File);
    return target;
}

// Write bits are checked rather than access(), which grants everything to
// the superuser: a file without any write bit is read-only for everybody.
void CheckNotReadOnly(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::perms perms = fs::status(file, ec).permissions();
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // One write bit of the three is enough to pass: mode 0444 fails and 0464 passes. When the
    // status cannot be read the check is skipped, so a missing file is not reported as read-only.
    if (!ec && fs::exists(fs::status(file, ec)) && (perms & write) == fs::perms::none) {
        FailWrite(file, "the file is read-only");
    }
}

// The archive's "<base>.plke" entry, exact name first, then in any letter case.
std::string ModelEntryName(const std::filesystem::path& archive) {
    const std::string wanted = archive.stem().string() + ".plke";
    auto names = ZipArchive::List(archive);
    // The exact name is tried over the whole list first, so for "Foo.plkez" an entry "Foo.plke"
    // wins even when "foo.plke" is listed before it.
    for (const std::string& name : names) {
        if (name == wanted) {
            return name;
        }
    }
    for (const std::string& name : names) {
        // Returns the archive's spelling rather than the wanted one, so that reading and replacing
        // address the same entry.
        if (SameText(name, wanted)) {
            return name;
        }
    }
    FailWrite(archive, "the archive has no entry " + wanted);
}

IniFile ParseBytes(const std::vector<std::uint8_t>& bytes) {
    return IniFile::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Takes the target by reference because it records the entry name there for the later write.
IniFile ReadTarget(ModelFileTarget& target) {
    if (!target.Packed) {
        return ParseBytes(ReadFileBytes(target.File, MaxModelFileBytes));
    }
    target.Entry = ModelEntryName(target.File);
    auto bytes = ZipArchive::ReadEntry(target.File, target.Entry, MaxModelFileBytes);
    if (!bytes) {
        FailWrite(target.File, "the archive has no entry " + target.Entry);
    }
    return ParseBytes(*bytes);
}

// Needs a target that went through ReadTarget, since a packed model is written under the entry
// name found there. For a packed model the call replaces that one entry.
void WriteTarget(const ModelFileTarget& target, const IniFile& ini) {
    const std::string text = ini.Text();
    if (!target.Packed) {
        WriteFileAtomic(target.File, text);
        return;
    }
    ZipArchive::ReplaceEntry(
        target.File, ZipEntry{target.Entry, std::vector<std::uint8_t>(text.begin(), text.end())});
}

// Reads the file, lets change edit the section in memory, writes the file
// back and returns the section as written.
template <typename Change>
IniSection RewriteModelSection(const std::string& location, Change change) {
    ModelFileTarget target = TargetOf(location);
    IniFile ini = ReadTarget(target);
    const IniSection* section = ini.FindSection(target.Section);
    if (section == nullptr) {
        FailWrite(target.File, "it has no section [" + target.Section + "]");
    }
    // Checked before the edit, so a read-only file is refused with nothing changed.
    CheckNotReadOnly(target.File);
    // A copy, because section points into the INI that change is about to edit; the pointer is not
    // used after this line.
    const std::string name = section->Name;
    change(ini, name);
    WriteTarget(target, ini);
    // Looked up afresh after the edit and returned by value, as the INI is local to this function.
    return *ini.FindSection(target.Section);
}

// Rejects NaN and both infinities; what names the value in the error text.
void CheckFinite(float value, const std::string& what) {
    if (!std::isfinite(value)) {
        throw PelliscaError("Cannot write " + what + ": it is not a finite number");
    }
}

// n of a key "Preset<n>" as readers look it up (decimal, no leading zero);
// 0 for any other key.
int PresetNumber(const std::string& key) {
    constexpr std::string_view prefix = "Preset";
    // At most nine digits are accepted, so the result is no more than 999999999 and fits an int.
    // "Preset" alone, "Preset0" and "Preset01" give 0, while "preset3" counts because the prefix
    // ignores letter case.
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 9 ||
        !StartsWithText(key, prefix) || key[prefix.size()] == '0') {
        return 0;
    }
    int number = 0;
    for (std::size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') {
            return 0;
        }
        // For "Preset12" number goes from 0 to 1 and then to 1 * 10 + 2 = 12.
        number = number * 10 + (key[i] - '0');
    }
    return number;
}

} // namespace

TModelPlacement PlacementOf(const TModelo& model) {
    // The values are matched by position, so their order must follow the field order of
    // TModelPlacement.
    return {model.ScaleX,  model.ScaleY, model.ScaleZ, model.OffsetX, model.OffsetY,
            model.OffsetZ, model.Pitch,  model.Roll,   model.Turn};
}

// The reverse of PlacementOf; it changes the model in memory only.
void SetPlacement(TModelo& model, const TModelPlacement& placement) {
    model.ScaleX = placement.ScaleX;
    model.ScaleY = placement.ScaleY;
    model.ScaleZ = placement.ScaleZ;
    model.OffsetX = placement.OffsetX;
    model.OffsetY = placement.OffsetY;
    model.OffsetZ = placement.OffsetZ;
    model.Pitch = placement.Pitch;
    model.Roll = placement.Roll;
    model.Turn = placement.Turn;
}

void CheckPresetName(std::string_view name) {
    if (name.find(';') != std::string_view::npos) {
        throw PelliscaError("The preset name \"" + std::string(name) + "\" cannot hold ';'");
    }
    // The name is stored on a single INI line, so a break would cut the preset short and leave the
    // rest as a line of its own.
    if (name.find_first_of("\r\n") != std::string_view::npos) {
        throw PelliscaError("A preset name cannot hold a line break");
    }
}

IniSection WritePresetsToModelFile(const std::string& location,
                                   const std::vector<TCameraPreset>& presets) {
    // The whole list is checked before the file is opened: one bad name or number rejects all
    // presets and leaves the file alone.
    for (const TCameraPreset& preset : presets) {
        CheckPresetName(preset.Name);
        for (float value : {preset.CameraX, preset.CameraY, preset.CameraZ, preset.TargetX,
                            preset.TargetY, preset.TargetZ}) {
            CheckFinite(value, "preset " + preset.Name);
        }
    }
    return RewriteModelSection(location, [&](IniFile& ini, const std::string& section) {
        for (std::size_t i = 0; i < presets.size(); ++i) {
            ini.WriteString(section, "Preset" + std::to_string(i + 1),
                            FormatPresetLine(presets[i]));
        }
        // Every later preset key is emptied, also those after a gap that
        // readers never reached, so none of them comes back behind the new list.
        for (IniEntry& entry : ini.FindSection(section)->Entries) {
            // With two presets and a file holding Preset1 to Preset4 and Preset7, the values of 3,
            // 4 and 7 are emptied while their keys stay. Other keys give 0, which is never above
            // the count, so they are kept even when the list is empty.
            if (!entry.Raw && PresetNumber(entry.Key) > static_cast<int>(presets.size())) {
                entry.Value.clear();
            }
        }
    });
}

TModelPlacement WritePositionToModelFile(const std::string& location,
                                         const TModelPlacement& placement) {
    // One table serves both the check and the write, so the two cover the same keys.
    const std::pair<const char*, float> values[] = {
        {"ScaleX", placement.ScaleX},   {"ScaleY", placement.ScaleY},
        {"ScaleZ", placement.ScaleZ},   {"OffsetX", placement.OffsetX},
        {"OffsetY", placement.OffsetY}, {"OffsetZ", placement.OffsetZ},
        {"Pitch", placement.Pitch},     {"Roll", placement.Roll},
        {"Turn", placement.Turn}};
    // Runs over all nine values before the file is read, so a bad one cannot leave a half-written
    // placement.
    for (const auto& [key, value] : values) {
        CheckFinite(value, key);
    }
    IniSection written =
        RewriteModelSection(location, [&](IniFile& ini, const std::string& section) {
            for (const auto& [key, value] : values) {
                // Five decimals are kept: 1.234567 is stored as "1.23457".
                ini.WriteString(section, key, FormatFixed(value, 5));
            }
        });
    // Reads the written text back, so the caller gets the rounded numbers a later load would give,
    // 1.23457 in the example above. The value passed in is only the fallback.
    auto number = [&](const char* key, float def) {
        return ParseFloatDef(Trim(written.Value(key)), def);
    };
    return {number("ScaleX", placement.ScaleX),   number("ScaleY", placement.ScaleY),
            number("ScaleZ", placement.ScaleZ),   number("OffsetX", placement.OffsetX),
            number("OffsetY", placement.OffsetY), number("OffsetZ", placement.OffsetZ),
            number("Pitch", placement.Pitch),     number("Roll", placement.Roll),
            number("Turn", placement.Turn)};
}

} // namespace pellisca
