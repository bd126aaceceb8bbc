/*
 * Asks Windows about process ids.
 */
#include "platform/ProcessIds.h"

#include <windows.h>

namespace pellisca {

long CurrentProcessId() {
    return static_cast<long>(::GetCurrentProcessId());
}

bool ProcessIsGone(long pid) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // Denied means it runs under another user.
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    // A zero timeout only polls. An ended process can still be opened while some handle to it is
    // held, so opening it does not prove that it runs.
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

} // namespace pellisca
