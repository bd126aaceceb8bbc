#pragma once

#include "project/ProjectTree.h"

#include <QAbstractItemModel>

namespace pellisca::app {

// The project tree as Qt's views see it: one column, the node captions (a
// texture's file, or what is missing, as its tool tip). The
// tree lives in the project; after a command changes it the view is told
// with BeginChange/EndChange (no view reads the tree in between).
class ProjectTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // True for a texture whose image file is missing.
    static constexpr int MissingRole = Qt::UserRole + 1;

    explicit ProjectTreeModel(QObject* parent = nullptr);

    // null: an empty view.
    void SetRoot(ProjectNode* root);
    ProjectNode* Root() const { return root_; }
    void BeginChange();
    void EndChange();

    ProjectNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const ProjectNode* node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    ProjectNode* root_ = nullptr;
};

} // namespace pellisca::app
