/*
 * Presents a project tree to Qt's views without copying it: an index carries the pointer to its
 * ProjectNode, and rows, parents and texts are read from the nodes on demand. The root node is the
 * single top-level row. Because indexes hold raw pointers, changes to the tree belong between
 * BeginChange and EndChange, which reset the views so that they drop their old indexes.
 */
#include "app/ProjectTreeModel.h"

#include "project/TreeView.h"

namespace pellisca::app {

namespace {

// Searches the parent's children for this very node, by address. A node without a parent counts as
// row 0, and so does one its parent does not list.
int RowOf(const ProjectNode& node) {
    const ProjectNode* parent = node.Parent();
    if (!parent) {
        return 0;
    }
    const auto& siblings = parent->Children();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &node) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace

ProjectTreeModel::ProjectTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

// parent() stops at a node that has no Parent, not at root_, so the node given here must be the
// top of its tree.
void ProjectTreeModel::SetRoot(ProjectNode* root) {
    beginResetModel();
    root_ = root;
    endResetModel();
}

// A reset also clears the selection and the expanded rows, without a currentChanged signal, so the
// caller has to restore what it needs after EndChange.
void ProjectTreeModel::BeginChange() {
    beginResetModel();
}

void ProjectTreeModel::EndChange() {
    endResetModel();
}

ProjectNode* ProjectTreeModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<ProjectNode*>(index.internalPointer()) : nullptr;
}

QModelIndex ProjectTreeModel::IndexOf(const ProjectNode* node) const {
    if (!node || !root_) {
        return {};
    }
    return createIndex(RowOf(*node), 0, const_cast<ProjectNode*>(node));
}

QModelIndex ProjectTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (!root_ || column != 0 || row < 0) {
        return {};
    }
    if (!parent.isValid()) {
        // An invalid parent stands for the invisible top level: row 0 there is the root, row 1 is
        // nothing.
        return row == 0 ? createIndex(0, 0, root_) : QModelIndex();
    }
    const ProjectNode* node = NodeOf(parent);
    if (static_cast<std::size_t>(row) >= node->Children().size()) {
        return {};
    }
    return createIndex(row, 0, node->Children()[static_cast<std::size_t>(row)].get());
}

QModelIndex ProjectTreeModel::parent(const QModelIndex& child) const {
    const ProjectNode* node = NodeOf(child);
    if (!node || !node->Parent()) {
        return {};
    }
    return IndexOf(node->Parent());
}

int ProjectTreeModel::rowCount(const QModelIndex& parent) const {
    if (!root_) {
        return 0;
    }
    if (!parent.isValid()) {
        return 1;
    }
    // By Qt's convention only the first column has children.
    if (parent.column() != 0) {
        return 0;
    }
    return static_cast<int>(NodeOf(parent)->Children().size());
}

int ProjectTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant ProjectTreeModel::data(const QModelIndex& index, int role) const {
    const ProjectNode* node = NodeOf(index);
    if (!node) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(node->Caption());
    }
    if (role == Qt::ToolTipRole && node->Level() == NodeLevel::Texture) {
        return QString::fromStdString(LookOfTextureNode(*node).ToolTip);
    }
    if (role == MissingRole && node->Level() == NodeLevel::Texture) {
        return node->Texture().Missing;
    }
    return {};
}

Qt::ItemFlags ProjectTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        // The space below the rows has no index; this lets a drop be accepted there too.
        return Qt::ItemIsDropEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
}

} // namespace pellisca::app
