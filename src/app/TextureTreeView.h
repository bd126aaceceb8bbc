#pragma once

#include <QStringList>
#include <QTreeView>

namespace pellisca::app {

// The project tree control: image files dropped on it are imported.
class TextureTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TextureTreeView(QWidget* parent = nullptr);

signals:
    void FilesDropped(const QStringList& files);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The local files of dropped data, in their order.
QStringList LocalFilesOf(const QMimeData* data);

} // namespace pellisca::app
