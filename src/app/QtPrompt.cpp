/*
 * Implements the Prompt interface with Qt message boxes, one reusable wait window and a busy state
 * that can be nested. Text arrives as std::string and is turned into QString on the way in.
 * BeginBusy and EndBusy count their depth, so that only the outermost pair touches the owner and
 * the cursor. The wait window has no such count: one EndWait closes it, however often BeginWait
 * was called.
 */
#include "app/QtPrompt.h"

#include "app/WaitWindow.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <algorithm>

namespace pellisca::app {

namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QtPrompt::QtPrompt(QWidget* owner) : owner_(owner) {}

// Unwinds the busy levels still open. The override cursor belongs to the application and would
// otherwise outlast this object.
QtPrompt::~QtPrompt() {
    while (busyDepth_ > 0) {
        EndBusy();
    }
}

// Escape counts as No, here and in AskDefaultYes, whichever button is the default.
bool QtPrompt::Ask(const std::string& caption, const std::string& text) {
    return QMessageBox::question(owner_, FromStd(caption), FromStd(text),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool QtPrompt::AskDefaultYes(const std::string& caption, const std::string& text) {
    return QMessageBox::question(owner_, FromStd(caption), FromStd(text),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

PromptAnswer QtPrompt::AskYesNoCancel(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Question, FromStd(caption), FromStd(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

std::optional<std::string> QtPrompt::InputText(const std::string& caption, const std::string& label,
                                               const std::string& proposed) {
    bool ok = false;
    const QString text = QInputDialog::getText(owner_, FromStd(caption), FromStd(label),
                                               QLineEdit::Normal, FromStd(proposed), &ok);
    // Cancel gives nullopt, while OK on an empty field gives an empty string, so the caller can
    // tell them apart.
    if (!ok) {
        return std::nullopt;
    }
    return text.toStdString();
}

void QtPrompt::Message(const std::string& caption, const std::string& text, MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        QMessageBox::critical(owner_, FromStd(caption), FromStd(text));
        break;
    case MessageKind::Warning:
        QMessageBox::warning(owner_, FromStd(caption), FromStd(text));
        break;
    case MessageKind::Information:
        QMessageBox::information(owner_, FromStd(caption), FromStd(text));
        break;
    }
}

void QtPrompt::BeginWait(const std::string& text, bool withProgress) {
    if (!wait_) {
        wait_ = std::make_unique<Tfrm_mensaje>(owner_);
    }
    wait_->SetText(FromStd(text));
    wait_->ShowProgress(withProgress);
    wait_->ShowCentred();
}

void QtPrompt::SetWaitText(const std::string& text) {
    if (wait_) {
        wait_->SetText(FromStd(text));
        // Paints at once: during a long job on this thread an ordinary update would wait for the
        // event loop.
        wait_->repaint();
    }
}

void QtPrompt::SetProgress(int percent) {
    if (wait_) {
        // A percent of 120 is shown as 100, and -5 as 0.
        wait_->ProgressBar->setValue(std::clamp(percent, 0, 100));
        wait_->repaint();
    }
}

void QtPrompt::EndWait() {
    wait_.reset();
}

void QtPrompt::BeginBusy() {
    // With two nested calls the depth goes 0, 1, 2 and only the step from 0 acts; on the way back
    // only the step from 1 to 0 does.
    if (busyDepth_++ == 0) {
        // owner_ becomes null by itself when the widget is destroyed, hence the test here and in
        // EndBusy.
        if (owner_) {
            owner_->setEnabled(false);
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void QtPrompt::EndBusy() {
    // An extra call is ignored. A depth of -1 would make the next BeginBusy do nothing.
    if (busyDepth_ == 0) {
        return;
    }
    if (--busyDepth_ == 0) {
        if (owner_) {
            owner_->setEnabled(true);
        }
        QApplication::restoreOverrideCursor();
    }
}

void QtPrompt::ProcessEvents() {
    // Event handlers run inside this call, so the caller's state can change under it. The busy
    // state meanwhile keeps mouse and keys away from the owner.
    QCoreApplication::processEvents();
}

} // namespace pellisca::app
