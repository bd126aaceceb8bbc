#pragma once

#include "platform/Prompt.h"

#include <string>

namespace pellisca {

// The wait window for the scope's lifetime, closed however the work ends.
class WaitScope {
public:
    WaitScope(Prompt& prompt, const std::string& text, bool withProgress) : prompt_(prompt) {
        prompt_.BeginWait(text, withProgress);
    }
    ~WaitScope() { prompt_.EndWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    Prompt& prompt_;
};

} // namespace pellisca
