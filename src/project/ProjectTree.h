#pragma once

#include "models/TModelo.h"
#include "platform/IniFile.h"
#include "project/TObjetoTextura.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellisca {

// Depth of a node in the project tree.
enum class NodeLevel { Project = 0, Skin = 1, Section = 2, Texture = 3 };

// One node of the project tree: the project root, a skin, one section of the
// working model under a skin, or a texture under a section. Nodes own their
// children; a texture node owns its TObjetoTextura, a section node refers to
// a part of the working model (not owned).
class ProjectNode {
public:
    static std::unique_ptr<ProjectNode> MakeRoot(std::string caption);

    ProjectNode(const ProjectNode&) = delete;
    ProjectNode& operator=(const ProjectNode&) = delete;

    NodeLevel Level() const { return level_; }
    ProjectNode* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<ProjectNode>>& Children() const { return children_; }
    bool HasChildren() const { return !children_.empty(); }

    // The text shown: root "<file name> (<prefix>)" (or what was set),
    // skin "<description> (<code>)", section the part name, texture
    // "<description> (<identifier>)".
    std::string Caption() const;

    // Root.
    void SetRootCaption(std::string caption);

    // Skin nodes.
    const std::string& SkinCode() const { return code_; }
    const std::string& SkinDescription() const { return description_; }
    void SetSkin(std::string code, std::string description);

    // Section nodes.
    const TModeloPartItem& PartItem() const { return *part_; }
    const TModeloPart& Part() const { return part_->Part; }
    const std::string& PartName() const { return part_->Name; }
    int SectionNumber() const { return part_->Part.SectionNumber(); }
    // Points the section at another part (the working model was replaced);
    // its textures take the part's wire bitmap.
    void RebindPart(const TModeloPartItem& part);
    // Texture entries of the project file whose image could not be read;
    // they are written back by the save as they came.
    std::vector<IniSection>& KeptEntries() { return kept_; }
    const std::vector<IniSection>& KeptEntries() const { return kept_; }

    // Texture nodes.
    TObjetoTextura& Texture() { return *texture_; }
    const TObjetoTextura& Texture() const { return *texture_; }

    // Children are appended; SortChildren puts them in order.
    ProjectNode& AddSkin(std::string code, std::string description);
    ProjectNode& AddSection(const TModeloPartItem& part);
    ProjectNode& AddTexture(std::unique_ptr<TObjetoTextura> texture);
    // Detaches and destroys a child with everything below it.
    void RemoveChild(const ProjectNode& child);

    // Sorts the children by the tree order (CompareSiblings), below too when recursive.
    void SortChildren(bool recursive);

    // Skin and section nodes.
    ProjectNode* FindSection(int sectionNumber);

    // The skin node this node belongs to (itself for a skin), or nullptr.
    ProjectNode* Skin();
    const ProjectNode* Skin() const;
    // The section node of a section or texture node, or nullptr.
    ProjectNode* Section();
    const ProjectNode* Section() const;

private:
    ProjectNode(NodeLevel level, ProjectNode* parent) : level_(level), parent_(parent) {}
    ProjectNode& Append(std::unique_ptr<ProjectNode> child);

    NodeLevel level_;
    ProjectNode* parent_;
    std::vector<std::unique_ptr<ProjectNode>> children_;
    std::string caption_;     // root
    std::string code_;        // skin
    std::string description_; // skin
    const TModeloPartItem* part_ = nullptr;
    std::vector<IniSection> kept_;
    std::unique_ptr<TObjetoTextura> texture_;
};

// The tree order of two siblings: negative when a comes first. Sections by
// section number; textures by identifier, where an identifier starting with
// "t_" (any case) sorts as if preceded by character 255; other nodes by
// caption. Characters compare by code.
int CompareSiblings(const ProjectNode& a, const ProjectNode& b);

// Every node below root (root included) in tree order: a node, then its children.
void ForEachNode(ProjectNode& root, const std::function<void(ProjectNode&)>& visit);
void ForEachNode(const ProjectNode& root, const std::function<void(const ProjectNode&)>& visit);
std::vector<ProjectNode*> NodesInTreeOrder(ProjectNode& root);

} // namespace pellisca
