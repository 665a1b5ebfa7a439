#pragma once

#include <cstddef>

namespace kadrimo {

// Stack size of every thread started without one of its own after
// KeepThreadMemorySmall: the toolkit's X event reader, its D-Bus thread and
// its image-pool threads convert, scale and wait, which 1 MiB holds with
// room to spare (it is the default thread stack on Windows, where the same
// toolkit code runs).
inline constexpr std::size_t kThreadStackSize = std::size_t{1} << 20;

// Call first in main, before any thread starts. glibc gives each thread
// that allocates a malloc arena of its own (64 MiB of address space apiece)
// and each new thread the process's stack limit as its stack (8 MiB on
// Debian), so a handful of threads would take more address space than the
// game itself; one arena for all and small stacks keep the program within
// an address-space limit (ulimit -v) where threads would otherwise fail to
// start. The stack size is set as the default of every new thread, since
// Qt 6.8 runs its image work on a thread pool of its own whose stack size no
// public call reaches. Does nothing where the C library is not glibc.
void KeepThreadMemorySmall();

}  // namespace kadrimo
