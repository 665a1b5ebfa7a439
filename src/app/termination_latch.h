#pragma once

namespace kadrimo {

// SIGTERM caught for the whole life of the process, and always an end with
// status 0, as closing the window is. Until the event loop takes it over
// (HandTerminationToTheEventLoop) the signal ends the process at once: a
// start that waits on a display, a bus or a file that never answers can
// always be ended. From then on it only marks the request and writes a byte
// to a pipe, which the loop reads; nothing puts the default action back, so
// a signal during teardown never ends the program with 143. Standard
// library and POSIX only.

// Installs the handler and makes the pipe. Call it first in main; a later
// call only tries again to make a pipe that could not be made (too few
// file descriptors at the time).
void CatchTermination();

// From now on SIGTERM is the event loop's to act on: call from the loop,
// once its reader of the pipe (or its poll of the request) is in place.
void HandTerminationToTheEventLoop();

// The pipe's read end, readable once SIGTERM has come; -1 without a pipe.
int TerminationFd();

// Whether SIGTERM has come since the handler was installed.
bool TerminationRequested();

// Empties the pipe, so that it becomes readable again only on a new signal.
void DrainTermination();

}  // namespace kadrimo
