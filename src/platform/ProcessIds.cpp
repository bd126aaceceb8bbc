/*
 * Asks the POSIX system about process ids.
 */
#include "platform/ProcessIds.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace pellisca {

long CurrentProcessId() {
    return static_cast<long>(::getpid());
}

bool ProcessIsGone(long pid) {
    // Signal 0 sends nothing; a refusal (EPERM) means the process exists.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace pellisca
