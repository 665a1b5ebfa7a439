#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kadrimo {

// The whole contents of the regular file at `path` (a symbolic link
// followed) where it holds at most `most` bytes; none for anything else:
// nothing there, unreadable, larger, or not a regular file (a FIFO, a
// device such as /dev/zero, a folder). Never blocks: the file is looked at
// before it is opened, and opened without blocking and without becoming a
// controlling terminal.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t most);

}  // namespace kadrimo
