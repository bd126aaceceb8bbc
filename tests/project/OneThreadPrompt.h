#pragma once

// A recording prompt that notes whether any call came from a thread other
// than the one that made it.

#include "fixtures/RecordingPrompt.h"

#include <thread>

namespace pellisca::test {

class OneThreadPrompt : public RecordingPrompt {
public:
    bool OtherThread = false;
    void Message(const std::string& caption, const std::string& text, MessageKind kind) override {
        Check();
        RecordingPrompt::Message(caption, text, kind);
    }
    void SetProgress(int percent) override {
        Check();
        RecordingPrompt::SetProgress(percent);
    }
    void ProcessEvents() override {
        Check();
        RecordingPrompt::ProcessEvents();
    }

private:
    void Check() { OtherThread = OtherThread || std::this_thread::get_id() != owner_; }
    std::thread::id owner_ = std::this_thread::get_id();
};

} // namespace pellisca::test
