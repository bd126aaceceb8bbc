/*
 * Reads the settings and the recent-projects list from an INI file once, when a Settings object is
 * built, and answers later reads from memory. The setters load the file afresh, change one key and
 * save, so what was written to it since construction is kept. Changes to the recent list stay in
 * memory until SaveRecent runs.
 */
#include "platform/Settings.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <algorithm>
#include <exception>

namespace pellisca {

namespace {

constexpr const char* ConfigurationSection = "Configuration";
constexpr const char* RecentSection = "MRU";

std::string ItemKey(std::size_t index) {
    return "Item_" + std::to_string(index);
}

} // namespace

// Paths are compared byte for byte, so two spellings of one file take two entries. An empty path
// is refused because the constructor reads an empty item as no entry.
void RecentProjects::Add(const std::string& path) {
    // A path with a line break cannot be stored in the settings file.
    if (path.empty() || path.find_first_of("\r\n") != std::string::npos) {
        return;
    }
    std::erase(items_, path);
    items_.push_back(path);
    if (items_.size() > MaxItems) {
        // With 11 entries this erases 11 - 10 = 1 from the front, the oldest.
        items_.erase(items_.begin(), items_.begin() + (items_.size() - MaxItems));
    }
}

std::filesystem::path Settings::DefaultFile() {
    return HomeFolder::Get() / "pellisca.ini";
}

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    IniFile ini;
    try {
        ini = IniFile::Load(file_);
    } catch (const std::exception&) {
        return; // an unreadable settings file gives the defaults
    }
    loadAnimations_ = ini.ReadBool(ConfigurationSection, "LoadAnimations", true);
    advancedMode_ = ini.ReadBool(ConfigurationSection, "AdvancedMode", false);
    gameDirectory_ = ini.ReadString(ConfigurationSection, "UnrealTournamentDirectory");
    imageEditor_ = ini.ReadString(ConfigurationSection, "ImageEditor");

    // Item_9 down to Item_0, each put in front: Item_0 ends up first (oldest).
    std::vector<std::string> saved;
    // The test comes before the decrement, so the unsigned index runs from 9 to 0 and stops
    // without wrapping.
    for (std::size_t i = RecentProjects::MaxItems; i-- > 0;) {
        std::string item = ini.ReadString(RecentSection, ItemKey(i));
        if (!item.empty()) {
            saved.insert(saved.begin(), item);
        }
    }
    for (const std::string& item : saved) {
        // Going through Add applies its rules to a hand-edited file too: of two equal items only
        // the later place remains.
        recent_.Add(item);
    }
}

void Settings::SetLoadAnimations(bool value) {
    loadAnimations_ = value;
    IniFile ini = IniFile::Load(file_);
    ini.WriteBool(ConfigurationSection, "LoadAnimations", value);
    ini.Save(file_);
}

void Settings::SetAdvancedMode(bool value) {
    IniFile ini = IniFile::Load(file_);
    ini.WriteBool(ConfigurationSection, "AdvancedMode", value);
    ini.Save(file_);
    // Set after Save, so an exception on the way leaves the old value in memory.
    advancedMode_ = value;
}

void Settings::SetUnrealTournamentDirectory(const std::string& value) {
    IniFile ini = IniFile::Load(file_);
    ini.WriteString(ConfigurationSection, "UnrealTournamentDirectory", value);
    ini.Save(file_);
    gameDirectory_ = value;
}

void Settings::SetImageEditor(const std::string& value) {
    IniFile ini = IniFile::Load(file_);
    ini.WriteString(ConfigurationSection, "ImageEditor", value);
    ini.Save(file_);
    imageEditor_ = value;
}

void Settings::SaveRecent() const {
    IniFile ini = IniFile::Load(file_);
    // Without this, a list that got shorter would leave its old higher-numbered items in the file.
    ini.EraseSection(RecentSection);
    const auto& items = recent_.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        ini.WriteString(RecentSection, ItemKey(i), items[i]);
    }
    ini.Save(file_);
}

} // namespace pellisca
