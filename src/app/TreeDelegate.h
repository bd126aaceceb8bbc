#pragma once

#include <QStyledItemDelegate>

namespace pellisca::app {

class ProjectTreeModel;

// Draws texture nodes as a box in the team's colour followed by the face
// name (or "(default)"); a texture whose file is missing gets a red cross
// over its box and red text saying so. Other nodes are drawn normally.
class TreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TreeDelegate(const ProjectTreeModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const ProjectTreeModel& model_;
};

} // namespace pellisca::app
