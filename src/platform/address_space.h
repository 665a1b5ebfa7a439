#pragma once

#include <cstdint>
#include <optional>

namespace kadrimo {

// Bytes the process may still map before its address-space limit (RLIMIT_AS,
// ulimit -v) stops it; none where it has no such limit.
std::optional<std::uint64_t> AddressSpaceLeft();

// How many characters at `bytes_each` fit in `left` bytes once `reserve` is
// kept back: none when `left` is at most the reserve, all when there is no
// limit (`left` empty).
std::uint64_t CharactersThatFit(std::optional<std::uint64_t> left, std::uint64_t bytes_each,
                                std::uint64_t reserve);

}  // namespace kadrimo
