// Symbolic links orvo follows: only those owned by the user running it or
// by root (by root only, when that user is root). Any other stops the run
// with the code of the file it stands for, and the check foresees it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uid_t kRoot = 0;
constexpr uid_t kNobody = 65534;
constexpr uid_t kStranger = 4321;

// A file orvo reads or writes, the reason its run names, and the code a
// link it may not follow there gives.
struct LinkedFile {
  const char* path;  // in the fixture's folder
  const char* what;
  int code;
};

const LinkedFile kLinkedFiles[] = {
    {"ORVO.CFG", "cannot open the settings file", 2},
    {"news/ITEM1.TXT", "cannot open the news item", 8},
    {"heads/TOP.ANS", "cannot copy the masthead into its bulletin file", 17},
    {"out/NEWS.ANS", "cannot create the colour bulletin file", 14},
    {"out/NEWS.ASC", "cannot create the plain bulletin file", 15},
};

class LinksTest : public ::testing::Test {
 protected:
  // Everything a run needs, each file in `real/`, where `linked` is a link
  // owned by `owner` (through a second link owned by `hopOwner` when that
  // is given). `shared`: every file and folder open to every user, for a run
  // as another user; else writable by root alone, as root takes no settings
  // another user could change.
  void SetUp(const std::string& linked, uid_t owner, int hopOwner = -1, bool shared = false) {
    const mode_t fileMode = shared ? 0666 : 0644, folderMode = shared ? 0777 : 0755;
    dir_ = std::make_unique<TempDir>();
    const TempDir& d = *dir_;
    for (const char* folder : {"news", "out", "heads", "real"}) d.MakeDir(folder);
    const std::string settings = FixtureSettingsFile({{kAnsiMasthead, d.Path("heads/TOP.ANS")}},
                                                     d.Path("news") + "/", d.Path("out") + "/");
    const std::map<std::string, std::string> files = {{"ORVO.CFG", settings},
                                                      {"news/ITEM1.TXT", "Headline\r\nBody\r\n"},
                                                      {"heads/TOP.ANS", "MASTHEAD\r\n"},
                                                      {"out/NEWS.ANS", "old colour"},
                                                      {"out/NEWS.ASC", "old plain"}};
    for (const auto& [path, bytes] : files) {
      const std::string real = "real/" + std::filesystem::path(path).filename().string();
      if (path != linked) {
        d.Write(path, bytes);
        ASSERT_EQ(chmod(d.Path(path).c_str(), fileMode), 0);
        continue;
      }
      d.Write(real, bytes);
      ASSERT_EQ(chmod(d.Path(real).c_str(), fileMode), 0);
      std::string target = d.Path(real);
      if (hopOwner >= 0) {
        const std::string hop = d.Path("real/hop");
        ASSERT_EQ(symlink(target.c_str(), hop.c_str()), 0);
        ASSERT_EQ(lchown(hop.c_str(), hopOwner, hopOwner), 0);
        target = hop;
      }
      ASSERT_EQ(symlink(target.c_str(), d.Path(path).c_str()), 0);
      ASSERT_EQ(lchown(d.Path(path).c_str(), owner, owner), 0);
    }
    for (const char* folder : {"", "news", "out", "heads", "real"}) {
      ASSERT_EQ(chmod(d.Path(folder).c_str(), folderMode), 0);
    }
  }

  std::unique_ptr<TempDir> dir_;
};

TEST_F(LinksTest, RootFollowsOnlyRootsLinks) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make links owned by other users";
  for (const LinkedFile& file : kLinkedFiles) {
    for (uid_t owner : {kRoot, kNobody}) {
      SCOPED_TRACE(testing::Message() << file.path << " owned by " << owner);
      SetUp(file.path, owner);
      const bool followed = owner == kRoot;
      EXPECT_EQ(RunOrvoIn(dir_->path(), {"--check", "ORVO.CFG"}).status, followed ? 0 : file.code);
      const OrvoResult run = RunOrvoIn(dir_->path(), {"ORVO.CFG"});
      EXPECT_EQ(run.status, followed ? 0 : file.code);
      EXPECT_TRUE(std::filesystem::is_symlink(dir_->Path(file.path)));
      if (followed) {
        EXPECT_EQ(run.errors, "");
      } else {
        EXPECT_EQ(run.errors, "orvo: " + dir_->Path(file.path) + ": " + file.what +
                                  ": a symbolic link owned by another user\n");
      }
    }
  }
}

