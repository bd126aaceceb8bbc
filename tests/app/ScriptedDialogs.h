#pragma once

#include "app/FileDialogs.h"

#include <QDialog>
#include <QMessageBox>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace pellisca::test {

// The person at the file dialogs: answers from a queue (cancel when it runs
// dry) and records every request.
class ScriptedFileDialogs : public app::FileDialogs {
public:
    struct Asked {
        std::string Kind; // "open", "open many", "save", "folder"
        app::FileDialogRequest Request;
    };

    std::deque<std::optional<QString>> Files;
    std::deque<QStringList> FileLists;
    std::vector<Asked> Log;

    std::optional<QString> OpenFile(QWidget*, const app::FileDialogRequest& request) override;
    QStringList OpenFiles(QWidget*, const app::FileDialogRequest& request) override;
    std::optional<QString> SaveFile(QWidget*, const app::FileDialogRequest& request) override;
    std::optional<QString> OpenFolder(QWidget*, const app::FileDialogRequest& request) override;

private:
    std::optional<QString> Next();
};

// The person at the modal dialogs: each step fills the dialog it is given
// and returns its result; a dialog without a step is cancelled.
class DialogScript {
public:
    using Step = std::function<int(QDialog&)>;
    std::deque<Step> Steps;
    std::vector<QString> Seen; // the titles of the dialogs run

    int operator()(QDialog& dialog);
    std::function<int(QDialog&)> Runner() {
        return [this](QDialog& dialog) { return (*this)(dialog); };
    }
};

// Clicks the named button of a dialog and returns the dialog's result.
int Click(QDialog& dialog, const char* buttonName);

// Acts on the next message box once it is on the screen. The box is looked
// for every few milliseconds, as other event loops (a wait window's) may run
// before it opens; a test failure when none opens within 20 seconds.
void OnNextMessageBox(std::function<void(QMessageBox&)> act);

} // namespace pellisca::test
