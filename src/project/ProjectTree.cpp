/*
 * Builds and orders a four-level tree in which a parent owns its children through unique_ptr and a
 * child points back to its parent. The Add methods create a node with this as its parent and hand
 * it to Append, which puts it last; sorted order comes only from a later SortChildren, which asks
 * CompareSiblings. ForEachNode walks from the top down, and the save relies on that walk to meet a
 * skin before its textures.
 */
#include "project/ProjectTree.h"

#include "platform/Strings.h"
#include "project/TextureNaming.h"

#include <algorithm>

namespace pellisca {

std::unique_ptr<ProjectNode> ProjectNode::MakeRoot(std::string caption) {
    std::unique_ptr<ProjectNode> root(new ProjectNode(NodeLevel::Project, nullptr));
    root->caption_ = std::move(caption);
    return root;
}

std::string ProjectNode::Caption() const {
    switch (level_) {
    case NodeLevel::Project:
        return caption_;
    case NodeLevel::Skin:
        return NodeCaption(description_, code_);
    case NodeLevel::Section:
        return part_->Name;
    case NodeLevel::Texture:
        return NodeCaption(texture_->Description, texture_->Identifier);
    }
    return {};
}

void ProjectNode::SetRootCaption(std::string caption) {
    caption_ = std::move(caption);
}

void ProjectNode::SetSkin(std::string code, std::string description) {
    code_ = std::move(code);
    description_ = std::move(description);
}

// The returned reference stays good while siblings are added or sorted, because the vector moves
// only the owning pointers and the node keeps its place on the heap. It ends when the child is
// removed or the parent is destroyed.
ProjectNode& ProjectNode::Append(std::unique_ptr<ProjectNode> child) {
    children_.push_back(std::move(child));
    return *children_.back();
}

ProjectNode& ProjectNode::AddSkin(std::string code, std::string description) {
    std::unique_ptr<ProjectNode> node(new ProjectNode(NodeLevel::Skin, this));
    node->SetSkin(std::move(code), std::move(description));
    return Append(std::move(node));
}

ProjectNode& ProjectNode::AddSection(const TModeloPartItem& part) {
    std::unique_ptr<ProjectNode> node(new ProjectNode(NodeLevel::Section, this));
    // Only the address is kept, so the part must outlive the node or be exchanged through
    // RebindPart.
    node->part_ = &part;
    return Append(std::move(node));
}

void ProjectNode::RebindPart(const TModeloPartItem& part) {
    part_ = &part;
    for (auto& child : children_) {
        if (child->level_ == NodeLevel::Texture) {
            child->texture_->Wire = part.Part.Wire;
        }
    }
}

ProjectNode& ProjectNode::AddTexture(std::unique_ptr<TObjetoTextura> texture) {
    std::unique_ptr<ProjectNode> node(new ProjectNode(NodeLevel::Texture, this));
    node->texture_ = std::move(texture);
    return Append(std::move(node));
}

void ProjectNode::RemoveChild(const ProjectNode& child) {
    // The child is found by address, not by content, and a node that is no direct child is left
    // alone. After the erase the caller's reference dangles.
    auto it =
        std::find_if(children_.begin(), children_.end(),
                     [&](const std::unique_ptr<ProjectNode>& c) { return c.get() == &child; });
    if (it != children_.end()) {
        children_.erase(it);
    }
}

void ProjectNode::SortChildren(bool recursive) {
    // Stable, so siblings that compare equal, such as two skins with the same caption, keep their
    // present order.
    std::stable_sort(
        children_.begin(), children_.end(),
        [](const std::unique_ptr<ProjectNode>& a, const std::unique_ptr<ProjectNode>& b) {
            return CompareSiblings(*a, *b) < 0;
        });
    if (recursive) {
        for (auto& child : children_) {
            child->SortChildren(true);
        }
    }
}

ProjectNode* ProjectNode::FindSection(int sectionNumber) {
    for (auto& child : children_) {
        if (child->level_ == NodeLevel::Section && child->SectionNumber() == sectionNumber) {
            return child.get();
        }
    }
    return nullptr;
}

ProjectNode* ProjectNode::Skin() {
    return const_cast<ProjectNode*>(static_cast<const ProjectNode*>(this)->Skin());
}

const ProjectNode* ProjectNode::Skin() const {
    const ProjectNode* node = this;
    while (node && node->level_ != NodeLevel::Skin) {
        // The root ends the climb with nullptr, since no skin lies above it.
        node = node->level_ == NodeLevel::Project ? nullptr : node->parent_;
    }
    return node;
}

ProjectNode* ProjectNode::Section() {
    return const_cast<ProjectNode*>(static_cast<const ProjectNode*>(this)->Section());
}

const ProjectNode* ProjectNode::Section() const {
    if (level_ == NodeLevel::Section) {
        return this;
    }
    if (level_ == NodeLevel::Texture) {
        return parent_;
    }
    return nullptr;
}

namespace {

// Character codes compared as unsigned, like the tree control does.
int CompareCodes(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    // One text is the start of the other here and the shorter comes first: "ab" stands before
    // "abc", and an empty identifier before all others.
    return a.size() < b.size() ? -1 : 1;
}

// Team textures go after the default and face textures.
std::string TextureSortKey(const std::string& identifier) {
    if (StartsWithText(identifier, "t_")) {
        // The key serves the comparison alone. "t_0" is compared as character 255 followed by
        // "t_0" and so lands after "z", which works only because CompareCodes reads characters as
        // unsigned.
        return std::string(1, static_cast<char>(255)) + identifier;
    }
    return identifier;
}

} // namespace

int CompareSiblings(const ProjectNode& a, const ProjectNode& b) {
    if (a.Level() == NodeLevel::Section && b.Level() == NodeLevel::Section) {
        int na = a.SectionNumber();
        int nb = b.SectionNumber();
        return na == nb ? 0 : (na < nb ? -1 : 1);
    }
    if (a.Level() == NodeLevel::Texture && b.Level() == NodeLevel::Texture) {
        return CompareCodes(TextureSortKey(a.Texture().Identifier),
                            TextureSortKey(b.Texture().Identifier));
    }
    // Skins end up here, and so would siblings of different levels.
    return CompareCodes(a.Caption(), b.Caption());
}

// The visitor must not add or remove siblings of the node it is given, because the loop over them
// is still running one call further up.
void ForEachNode(ProjectNode& root, const std::function<void(ProjectNode&)>& visit) {
    visit(root);
    for (const auto& child : root.Children()) {
        ForEachNode(*child, visit);
    }
}

void ForEachNode(const ProjectNode& root, const std::function<void(const ProjectNode&)>& visit) {
    visit(root);
    for (const auto& child : root.Children()) {
        // Without the cast the call would be ambiguous: the first overload fits the node better,
        // the second fits the visitor.
        ForEachNode(static_cast<const ProjectNode&>(*child), visit);
    }
}

std::vector<ProjectNode*> NodesInTreeOrder(ProjectNode& root) {
    std::vector<ProjectNode*> nodes;
    ForEachNode(root, [&](ProjectNode& node) { nodes.push_back(&node); });
    return nodes;
}

} // namespace pellisca
