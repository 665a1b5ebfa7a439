#pragma once

namespace kadrimo {

// SIGTERM caught for the whole life of the process. From the first call on,
// the signal only marks the request and writes a byte to a pipe; nothing
// puts the default action back, so a signal during start-up or teardown never
// ends the program with 143. Standard library and POSIX only.

// Installs the handler and makes the pipe. Call it first in main; a later
// call only tries again to make a pipe that could not be made (too few
// file descriptors at the time).
void CatchTermination();

// The pipe's read end, readable once SIGTERM has come; -1 without a pipe.
int TerminationFd();

// Whether SIGTERM has come since the handler was installed.
bool TerminationRequested();

// Empties the pipe, so that it becomes readable again only on a new signal.
void DrainTermination();

}  // namespace kadrimo
