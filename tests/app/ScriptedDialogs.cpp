/*
 * Answers file dialogs, modal dialogs and message boxes from queues and callbacks, so that tests
 * run without a person. File requests are logged before an answer is taken, so cancelled ones
 * appear in Log too. OpenFile, SaveFile and OpenFolder share the one Files queue, hence answers
 * must be queued in the order the dialogs open; OpenFiles has its own queue.
 */
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

namespace pellisca::test {

std::optional<QString> ScriptedFileDialogs::Next() {
    if (Files.empty()) {
        return std::nullopt;
    }
    std::optional<QString> file = std::move(Files.front());
    Files.pop_front();
    // A queued nullopt is a scripted cancel: it is used up, so the next dialog gets the entry
    // behind it.
    if (!file) {
        return std::nullopt;
    }
    return QString(*file);
}

std::optional<QString> ScriptedFileDialogs::OpenFile(QWidget*,
                                                     const app::FileDialogRequest& request) {
    Log.push_back({"open", request});
    return Next();
}

QStringList ScriptedFileDialogs::OpenFiles(QWidget*, const app::FileDialogRequest& request) {
    Log.push_back({"open many", request});
    if (FileLists.empty()) {
        return {};
    }
    QStringList files = FileLists.front();
    FileLists.pop_front();
    return files;
}

std::optional<QString> ScriptedFileDialogs::SaveFile(QWidget*,
                                                     const app::FileDialogRequest& request) {
    Log.push_back({"save", request});
    return Next();
}

std::optional<QString> ScriptedFileDialogs::OpenFolder(QWidget*,
                                                       const app::FileDialogRequest& request) {
    Log.push_back({"folder", request});
    return Next();
}

int DialogScript::operator()(QDialog& dialog) {
    Seen.push_back(dialog.windowTitle());
    if (Steps.empty()) {
        return QDialog::Rejected;
    }
    Step step = std::move(Steps.front());
    // The step leaves the queue before it runs, so a dialog opened from within it gets the next
    // step.
    Steps.pop_front();
    return step(dialog);
}

int Click(QDialog& dialog, const char* buttonName) {
    // A button that leaves the dialog open then reads as Rejected instead of as some earlier
    // result.
    dialog.setResult(QDialog::Rejected);
    auto* button = dialog.findChild<QPushButton*>(buttonName);
    if (!button) {
        return QDialog::Rejected;
    }
    button->click();
    return dialog.result();
}

void OnNextMessageBox(std::function<void(QMessageBox&)> act) {
    auto* timer = new QTimer(qApp);
    const auto started = std::chrono::steady_clock::now();
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act), started] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible()) {
                // Stopped before act runs, as act may spin an event loop in which another tick
                // would find the same box.
                timer->stop();
                timer->deleteLater();
                act(*box);
                return;
            }
        }
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no message box opened";
        }
    });
    timer->start(5);
}

} // namespace pellisca::test
