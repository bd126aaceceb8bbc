#pragma once

#include "models/TModelo.h"
#include "project/ProjectOptions.h"
#include "project/ProjectRefresh.h"
#include "project/ProjectTree.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pellisca {

// An open project: the working model (a copy of a catalog entry), the
// project file, the options and the tree. Section nodes point into the
// working model, so a project is neither copied nor moved.
class Project {
public:
    // The working model is assigned from the catalog entry; the tree gets its
    // root "<file name without extension> (<prefix>)".
    Project(const TModelo& catalogEntry, std::filesystem::path projectFile);
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    const TModelo& Model() const { return model_; } // CurrentModel
    // The working model for the preview's presets and placement. Parts must
    // not be replaced through it: section nodes point into them.
    TModelo& MutableModel() { return model_; }
    const std::filesystem::path& File() const { return file_; } // ProjectFile
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }

    ProjectNode& Root() { return *root_; }
    const ProjectNode& Root() const { return *root_; }

    ProjectOptions Options;
    bool Modified = false;

    // Texture sections of the project file that did not fit the tree (a
    // section number the model lacks, a skin not in "Groups"); written back
    // unchanged by the save.
    std::vector<IniSection> KeptSections;

    // Never null; a do-nothing refresh until one is set. Not owned.
    ProjectRefresh& Refresh() const { return *refresh_; }
    void SetRefresh(ProjectRefresh* refresh);

    // The catalog was reloaded: the working model is assigned anew from
    // entry (its prefix's new entry), section nodes follow their section
    // numbers, missing sections are added. Textures of a section the new
    // model lacks leave the tree but are kept for the save. A null entry
    // (the model is gone from the catalog) only forgets the old entry.
    void UpdateModel(const TModelo* entry);

    // Adds a skin node with one section node per part of the working model,
    // in model order.
    ProjectNode& AddSkin(const std::string& code, const std::string& description);
    // Adds the section nodes a skin lacks.
    void CompleteSections(ProjectNode& skin);
    // Puts the whole tree in order.
    void Sort() { root_->SortChildren(true); }

    // "Pellisca v2.5 beta 6 - (<model name>) <project file>", the file shown
    // without folder when it lies in the home folder.
    std::string WindowCaption() const;

private:
    TModelo model_;
    std::filesystem::path file_;
    std::unique_ptr<ProjectNode> root_;
    ProjectRefresh* refresh_;
};

// The skin nodes of the project, in tree order.
std::vector<ProjectNode*> Skins(Project& project);

} // namespace pellisca
