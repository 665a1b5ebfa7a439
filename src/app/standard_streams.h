#pragma once

namespace kadrimo {

// Call first in main, before anything opens a descriptor. A launcher may
// start the program with standard input, output or error closed; the next
// descriptors opened (the SIGTERM pipe, the display's socket) would take
// their numbers, and the first warning written to stderr would land in
// them. Each of 0, 1 and 2 that is closed is opened onto /dev/null. SIGPIPE
// is ignored, so that a warning written to a pipe nobody reads fails
// quietly instead of ending the program. Standard library and POSIX only;
// does nothing elsewhere.
void SettleStandardStreams();

}  // namespace kadrimo
