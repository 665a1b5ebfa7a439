#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kadrimo {

enum class FileKind { kOther, kDirectory, kSocket };

// What the start-up code knows of a file: its kind, its owner and its
// permission bits (0777 of the mode).
struct FileFacts {
  FileKind kind = FileKind::kOther;
  std::uint32_t owner = 0;
  std::uint32_t permissions = 0;
};

// The facts of the file at `path`, following a symbolic link or, with
// `follow_link` false, of the link itself (kOther); none where nothing is
// there or it cannot be looked at.
std::optional<FileFacts> FactsOf(const std::string& path, bool follow_link);

}  // namespace kadrimo
