/*
 * Checks FactsOf against real entries in a scratch folder: the kind, owner and permission bits it
 * reports, and whether it looks at a link or at its target. On POSIX systems the fixture builds a
 * folder, a file, a socket and a link for each test and removes them afterwards. On Windows one
 * test checks that even existing entries yield no facts.
 */
#include "app/file_facts.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace kadrimo {
namespace {

#if defined(_WIN32)

// Windows files have no owner id nor permission bits of the kind the
// runtime-folder and bus checks trust, and those checks never run there:
// no path, there or not, gives facts to trust.
TEST(FileFactsOnWindowsTest, GivesNoFactsOfAFolderAFileOrAMissingPath) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "file_facts";
  std::filesystem::create_directories(root / "folder");
  std::ofstream(root / "file") << "x";
  // Makes sure the folder and the file exist, since otherwise the missing facts below would prove
  // nothing about them.
  ASSERT_TRUE(std::filesystem::is_directory(root / "folder") &&
              std::filesystem::is_regular_file(root / "file"))
      << "the folder and the file to look at were not made in " << root.string();
  for (const char* name : {"folder", "file", "missing"}) {
    for (const bool follow_link : {true, false}) {
      EXPECT_FALSE(FactsOf((root / name).string(), follow_link).has_value())
          << name << (follow_link ? ", link followed" : ", link not followed");
    }
  }
  std::filesystem::remove_all(root);
}

#else

// A scratch folder with a folder, a file, a socket and links to them.
class FileFactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name only after the
    // call.
    std::string pattern = ::testing::TempDir() + "file_facts_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
    // The umask can clear bits from the mode given to mkdir and creat, but not from chmod's.
    // Setting the bits again lets the test compare them exactly.
    ASSERT_EQ(chmod(Path("folder").c_str(), 0700), 0);
    const int file = creat(Path("file").c_str(), 0600);
    ASSERT_GE(file, 0);
    close(file);
    ASSERT_EQ(chmod(Path("file").c_str(), 0640), 0);
    MakeSocket(Path("socket"));
    ASSERT_EQ(symlink(Path("folder").c_str(), Path("link").c_str()), 0);
  }

  void TearDown() override {
    // rmdir removes only empty folders, so the entries go before root_. A test that makes further
    // entries must remove them itself.
    for (const char* name : {"link", "socket", "file"}) unlink(Path(name).c_str());
    rmdir(Path("folder").c_str());
    rmdir(root_.c_str());
  }

  std::string Path(const char* name) const { return root_ + "/" + name; }

  // bind creates the socket file, which stays after the descriptor is closed, so nothing needs to
  // listen.
  static void MakeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path because its final NUL is copied too. A long temporary
    // folder thus fails here with the path shown, instead of overrunning the array.
    ASSERT_LT(path.size(), sizeof address.sun_path) << path;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }

  std::string root_;
};

TEST_F(FileFactsTest, ReportsKindOwnerAndPermissionBitsAndFollowsALinkOnlyWhenAsked) {
  // New files belong to the effective user, so this is the owner expected of each entry, the link
  // included.
  const auto user = static_cast<std::uint32_t>(geteuid());
  struct Expected {
    const char* name;
    bool follow_link;
    FileKind kind;
    std::uint32_t permissions;  // 0: not compared (a link's own bits)
  };
  // The two link rows differ only in follow_link: unfollowed, the link itself is kOther; followed,
  // it reports the folder's kind and its 0700.
  for (const Expected& e : {Expected{"folder", false, FileKind::kDirectory, 0700},
                            Expected{"file", false, FileKind::kOther, 0640},
                            Expected{"socket", true, FileKind::kSocket, 0},
                            Expected{"link", false, FileKind::kOther, 0},
                            Expected{"link", true, FileKind::kDirectory, 0700}}) {
    SCOPED_TRACE(std::string(e.name) + (e.follow_link ? ", link followed" : ", link not followed"));
    const std::optional<FileFacts> facts = FactsOf(Path(e.name), e.follow_link);
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->kind, e.kind);
    EXPECT_EQ(facts->owner, user);
    if (e.permissions != 0) {
      EXPECT_EQ(facts->permissions, e.permissions);
    }
  }
}

// A dangling link has no facts when followed, but still has its own when it is not.
TEST_F(FileFactsTest, HasNoFactsOfAMissingFileOrADanglingLink) {
  EXPECT_FALSE(FactsOf(Path("missing"), true).has_value());
  ASSERT_EQ(symlink(Path("missing").c_str(), Path("dangling").c_str()), 0);
  EXPECT_FALSE(FactsOf(Path("dangling"), true).has_value());
  const std::optional<FileFacts> link = FactsOf(Path("dangling"), false);
  // Removed before the assertion, which may leave the test early: TearDown does not know this
  // link, and its rmdir would fail on a folder that still holds it.
  unlink(Path("dangling").c_str());
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->kind, FileKind::kOther);
}

#endif

}  // namespace
}  // namespace kadrimo
