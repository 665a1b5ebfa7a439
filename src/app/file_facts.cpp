/*
 * Looks up a file's kind, owner and permissions with one stat or lstat call; other systems get no
 * facts for any path.
 */
#include "app/file_facts.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#endif

namespace kadrimo {

#if defined(__unix__) || defined(__APPLE__)

std::optional<FileFacts> FactsOf(const std::string& path, bool follow_link) {
  struct stat file {};
  if ((follow_link ? stat(path.c_str(), &file) : lstat(path.c_str(), &file)) != 0)
    return std::nullopt;
  FileKind kind = FileKind::kOther;
  if (S_ISDIR(file.st_mode)) kind = FileKind::kDirectory;
  if (S_ISSOCK(file.st_mode)) kind = FileKind::kSocket;
  // The mask drops the file type and the set-id and sticky bits: a mode of 01777 is reported as
  // 0777.
  return FileFacts{kind, static_cast<std::uint32_t>(file.st_uid),
                   static_cast<std::uint32_t>(file.st_mode & 0777)};
}

#else

std::optional<FileFacts> FactsOf(const std::string&, bool) { return std::nullopt; }

#endif

}  // namespace kadrimo
