#include "app/small_file.h"

#include <cstdint>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace kadrimo {

#if defined(__unix__) || defined(__APPLE__)

namespace {

bool SmallRegular(const struct stat& file, std::size_t most) {
  return S_ISREG(file.st_mode) && file.st_size >= 0 &&
         static_cast<std::uint64_t>(file.st_size) <= most;
}

// Reads at most `most` bytes; none where there are more or a read fails.
std::optional<std::string> ReadAtMost(int fd, std::size_t most) {
  std::string contents(most + 1, '\0');
  std::size_t got = 0;
  while (got < contents.size()) {
    const ssize_t n = read(fd, contents.data() + got, contents.size() - got);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  if (got > most) return std::nullopt;
  contents.resize(got);
  return contents;
}

}  // namespace

// Looked at twice: before opening, so that nothing but a regular file is
// ever opened, and once open, in case the name was replaced between.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t most) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0 || !SmallRegular(file, most)) return std::nullopt;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> contents;
  if (fstat(fd, &file) == 0 && SmallRegular(file, most)) contents = ReadAtMost(fd, most);
  close(fd);
  return contents;
}

#else

std::optional<std::string> ReadSmallFile(const std::string&, std::size_t) { return std::nullopt; }

#endif

}  // namespace kadrimo
