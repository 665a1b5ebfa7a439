/*
 * Checks which runtime folder is chosen from the value of XDG_RUNTIME_DIR, the user id and the
 * facts about the user's own folder. An absolute name wins, even with no facts about the user's
 * folder; an empty or relative one falls back to that folder if its kind, owner and mode all fit,
 * else to none. The facts are handed in as values, so a case can describe another user's folder
 * without creating one.
 */
#include "app/runtime_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kadrimo {
namespace {

// Has to agree with the 1000 written out in the expected paths below.
constexpr std::uint32_t kUser = 1000;
// The acceptable folder; each refused one below departs from it in a single fact.
constexpr FileFacts kUsersFolder{FileKind::kDirectory, kUser, 0700};

struct FolderCase {
  const char* name;
  const char* named;                      // XDG_RUNTIME_DIR, "" for unset or empty
  std::optional<FileFacts> users_folder;  // of /run/user/1000, not following a link
  std::optional<std::string> expected;    // none: unset
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class RuntimeFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(RuntimeFolderTest, KeepsANamedFolderElseTakesTheUsersOwnWhereTheToolkitAcceptsItElseNone) {
  const FolderCase& c = GetParam();
  // Compares optionals, so an expected nullopt matches only an empty result, not an empty string.
  EXPECT_EQ(RuntimeFolder(c.named, kUser, c.users_folder), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeFolderTest,
    ::testing::Values(
        FolderCase{"NamedFolderKept", "/run/user/1000", kUsersFolder, "/run/user/1000"},
        FolderCase{"NamedOtherFolderKept", "/tmp/elsewhere", std::nullopt, "/tmp/elsewhere"},
        FolderCase{"UnsetTakesTheUsersFolder", "", kUsersFolder, "/run/user/1000"},
        FolderCase{"RelativeTakesTheUsersFolder", "run/user/1000", kUsersFolder, "/run/user/1000"},
        FolderCase{"NoUsersFolder", "", std::nullopt, std::nullopt},
        FolderCase{"RelativeIsIgnoredWithoutTheUsersFolder", "rel", std::nullopt, std::nullopt},
        FolderCase{"FolderOfAnotherUser", "", FileFacts{FileKind::kDirectory, 0, 0700},
                   std::nullopt},
        FolderCase{"FolderOthersMayRead", "", FileFacts{FileKind::kDirectory, kUser, 0755},
                   std::nullopt},
        FolderCase{"FolderTheUserMayNotWrite", "", FileFacts{FileKind::kDirectory, kUser, 0500},
                   std::nullopt},
        FolderCase{"LinkOrPlainFile", "", FileFacts{FileKind::kOther, kUser, 0700}, std::nullopt},
        FolderCase{"Socket", "", FileFacts{FileKind::kSocket, kUser, 0700}, std::nullopt}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(UsersRuntimeFolderTest, NamesTheFolderAfterTheUserIdInDecimal) {
  EXPECT_EQ(UsersRuntimeFolder(0), "/run/user/0");
  EXPECT_EQ(UsersRuntimeFolder(1000), "/run/user/1000");
  // Lies above the signed 32-bit range: formatted as a signed number, this id would come out as
  // -2.
  EXPECT_EQ(UsersRuntimeFolder(4294967294u), "/run/user/4294967294");
}

}  // namespace
}  // namespace kadrimo
