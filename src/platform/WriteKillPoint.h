#pragma once

namespace pellisca {

// A test hook for the file writer: when the environment variable
// PELLISCA_KILL_AT_WRITE_STEP is a number N, the process kills itself with
// SIGKILL at the Nth step of its file writing (opening the temporary file,
// each buffer written, before and after fsync, link and rename). Steps are
// counted across the whole process. Without the variable this does nothing.
void WriteKillPoint();

} // namespace pellisca
