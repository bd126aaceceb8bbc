#pragma once

namespace pellisca {

// This process's id, as written into temporary names.
long CurrentProcessId();
// Whether no process of that id runs any more (its temporary files are stale).
bool ProcessIsGone(long pid);

} // namespace pellisca
