/*
 * Keeps the tree of an open project in step with its working model. Section nodes refer to parts
 * by address inside that model, so replacing it follows a fixed order: rebind the nodes that still
 * have a section, turn the other sections into entries for the save, move the new model in, then
 * add missing sections and sort. New skins get their section nodes through the same completing
 * step.
 */
#include "project/Project.h"

#include "PelliscaVersion.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "project/ProjectEntries.h"

namespace pellisca {

namespace {

// One static object serves each project that has no refresh of its own, so the stored pointer
// stays valid and callers need no null check.
ProjectRefresh& NoRefresh() {
    static ProjectRefresh none;
    return none;
}

// Only a file directly in the home folder matches, not one in a subfolder.
bool LiesInHomeFolder(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path();
    std::filesystem::path home = std::filesystem::absolute(HomeFolder::Get(), ec);
    return SameText(folder.lexically_normal().generic_string(),
                    home.lexically_normal().generic_string());
}

} // namespace

Project::Project(const TModelo& catalogEntry, std::filesystem::path projectFile)
    : file_(std::move(projectFile)), refresh_(&NoRefresh()) {
    model_.Assign(catalogEntry);
    root_ = ProjectNode::MakeRoot(file_.stem().string() + " (" + model_.Prefix + ")");
}

void Project::SetRefresh(ProjectRefresh* refresh) {
    refresh_ = refresh ? refresh : &NoRefresh();
}

void Project::UpdateModel(const TModelo* entry) {
    // Only the link to the catalog entry is dropped. The parts stay, so the section nodes remain
    // valid.
    if (!entry) {
        model_.Source = nullptr;
        return;
    }
    TModelo next;
    next.Assign(*entry);
    // Moving next into model_ keeps its parts where they are, so section
    // nodes may point at them before the move.
    for (const auto& skin : root_->Children()) {
        // Sections to drop are gathered first, because removing a child inside the loop would
        // disturb the list being walked.
        std::vector<const ProjectNode*> gone;
        for (const auto& section : skin->Children()) {
            const int index = next.IndexOfSection(section->SectionNumber());
            if (index >= 0) {
                section->RebindPart(next.Parts[static_cast<std::size_t>(index)]);
                continue;
            }
            for (const IniSection& kept : section->KeptEntries()) {
                KeptSections.push_back(kept);
                // The skin's code may have changed since the entry was read, so the name is
                // rebuilt with the current one.
                KeptSections.back().Name = KeptEntryName(skin->SkinCode(), kept.Name);
            }
            for (const auto& texture : section->Children()) {
                KeptSections.push_back(TextureEntry(skin->SkinCode(), *texture));
            }
            gone.push_back(section.get());
        }
        for (const ProjectNode* section : gone) {
            skin->RemoveChild(*section);
        }
    }
    model_ = std::move(next);
    for (const auto& skin : root_->Children()) {
        CompleteSections(*skin);
    }
    Sort();
}

ProjectNode& Project::AddSkin(const std::string& code, const std::string& description) {
    ProjectNode& skin = root_->AddSkin(code, description);
    CompleteSections(skin);
    return skin;
}

void Project::CompleteSections(ProjectNode& skin) {
    for (const TModeloPartItem& item : model_.Parts) {
        bool present = false;
        for (const auto& child : skin.Children()) {
            // Parts are compared by address, not by number, so nodes must already be bound to the
            // parts of model_.
            present = present || &child->PartItem() == &item;
        }
        if (!present) {
            skin.AddSection(item);
        }
    }
}

std::string Project::WindowCaption() const {
    std::string shown = LiesInHomeFolder(file_) ? file_.filename().string() : file_.string();
    return std::string(ProductCaption) + " - (" + model_.Name + ") " + shown;
}

std::vector<ProjectNode*> Skins(Project& project) {
    std::vector<ProjectNode*> skins;
    for (const auto& child : project.Root().Children()) {
        skins.push_back(child.get());
    }
    return skins;
}

} // namespace pellisca
