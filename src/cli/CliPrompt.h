#pragma once

#include "platform/Prompt.h"

#include <iosfwd>
#include <string>

namespace pellisca::cli {

// The person at the command line: messages go to the error stream as
// "CAPTION: text", questions are answered No unless --yes was given (the
// question and its answer are shown too). The wait window says nothing.
class CliPrompt : public Prompt {
public:
    CliPrompt(std::ostream& err, bool answerYes) : err_(err), answerYes_(answerYes) {}

    bool Ask(const std::string& caption, const std::string& text) override;
    // Yes with --yes, else Cancel: nothing is thrown away unasked.
    PromptAnswer AskYesNoCancel(const std::string& caption, const std::string& text) override;
    void Message(const std::string& caption, const std::string& text, MessageKind kind) override;
    void BeginWait(const std::string&, bool) override {}
    void SetWaitText(const std::string&) override {}
    void SetProgress(int) override {}
    void EndWait() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
    void ProcessEvents() override {}

private:
    std::ostream& err_;
    bool answerYes_;
};

// The text with CRLF line ends turned into LF and the last line end dropped.
std::string TerminalText(const std::string& text);

} // namespace pellisca::cli
