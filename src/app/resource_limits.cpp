#include "app/resource_limits.h"

#include <algorithm>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace kadrimo {
namespace {

// Open files: a game with a screen reader's buses, the menus and pastes
// into every box keeps up to 22 open on 15 cores (the X connection, the
// buses, this program's SIGTERM pipe, a wake-up descriptor for each thread);
// the rest is room for more threads on more cores and other input methods.
constexpr std::uint64_t kOpenFilesNeeded = 32;
// Asked for where the hard limit allows: plenty for any game, and small
// enough that nothing would ever loop over a huge table of descriptors.
constexpr std::uint64_t kOpenFilesWanted = 65536;
// Address space: such a game, with an entry box and Text1 each given a
// paste of the entry box's maximum, took both pastes in 160000 KiB on Qt 6.4
// and in 158000 on Qt 6.8, and had Text1 refuse its paste in 158000 and
// 155000 (15 cores; Text1 keeps 48 MiB back beyond what it lays out); the
// rest is room for other fonts, libraries and the pool threads of more cores.
constexpr std::uint64_t kAddressSpaceNeeded = std::uint64_t{180000} * 1024;

// What a refusal calls a limit, in Chinese (the game's language) and in
// English (a terminal's), and its unit.
struct LimitWords {
  const char* chinese;
  const char* english;
  const char* names;  // the call's and the shell's
  std::uint64_t unit;
  const char* unit_name;
};

constexpr LimitWords kOpenFiles{"打开文件数", "open-file", "RLIMIT_NOFILE, ulimit -n", 1, ""};
constexpr LimitWords kAddressSpace{"地址空间", "address-space", "RLIMIT_AS, ulimit -v", 1024,
                                   " KiB"};

std::string Amount(std::uint64_t value, const LimitWords& words, const char* unlimited) {
  return value == kNoLimit ? std::string(unlimited)
                           : std::to_string(value / words.unit) + words.unit_name;
}

// Two lines: the first in Chinese, the second in English.
std::string Refusal(const LimitWords& w, Limit in_force, std::uint64_t needed) {
  const std::uint64_t need_value = needed + w.unit - 1;
  const std::string need = std::to_string(need_value / w.unit);
  return std::string("kadrimo：") + w.chinese + "的上限（" + w.names + "）为 " +
         Amount(in_force.soft, w, "不限") + "，硬上限为 " + Amount(in_force.hard, w, "不限") +
         "；游戏至少需要 " + need + w.unit_name + "。请把上限提高到 " + need +
         " 或以上，再启动游戏。\n" + "kadrimo: the " + w.english + " limit (" + w.names + ") is " +
         Amount(in_force.soft, w, "unlimited") + ", with a hard limit of " +
         Amount(in_force.hard, w, "unlimited") + "; the game needs at least " + need + w.unit_name +
         ". Raise the limit to " + need + " or more and start the game again.\n";
}

}  // namespace

Needs ProgramNeeds() { return {kOpenFilesNeeded, kAddressSpaceNeeded}; }

std::uint64_t RaisedSoft(Limit limit, std::uint64_t wanted) {
  return std::max(limit.soft, std::min(limit.hard, wanted));
}

std::optional<std::string> OpenFilesRefusal(Limit in_force, std::uint64_t needed) {
  if (in_force.soft >= needed) return std::nullopt;
  return Refusal(kOpenFiles, in_force, needed);
}

std::optional<std::string> AddressSpaceRefusal(Limit in_force, std::uint64_t needed) {
  if (in_force.soft >= needed) return std::nullopt;
  return Refusal(kAddressSpace, in_force, needed);
}

#if defined(__unix__) || defined(__APPLE__)
namespace {

std::uint64_t FromRlim(rlim_t value) { return value == RLIM_INFINITY ? kNoLimit : value; }
rlim_t ToRlim(std::uint64_t value) { return value == kNoLimit ? RLIM_INFINITY : value; }

// Raises the soft limit of `resource` toward `wanted`, then reports the limit in force.
Limit Raise(int resource, std::uint64_t wanted) {
  rlimit raw{};
  if (getrlimit(resource, &raw) != 0) return {kNoLimit, kNoLimit};
  Limit limit{FromRlim(raw.rlim_cur), FromRlim(raw.rlim_max)};
  const std::uint64_t soft = RaisedSoft(limit, wanted);
  if (soft != limit.soft) {
    raw.rlim_cur = ToRlim(soft);
    if (setrlimit(resource, &raw) == 0) limit.soft = soft;
  }
  return limit;
}

}  // namespace

bool EnsureResourceLimits(std::FILE* err) {
  const Needs needs = ProgramNeeds();
  bool enough = true;
  for (const auto& refusal :
       {OpenFilesRefusal(Raise(RLIMIT_NOFILE, kOpenFilesWanted), needs.open_files),
        AddressSpaceRefusal(Raise(RLIMIT_AS, needs.address_space), needs.address_space)}) {
    if (!refusal) continue;
    std::fputs(refusal->c_str(), err);
    enough = false;
  }
  return enough;
}

#else

bool EnsureResourceLimits(std::FILE*) { return true; }

#endif

}  // namespace kadrimo
