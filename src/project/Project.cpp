#include "project/Project.h"

#include "platform/Paths.h"
#include "platform/Strings.h"

namespace pellisca {

namespace {

ProjectRefresh& NoRefresh() {
    static ProjectRefresh none;
    return none;
}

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

void Project::ClearTree() {
    root_->ClearChildren();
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
