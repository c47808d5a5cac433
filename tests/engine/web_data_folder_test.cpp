// The engine's profile folder: where it lies, how it is made, and the lock
// that keeps a second running instance off it.

#include "web_data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vitrine::webkitgtk {
namespace {

class WebDataFolderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/web-data-folder-test-XXXXXX";
    root_ = mkdtemp(pattern);
    // GLib reads these once, on first use, so they are set before anything
    // asks for the user folders.
    setenv("XDG_DATA_HOME", (root_ + "/data home").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root_ + "/cache home").c_str(), 1);
  }
  static void TearDownTestSuite() { (void)std::system(("rm -rf '" + root_ + "'").c_str()); }

  static std::string root_;
};

std::string WebDataFolderTest::root_;

TEST_F(WebDataFolderTest, LiesUnderTheUsersDataAndCacheFoldersAndIsCreatedWithItsParents) {
  auto folder = web_data_folder_of("com.zintrova");
  ASSERT_TRUE(folder.has_value()) << folder.error().text();
  EXPECT_EQ(folder.value().data, root_ + "/data home/com.zintrova");
  EXPECT_EQ(folder.value().cache, root_ + "/cache home/com.zintrova");

  ASSERT_TRUE(create_web_data_folder(folder.value()).has_value());
  for (const std::string& path : {folder.value().data, folder.value().cache}) {
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the profile is the user's alone";
  }
  EXPECT_TRUE(create_web_data_folder(folder.value()).has_value()) << "an existing folder is used as it is";
}

TEST_F(WebDataFolderTest, AnIdentifierThatIsNoSingleFolderNameIsRefused) {
  for (const char* identifier : {"", ".", "..", "a/b", "../escape"}) {
    SCOPED_TRACE(identifier);
    auto folder = web_data_folder_of(identifier);
    ASSERT_TRUE(folder.has_error());
    EXPECT_EQ(folder.error().kind(), ErrorKind::WebView);
  }
}

TEST_F(WebDataFolderTest, AFolderThatCannotBeMadeIsAClearWebViewError) {
  const std::string blocker = root_ + "/a file";
  std::FILE* file = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  auto made = create_web_data_folder(WebDataFolder{blocker + "/com.zintrova", root_ + "/cache"});
  ASSERT_TRUE(made.has_error());
  EXPECT_EQ(made.error().kind(), ErrorKind::WebView);
  EXPECT_EQ(made.error().text(), "failed to create the web view: cannot create the profile folder " + blocker +
                                     "/com.zintrova: Not a directory");
}

TEST_F(WebDataFolderTest, OneInstanceHoldsTheProfileUntilItLetsGo) {
  const std::string data = root_ + "/locked";
  ASSERT_TRUE(create_web_data_folder(WebDataFolder{data, data}).has_value());
  {
    auto first = lock_profile(data);
    ASSERT_TRUE(first.has_value()) << first.error().text();
    // flock belongs to the open file, so a second open in this process
    // meets the lock exactly as another process would.
    auto second = lock_profile(data);
    ASSERT_TRUE(second.has_error());
    EXPECT_EQ(second.error().text(),
              "failed to create the web view: the profile folder " + data + " is in use by another running instance");
  }
  EXPECT_TRUE(lock_profile(data).has_value()) << "the lock goes with its holder";
}

}  // namespace
}  // namespace vitrine::webkitgtk
