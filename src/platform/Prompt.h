#pragma once

#include <optional>
#include <string>

namespace pellisca {

enum class MessageKind { Error, Warning, Information };

// The answer to a question that can also be called off.
enum class PromptAnswer { Yes, No, Cancel };

// Everything the core would say to or ask of the person. The desktop program
// answers with dialogs, the command line with its streams and flags, the tests
// with a scripted fake that records each text.
class Prompt {
public:
    virtual ~Prompt() = default;
    // A Yes/No question; true for Yes. No is the default button.
    virtual bool Ask(const std::string& caption, const std::string& text) = 0;
    // A Yes/No question whose No throws work away: Yes is the default
    // button. Elsewhere the same as Ask.
    virtual bool AskDefaultYes(const std::string& caption, const std::string& text) {
        return Ask(caption, text);
    }
    // A Yes/No/Cancel question. Where the person cannot call it off, a No
    // of Ask counts as Cancel: nothing is thrown away unasked.
    virtual PromptAnswer AskYesNoCancel(const std::string& caption, const std::string& text) {
        return Ask(caption, text) ? PromptAnswer::Yes : PromptAnswer::Cancel;
    }
    virtual void Message(const std::string& caption, const std::string& text, MessageKind kind) = 0;
    // An input box: the text typed, or nothing for Cancel. Without a person
    // to ask, Cancel.
    virtual std::optional<std::string>
    InputText(const std::string& caption, const std::string& label, const std::string& proposed) {
        (void)caption;
        (void)label;
        (void)proposed;
        return std::nullopt;
    }
    // The wait window: a line of text, with a 0-100 bar when withProgress.
    virtual void BeginWait(const std::string& text, bool withProgress) = 0;
    virtual void SetWaitText(const std::string& text) = 0;
    virtual void SetProgress(int percent) = 0;
    virtual void EndWait() = 0;
    // The window is disabled while busy (nesting).
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    // Lets pending window events through during long loops.
    virtual void ProcessEvents() = 0;
};

// Says nothing, answers every question with the given answer.
class SilentPrompt : public Prompt {
public:
    explicit SilentPrompt(bool answer = false) : answer_(answer) {}
    bool Ask(const std::string&, const std::string&) override { return answer_; }
    void Message(const std::string&, const std::string&, MessageKind) override {}
    void BeginWait(const std::string&, bool) override {}
    void SetWaitText(const std::string&) override {}
    void SetProgress(int) override {}
    void EndWait() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
    void ProcessEvents() override {}

private:
    bool answer_;
};

} // namespace pellisca
