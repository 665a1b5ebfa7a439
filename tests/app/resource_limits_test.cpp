/*
 * Checks how the soft limit for open files and address space is raised, and when a start is
 * refused. The first tests pass plain limit values to the functions that compute a raised limit or
 * a refusal text. The later ones run EnsureResourceLimits itself: on Windows in the test process,
 * elsewhere in a child whose limits were lowered first, with the result coming back as an exit
 * code and as text on stderr.
 */
#include "app/resource_limits.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kadrimo {
namespace {

struct RaiseCase {
  const char* name;
  Limit limit;
  std::uint64_t wanted;
  std::uint64_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the case's name instead
// of the raw bytes of the struct.
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

class RaisedSoftTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RaisedSoftTest, ReachesTowardTheHardLimitAndNeverLowers) {
  const RaiseCase& c = GetParam();
  EXPECT_EQ(RaisedSoft(c.limit, c.wanted), c.expected);
}

// A Limit lists the soft value before the hard one. {9, 4096} with 65536 wanted stops at 4096,
// while a soft value of 100000 already exceeds the 65536 wanted and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaisedSoftTest,
    ::testing::Values(RaiseCase{"UpToWhatIsWanted", {1024, 524288}, 65536, 65536},
                      RaiseCase{"UpToTheHardLimit", {9, 4096}, 65536, 4096},
                      RaiseCase{"AtTheHardLimitAlready", {16, 16}, 65536, 16},
                      RaiseCase{"NoHardLimit", {16, kNoLimit}, 65536, 65536},
                      RaiseCase{"AboveWhatIsWantedKept", {100000, kNoLimit}, 65536, 100000},
                      RaiseCase{"NoLimitKept", {kNoLimit, kNoLimit}, 65536, kNoLimit}),
    [](const ::testing::TestParamInfo<RaiseCase>& info) { return std::string(info.param.name); });

TEST(RefusalTest, NamesTheLimitItsValueAndWhatTheGameNeeds) {
  const std::optional<std::string> files = OpenFilesRefusal({16, 16}, 64);
  ASSERT_TRUE(files);
  for (const char* part : {"RLIMIT_NOFILE", "ulimit -n", "is 16,", "hard limit of 16", "64",
                           "打开文件数的上限", "为 16，硬上限为 16", "至少需要 64。"})
    EXPECT_NE(files->find(part), std::string::npos) << part << " in " << *files;
  // Bytes shown in KiB as ulimit -v takes them, what is needed rounded up.
  const std::optional<std::string> space =
      AddressSpaceRefusal({120000 * 1024, kNoLimit}, 180000 * 1024 + 1);
  // Has to be fatal, since the loop below dereferences the optional.
  ASSERT_TRUE(space);
  for (const char* part :
       {"RLIMIT_AS", "ulimit -v", "120000 KiB", "hard limit of unlimited;", "180001 KiB",
        "地址空间的上限", "硬上限为 不限", "至少需要 180001 KiB。"})
    EXPECT_NE(space->find(part), std::string::npos) << part << " in " << *space;
}

TEST(RefusalTest, NoneWhereTheLimitSuffices) {
  EXPECT_FALSE(OpenFilesRefusal({64, 64}, 64));
  EXPECT_FALSE(OpenFilesRefusal({kNoLimit, kNoLimit}, 64));
  EXPECT_FALSE(AddressSpaceRefusal({kNoLimit, kNoLimit}, 1 << 30));
  // The soft value alone decides: 63 is one short of 64 and is refused even though no hard limit
  // stands in the way. Raising is a separate step.
  EXPECT_TRUE(OpenFilesRefusal({63, kNoLimit}, 64));
}

#if defined(_WIN32)

// Windows sets neither limit on a process: the start goes on, says nothing
// and leaves even the C runtime's own limit of open streams as it was.
TEST(EnsureResourceLimitsTest, OnWindowsStartsWritesNoRefusalAndChangesNoLimit) {
  const std::string path = ::testing::TempDir() + "resource_limits_refusals.txt";
  std::FILE* err = std::fopen(path.c_str(), "w+");
  ASSERT_NE(err, nullptr) << path;
  const int streams = _getmaxstdio();
  const bool started = EnsureResourceLimits(err);
  EXPECT_EQ(_getmaxstdio(), streams) << "the C runtime's limit of open streams";
  // Read before the stream is closed; the position is still 0 only if nothing was written.
  const long written = std::ftell(err);
  std::fclose(err);
  std::remove(path.c_str());
  EXPECT_TRUE(started);
  EXPECT_EQ(written, 0) << "bytes of refusal written";
}

#else

// EnsureResourceLimits under limits set in a child, as `ulimit` would set them.
struct StartCase {
  const char* name;
  int resource;
  rlim_t soft;  // in the resource's unit: files or bytes
  rlim_t hard;
  bool starts;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class EnsureResourceLimitsDeathTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(EnsureResourceLimitsDeathTest, RaisesWhatItCanAndRefusesWithAMessageBelowTheNeed) {
  const StartCase& c = GetParam();
  // This style runs the test binary anew for the child, which reaches this statement again by
  // itself. The lowered limits therefore never touch the test process, which could not raise a
  // hard limit again without privileges.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Needs needs = ProgramNeeds();
  const std::uint64_t needed = c.resource == RLIMIT_NOFILE ? needs.open_files : needs.address_space;
  auto run = [&] {
    rlimit limit{c.soft, c.hard};
    if (setrlimit(c.resource, &limit) != 0) std::exit(3);
    const bool started = EnsureResourceLimits(stderr);
    // Read back from the system, because `limit` still holds the values set above.
    getrlimit(c.resource, &limit);
    // Exit codes tell the outcomes apart: 0 started with enough, 1 refused, 2 started with the
    // soft limit still below the need, 3 the case's limits could not be set.
    std::exit(!started ? 1 : limit.rlim_cur >= needed ? 0 : 2);
  };
  const char* name = c.resource == RLIMIT_NOFILE ? "RLIMIT_NOFILE" : "RLIMIT_AS";
  if (c.starts) {
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
  } else {
    // The name is matched against the child's stderr, so the refusal must also say which limit was
    // too low.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), name);
  }
}

constexpr rlim_t kKiB = 1024;

std::string CaseName(const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; }

// These numbers rely on the program needing more than 16 and at most 4096 files. With 16 as the
// hard limit too, there is no room to raise; from 9 there is.
INSTANTIATE_TEST_SUITE_P(OpenFiles, EnsureResourceLimitsDeathTest,
                         ::testing::Values(StartCase{"FewOpenFilesRefused", RLIMIT_NOFILE, 16, 16,
                                                     false},
                                           StartCase{"FewOpenFilesUnderAHighHardLimitRaised",
                                                     RLIMIT_NOFILE, 9, 4096, true}),
                         CaseName);

// Not in a sanitizer build: its shadow memory admits no address-space limit.
#if !defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(AddressSpace, EnsureResourceLimitsDeathTest,
                         ::testing::Values(StartCase{"LittleAddressSpaceRefused", RLIMIT_AS,
                                                     120000 * kKiB, 120000 * kKiB, false},
                                           StartCase{"LittleAddressSpaceUnderNoHardLimitRaised",
                                                     RLIMIT_AS, 120000 * kKiB, RLIM_INFINITY,
                                                     true}),
                         CaseName);
#endif

#endif

}  // namespace
}  // namespace kadrimo
