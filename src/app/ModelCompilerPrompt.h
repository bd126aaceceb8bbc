/*
 * Wraps another prompt and passes each question, message and progress call on to it, copying the
 * wait texts to a status function on the way. Code that only knows Prompt can thus report to the
 * window without knowing about its status bar.
 */
#pragma once

#include "platform/Prompt.h"

#include <functional>
#include <string>

namespace pellisca::app {

// The model compiler's prompt: everything goes to the window's prompt, and
// the texts of the core's steps also become the window's status text.
class ModelCompilerPrompt : public Prompt {
public:
    // target is kept as a reference and must outlive this object. status must hold a callable,
    // because it is called without a check and an empty std::function throws.
    ModelCompilerPrompt(Prompt& target, std::function<void(const std::string&)> status)
        : target_(target), status_(std::move(status)) {}

    Prompt& Target() { return target_; }

    bool Ask(const std::string& caption, const std::string& text) override {
        return target_.Ask(caption, text);
    }
    bool AskDefaultYes(const std::string& caption, const std::string& text) override {
        return target_.AskDefaultYes(caption, text);
    }
    void Message(const std::string& caption, const std::string& text, MessageKind kind) override {
        target_.Message(caption, text, kind);
    }
    std::optional<std::string> InputText(const std::string& caption, const std::string& label,
                                         const std::string& proposed) override {
        return target_.InputText(caption, label, proposed);
    }
    // The status text is set before the call is passed on, so it is already in place when the
    // target starts its wait.
    void BeginWait(const std::string& text, bool withProgress) override {
        status_(text);
        target_.BeginWait(text, withProgress);
    }
    void SetWaitText(const std::string& text) override {
        status_(text);
        target_.SetWaitText(text);
    }
    void SetProgress(int percent) override { target_.SetProgress(percent); }
    void EndWait() override { target_.EndWait(); }
    void BeginBusy() override { target_.BeginBusy(); }
    void EndBusy() override { target_.EndBusy(); }
    void ProcessEvents() override { target_.ProcessEvents(); }

private:
    Prompt& target_;
    std::function<void(const std::string&)> status_;
};

} // namespace pellisca::app
