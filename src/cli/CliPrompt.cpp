/*
 * Answers prompts without reading any input: questions are written to the error stream with the
 * answer that answerYes_ decides, and messages are written the same way without one.
 */
#include "cli/CliPrompt.h"

#include <ostream>

namespace pellisca::cli {

// Removes every carriage return first, so that the end is plain line feeds, then drops all of
// those: "a\r\nb\r\n\r\n" becomes "a\nb".
std::string TerminalText(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '\r') {
            result += c;
        }
    }
    while (!result.empty() && result.back() == '\n') {
        result.pop_back();
    }
    return result;
}

bool CliPrompt::Ask(const std::string& caption, const std::string& text) {
    err_ << caption << ": " << TerminalText(text) << " " << (answerYes_ ? "Yes" : "No") << "\n";
    return answerYes_;
}

PromptAnswer CliPrompt::AskYesNoCancel(const std::string& caption, const std::string& text) {
    err_ << caption << ": " << TerminalText(text) << " " << (answerYes_ ? "Yes" : "Cancel") << "\n";
    return answerYes_ ? PromptAnswer::Yes : PromptAnswer::Cancel;
}

void CliPrompt::Message(const std::string& caption, const std::string& text, MessageKind) {
    err_ << caption << ": " << TerminalText(text) << "\n";
}

} // namespace pellisca::cli
