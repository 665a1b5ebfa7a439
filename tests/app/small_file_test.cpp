#include "app/small_file.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace kadrimo {
namespace {

constexpr std::size_t kMost = 64;

#if defined(_WIN32)

// The one small file the start reads is the machine id, for the bus
// published on an X display; Windows has neither, and nothing is read there.
TEST(ReadSmallFileOnWindowsTest, ReadsNoFileThereNorAFolderNorAMissingPath) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "small_file";
  std::filesystem::create_directories(root / "folder");
  std::ofstream(root / "file", std::ios::binary) << "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
  ASSERT_EQ(std::filesystem::file_size(root / "file"), 33u) << "the file to read was not written";
  for (const char* name : {"file", "folder", "missing"}) {
    EXPECT_EQ(ReadSmallFile((root / name).string(), kMost), std::nullopt) << name;
  }
  std::filesystem::remove_all(root);
}

#else

// A scratch folder; each case makes what it names there.
class ReadSmallFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "small_file_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    for (const char* name : {"file", "link", "fifo", "huge"}) unlink(Path(name).c_str());
    rmdir(Path("folder").c_str());
    rmdir(root_.c_str());
  }

  std::string Path(const char* name) const { return root_ + "/" + name; }

  void Write(const char* name, const std::string& contents) const {
    const int fd = open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    close(fd);
  }

  std::string root_;
};

TEST_F(ReadSmallFileTest, ReadsARegularFileUpToTheBoundWholeAndThroughALink) {
  const std::string id = "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
  Write("file", id);
  EXPECT_EQ(ReadSmallFile(Path("file"), kMost), id);
  ASSERT_EQ(symlink(Path("file").c_str(), Path("link").c_str()), 0);
  EXPECT_EQ(ReadSmallFile(Path("link"), kMost), id);
  Write("file", std::string(kMost, 'a'));
  EXPECT_EQ(ReadSmallFile(Path("file"), kMost), std::string(kMost, 'a'));
  Write("file", "");
  EXPECT_EQ(ReadSmallFile(Path("file"), kMost), "");
}

// Each of these would block the start, fill the memory or read garbage.
TEST_F(ReadSmallFileTest, ReadsNothingButASmallRegularFile) {
  Write("file", std::string(kMost + 1, 'a'));
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);  // no writer: a blocking open waits for one
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  const int huge = open(Path("huge").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(huge, 0);
  ASSERT_EQ(ftruncate(huge, off_t{1} << 30), 0);  // sparse: no disk taken
  close(huge);
  for (const std::string& path : {Path("file"), Path("fifo"), Path("folder"), Path("huge"),
                                  std::string("/dev/zero"), Path("missing")}) {
    EXPECT_EQ(ReadSmallFile(path, kMost), std::nullopt) << path;
  }
}

#endif

}  // namespace
}  // namespace kadrimo
