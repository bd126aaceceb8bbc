/*
 * Accepts drags that carry at least one local file and emits the paths of a drop through
 * FilesDropped, leaving the model out of it.
 */
#include "app/TextureTreeView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace pellisca::app {

TextureTreeView::TextureTreeView(QWidget* parent) : QTreeView(parent) {
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    // Drops on an item view arrive at its viewport, so that has to accept them too.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

QStringList LocalFilesOf(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        // Web addresses and other remote links are skipped, so mixed data yields just its local
        // files.
        if (url.isLocalFile()) {
            files << url.toLocalFile();
        }
    }
    return files;
}

void TextureTreeView::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFilesOf(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// Answered again on each move, since the base class would otherwise ask the model.
void TextureTreeView::dragMoveEvent(QDragMoveEvent* event) {
    if (!LocalFilesOf(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TextureTreeView::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFilesOf(event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit FilesDropped(files);
}

} // namespace pellisca::app
