/*
 * Turns the address-space limit and current use into a count of characters that still fit. An
 * unreadable limit or statm gives none, which CharactersThatFit treats as no limit.
 */
#include "platform/address_space.h"

#include <fstream>
#include <limits>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kadrimo {

std::uint64_t CharactersThatFit(std::optional<std::uint64_t> left, std::uint64_t bytes_each,
                                std::uint64_t reserve) {
  if (!left) return std::numeric_limits<std::uint64_t>::max();
  // Tested first so that the unsigned subtraction cannot wrap nor the division meet zero. With
  // 1000 left, 200 reserved and 3 each, 266 fit.
  if (*left <= reserve || bytes_each == 0) return 0;
  return (*left - reserve) / bytes_each;
}

#if defined(__linux__)

// The limit less what the process maps now (the first field of
// /proc/self/statm, in pages).
std::optional<std::uint64_t> AddressSpaceLeft() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  std::uint64_t pages = 0;
  std::ifstream statm("/proc/self/statm");
  if (!(statm >> pages)) return std::nullopt;
  const std::uint64_t mapped = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  return mapped >= limit.rlim_cur ? 0 : limit.rlim_cur - mapped;
}

#else

std::optional<std::uint64_t> AddressSpaceLeft() { return std::nullopt; }

#endif

}  // namespace kadrimo
