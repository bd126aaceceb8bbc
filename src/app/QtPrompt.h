#pragma once

#include "platform/Prompt.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace pellisca::app {

class Tfrm_mensaje;

// The person at the desktop: message boxes, the wait window, and a busy
// state that disables the owner window and shows the hourglass.
class QtPrompt : public Prompt {
public:
    explicit QtPrompt(QWidget* owner);
    ~QtPrompt() override;

    // No is the default button.
    bool Ask(const std::string& caption, const std::string& text) override;
    bool AskDefaultYes(const std::string& caption, const std::string& text) override;
    // Yes is the default button; Escape and the close box are Cancel.
    PromptAnswer AskYesNoCancel(const std::string& caption, const std::string& text) override;
    void Message(const std::string& caption, const std::string& text, MessageKind kind) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& label,
                                         const std::string& proposed) override;
    void BeginWait(const std::string& text, bool withProgress) override;
    void SetWaitText(const std::string& text) override;
    void SetProgress(int percent) override;
    void EndWait() override;
    void BeginBusy() override;
    void EndBusy() override;
    void ProcessEvents() override;

    int BusyDepth() const { return busyDepth_; }
    Tfrm_mensaje* WaitWindow() const { return wait_.get(); }

private:
    QPointer<QWidget> owner_;
    std::unique_ptr<Tfrm_mensaje> wait_;
    int busyDepth_ = 0;
};

} // namespace pellisca::app