TEST_F(LinksTest, AnotherUserFollowsItsOwnLinksAndRoots) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run orvo as another user";
  for (const LinkedFile& file : kLinkedFiles) {
    for (uid_t owner : {kNobody, kRoot, kStranger}) {
      SCOPED_TRACE(testing::Message() << file.path << " owned by " << owner);
      SetUp(file.path, owner, -1, true);
      EXPECT_EQ(WaitForOrvo(StartOrvoIn(dir_->path(), {"ORVO.CFG"}, kNobody)),
                owner == kStranger ? file.code : 0);
    }
  }
}

// Every link of a chain is checked, not only the first.
TEST_F(LinksTest, EachHopOfAChainIsChecked) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make links owned by other users";
  for (uid_t hopOwner : {kRoot, kNobody}) {
    SCOPED_TRACE(hopOwner);
    SetUp("out/NEWS.ASC", kRoot, static_cast<int>(hopOwner));
    const int expected = hopOwner == kRoot ? 0 : 15;
    EXPECT_EQ(RunOrvoIn(dir_->path(), {"--check", "ORVO.CFG"}).status, expected);
    EXPECT_EQ(RunOrvoIn(dir_->path(), {"ORVO.CFG"}).status, expected);
    EXPECT_EQ(dir_->Read("real/NEWS.ASC") == "old plain", expected != 0);
  }
}

// A folder on the way to a file, made a link: the file it holds, the
// reason the run names and the code of that file.
struct LinkedFolder {
  const char* folder;
  const char* file;
  const char* what;
  int code;
};

const LinkedFolder kLinkedFolders[] = {
    {"cfg", "cfg/ORVO.CFG", "cannot open the settings file", 2},
    {"news", "news/*.TXT", "no news items match", 4},
    {"heads", "heads/TOP.ANS", "cannot copy the masthead into its bulletin file", 17},
    {"out", "out/NEWS.ANS", "cannot create the colour bulletin file", 14},
    {"web", "web/NEWS.HTM", "cannot create the bulletin file", 20},
};

// The folders of every file a run opens, each a real folder in `real/`,
// where `linked` is reached through a link owned by `owner`.
void MakeLinkedFolders(const TempDir& d, const std::string& linked, uid_t owner) {
  for (const LinkedFolder& f : kLinkedFolders) {
    const std::string real = std::string("real/") + f.folder;
    d.MakeDir(real);
    if (f.folder != linked) {
      ASSERT_EQ(rename(d.Path(real).c_str(), d.Path(f.folder).c_str()), 0);
      continue;
    }
    ASSERT_EQ(symlink(d.Path(real).c_str(), d.Path(f.folder).c_str()), 0);
    ASSERT_EQ(lchown(d.Path(f.folder).c_str(), owner, owner), 0);
  }
  d.Write("cfg/ORVO.CFG", FixtureSettingsFile({{kAnsiMasthead, d.Path("heads/TOP.ANS")}},
                                              d.Path("news") + "/", d.Path("out") + "/"));
  d.Write("news/ITEM1.TXT", "Headline\r\nBody\r\n");
  d.Write("news/ITEM2.TXT", "Older\r\nBody\r\n");
  d.Write("heads/TOP.ANS", "MASTHEAD\r\n");
  d.Write("out/NEWS.ANS", "old colour");
  d.Write("web/NEWS.HTM", "old page");
}

// A link in a folder part is under the same rule as one at the end: a
// folder the run reaches through another user's link could be one that user
// may not read or write.
TEST(FolderLinksTest, RootFollowsOnlyRootsFolderLinks) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make links owned by other users";
  for (const LinkedFolder& f : kLinkedFolders) {
    for (uid_t owner : {kRoot, kNobody}) {
      SCOPED_TRACE(testing::Message() << f.folder << " owned by " << owner);
      TempDir d;
      MakeLinkedFolders(d, f.folder, owner);
      const std::vector<std::string> args = {"cfg/ORVO.CFG", "--also=html:web/NEWS.HTM"};
      std::vector<std::string> check = args;
      check.insert(check.begin(), "--check");
      const bool followed = owner == kRoot;
      EXPECT_EQ(RunOrvoIn(d.path(), check).status, followed ? 0 : f.code);
      const OrvoResult run = RunOrvoIn(d.path(), args);
      EXPECT_EQ(run.status, followed ? 0 : f.code);
      if (followed) {
        EXPECT_EQ(run.errors, "");
        continue;
      }
      EXPECT_EQ(run.errors, "orvo: " + d.Path(f.file) + ": " + f.what +
                                ": a symbolic link owned by another user: " + d.Path(f.folder) +
                                "\n");
      // Nothing behind the link was written or deleted.
      EXPECT_EQ(d.Exists("news/ITEM1.TXT") && d.Exists("news/ITEM2.TXT"), true);
      EXPECT_EQ(d.Read("out/NEWS.ANS"), "old colour");
      EXPECT_EQ(d.Read("web/NEWS.HTM"), "old page");
    }
  }
}

}  // namespace
