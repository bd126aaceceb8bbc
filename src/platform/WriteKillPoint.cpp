#include "platform/WriteKillPoint.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string_view>

namespace pellisca {

namespace {

// The step to die at; 0 when the hook is off.
long KillStep() {
    // Read once, at the first call; later changes to the variable have no effect.
    static const long step = [] {
        const char* text = std::getenv("PELLISCA_KILL_AT_WRITE_STEP");
        if (text == nullptr) {
            return 0L;
        }
        const std::string_view view(text);
        long value = 0;
        const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
        // The whole text must be a positive number: "5x" and "-1" leave the hook off.
        return error == std::errc() && end == view.data() + view.size() && value > 0 ? value : 0L;
    }();
    return step;
}

std::atomic<long> stepsTaken{0};

} // namespace

void WriteKillPoint() {
    const long step = KillStep();
    if (step > 0 && stepsTaken.fetch_add(1) + 1 == step) {
#ifdef SIGKILL
        std::raise(SIGKILL);
#else
        std::_Exit(137); // as abrupt: nothing is flushed or cleaned up
#endif
    }
}

} // namespace pellisca
