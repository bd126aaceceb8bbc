/*
 * Shows Qt's file dialogs for a request and returns what the user picked, with cancelling reported
 * as no value or an empty list. The three file pickers share Prepare and differ in accept and file
 * mode; the folder picker sets itself up. QtFilterOf turns filters written with bars into Qt's
 * form.
 */
#include "app/FileDialogs.h"

#include <QFileDialog>

namespace pellisca::app {

namespace {

void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.Title);
    dialog.setNameFilter(request.Filter);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    dialog.setDirectory(request.Folder);
    // An empty proposal leaves the name field alone.
    if (!request.ProposedName.isEmpty()) {
        dialog.selectFile(request.ProposedName);
    }
}

} // namespace

std::optional<QString> QtFileDialogs::OpenFile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

QStringList QtFileDialogs::OpenFiles(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles();
}

std::optional<QString> QtFileDialogs::SaveFile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

std::optional<QString> QtFileDialogs::OpenFolder(QWidget* parent,
                                                 const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    // Prepare is not used here, since name filters, a default suffix and a proposed file name have
    // no use when picking a folder.
    dialog.setWindowTitle(request.Title);
    dialog.setDirectory(request.Folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

// "Pictures (*.bmp)|*.bmp;*.pcx" becomes "Pictures (*.bmp *.pcx)".
QString QtFilterOf(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split('|');
    QStringList filters;
    // Parts come in pairs, a name and its patterns; a last name without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const qsizetype open = name.lastIndexOf('(');
        // Drops a pattern list already in the name, as the patterns are appended below and would
        // show twice. A name that is nothing but brackets stays whole.
        if (open > 0 && name.endsWith(')')) {
            name = name.left(open).trimmed();
        }
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // In Qt "*.*" can demand a dot in the name, while "*" also matches files without an
            // extension.
            if (pattern == "*.*") {
                pattern = "*";
            }
        }
        filters << name + " (" + patterns.join(' ') + ")";
    }
    return filters.join(";;");
}

} // namespace pellisca::app
