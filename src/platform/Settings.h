#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pellisca {

// The recent-projects list: at most 10 paths, oldest first.
class RecentProjects {
public:
    static constexpr std::size_t MaxItems = 10;
    // Moves a present path to the end; drops the first when an eleventh arrives.
    void Add(const std::string& path);
    const std::vector<std::string>& Items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    std::vector<std::string> items_;
};

// The settings file in the home folder ("pellisca.ini"): [Configuration]
// LoadAnimations, AdvancedMode, UnrealTournamentDirectory and ImageEditor, [MRU] Item_0.. with
// User_0.. A missing or unreadable file gives the defaults.
class Settings {
public:
    static std::filesystem::path DefaultFile(); // HomeFolder / "pellisca.ini"
    explicit Settings(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }
    bool LoadAnimations() const { return loadAnimations_; }
    // File > "Show Advanced Mode", kept between runs; off by default.
    bool AdvancedMode() const { return advancedMode_; }
    const std::string& UnrealTournamentDirectory() const { return gameDirectory_; }
    // The program that opens texture files; empty: the desktop's default one.
    const std::string& ImageEditor() const { return imageEditor_; }
    RecentProjects& Recent() { return recent_; }
    const RecentProjects& Recent() const { return recent_; }

    // Written at once into the file, other keys kept.
    void SetLoadAnimations(bool value);
    void SetAdvancedMode(bool value);
    void SetUnrealTournamentDirectory(const std::string& value);
    void SetImageEditor(const std::string& value);
    // Erases [MRU] and writes Item_0.. in list order.
    void SaveRecent() const;

private:
    std::filesystem::path file_;
    bool loadAnimations_ = true;
    bool advancedMode_ = false;
    std::string gameDirectory_;
    std::string imageEditor_;
    RecentProjects recent_;
};

} // namespace pellisca
