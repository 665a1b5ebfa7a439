#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace kadrimo {

// A resource limit as getrlimit reports it, kNoLimit standing for none.
struct Limit {
  std::uint64_t soft = 0;
  std::uint64_t hard = 0;
};
inline constexpr std::uint64_t kNoLimit = UINT64_MAX;

// What the program needs to run a game to its end: open files (the X
// connection, a wake-up descriptor for each thread, the buses), and address
// space in bytes (the libraries, thread stacks, fonts, pastes into the boxes).
struct Needs {
  std::uint64_t open_files = 0;
  std::uint64_t address_space = 0;
};
Needs ProgramNeeds();

// The soft limit to ask for: `wanted` where the hard limit allows it, else
// the hard limit; never lower than the soft limit already is.
std::uint64_t RaisedSoft(Limit limit, std::uint64_t wanted);

// The message that refuses to start, naming the limit, when the soft limit in
// force is below what the program needs; none when it suffices.
std::optional<std::string> OpenFilesRefusal(Limit in_force, std::uint64_t needed);
std::optional<std::string> AddressSpaceRefusal(Limit in_force, std::uint64_t needed);

// Raises the soft open-file limit toward the hard limit and the soft
// address-space limit up to what the program needs where the hard limit
// allows, then checks both. Writes each refusal to `err`; false when the
// program cannot run. Call before the toolkit starts.
bool EnsureResourceLimits(std::FILE* err);

}  // namespace kadrimo
