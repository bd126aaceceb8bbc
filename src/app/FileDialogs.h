#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace pellisca::app {

// One file dialog as the program asks for it.
struct FileDialogRequest {
    QString Title;
    QString Filter;        // Qt form: "Name (*.a *.b);;Other (*)"
    QString DefaultSuffix; // without the dot; empty for none
    QString Folder;        // where the dialog starts
    QString ProposedName;  // save dialogs: the file name offered
};

// The file dialogs of the window. Tests replace them with a script.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // Several files; empty when cancelled.
    virtual QStringList OpenFiles(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // An existing folder (Title and Folder of the request).
    virtual std::optional<QString> OpenFolder(QWidget*, const FileDialogRequest&) {
        return std::nullopt;
    }
};

// The desktop's dialogs through QFileDialog.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& request) override;
    QStringList OpenFiles(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> OpenFolder(QWidget* parent, const FileDialogRequest& request) override;
};

// "Name (*.a, *.b)|*.a;*.b|All files (*.*)|*.*" in Qt's form
// "Name (*.a *.b);;All files (*)".
QString QtFilterOf(const QString& pipeFilter);

} // namespace pellisca::app
