// Root takes no settings file another user can change or put in its place:
// the file, every folder on the way to it and every link on the way must be
// root's and writable by root alone (a sticky folder may be writable by
// all). Anything else is refused with code 2 before the file is read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/orvo_runner.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uid_t kOther = 1000;

struct TrustCase {
  const char* what;
  std::function<void(const TempDir&)> arrange;  // changes the fixture's files
  const char* folder;                           // the working folder, in the fixture's
  const char* operand;                          // the settings file's name, from there
  const char* reason;                           // "" for accepted; "@" is the fixture's folder
  // What the line says failed: a link that no run may follow is refused as
  // the settings file is opened, before its trust is looked at.
  const char* failed = "not trusted";
};

std::string Expanded(std::string text, const std::string& dir) {
  for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir);
  return text;
}

// The settings in box/ORVO.CFG, the items in news/, the bulletins to out/.
void MakeFixture(const TempDir& d) {
  d.MakeDir("out");
  d.Write("news/ITEM.TXT", "Headline\r\nBody\r\n");
  d.Write("box/ORVO.CFG", FixtureSettingsFile({}, d.Path("news") + "/", d.Path("out") + "/"));
  ASSERT_EQ(chmod(d.Path("box").c_str(), 0755), 0);
  ASSERT_EQ(chmod(d.Path("box/ORVO.CFG").c_str(), 0644), 0);
}

void Chown(const TempDir& d, const char* path) {
  ASSERT_EQ(lchown(d.Path(path).c_str(), kOther, kOther), 0);
}
void Chmod(const TempDir& d, const char* path, mode_t mode) {
  ASSERT_EQ(chmod(d.Path(path).c_str(), mode), 0);
}
void Link(const TempDir& d, const char* target, const char* path) {
  ASSERT_EQ(symlink(target, d.Path(path).c_str()), 0);
}

TEST(SettingsTrustTest, RootRefusesSettingsOtherUsersCanChange) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, whose runs the check is for";
  const TrustCase cases[] = {
      {"the file another user's", [](const TempDir& d) { Chown(d, "box/ORVO.CFG"); }, "",
       "box/ORVO.CFG", "owned by another user (uid 1000)"},
      {"the file writable by all", [](const TempDir& d) { Chmod(d, "box/ORVO.CFG", 0666); }, "",
       "box/ORVO.CFG", "writable by other users"},
      {"the file writable by its group", [](const TempDir& d) { Chmod(d, "box/ORVO.CFG", 0664); },
       "", "box/ORVO.CFG", "writable by other users"},
      {"the folder another user's", [](const TempDir& d) { Chown(d, "box"); }, "", "box/ORVO.CFG",
       "the folder @/box is owned by another user (uid 1000)"},
      {"the working folder another user's", [](const TempDir& d) { Chown(d, "box"); }, "box",
       "ORVO.CFG", "the folder @/box is owned by another user (uid 1000)"},
      {"the folder writable by all", [](const TempDir& d) { Chmod(d, "box", 0777); }, "",
       "box/ORVO.CFG", "the folder @/box is writable by other users"},
      {"a sticky folder writable by all, root's file",
       [](const TempDir& d) { Chmod(d, "box", 01777); }, "", "box/ORVO.CFG", ""},
      {"a sticky folder writable by all, another user's file",
       [](const TempDir& d) {
         Chmod(d, "box", 01777);
         Chown(d, "box/ORVO.CFG");
       },
       "", "box/ORVO.CFG", "owned by another user (uid 1000)"},
      {"a link on the way another user's",
       [](const TempDir& d) {
         Link(d, "box", "via");
         Chown(d, "via");
       },
       "", "via/ORVO.CFG", "a symbolic link owned by another user: @/via",
       "cannot open the settings file"},
      {"root's link on the way to a folder writable by all",
       [](const TempDir& d) {
         d.MakeDir("open");
         ASSERT_EQ(std::rename(d.Path("box/ORVO.CFG").c_str(), d.Path("open/ORVO.CFG").c_str()), 0);
         Chmod(d, "open", 0777);
         Link(d, "open", "via");
       },
       "", "via/ORVO.CFG", "the folder @/open is writable by other users"},
      {"root's links, through .., to root's file",
       [](const TempDir& d) {
         Link(d, "../box", "box/up");
         Link(d, "up/up/ORVO.CFG", "box/LINKED.CFG");
       },
       "box", "LINKED.CFG", ""},
      {"root's link to another user's file",
       [](const TempDir& d) {
         d.Write("real/ORVO.CFG", d.Read("box/ORVO.CFG"));
         Chown(d, "real/ORVO.CFG");
         Link(d, "../real/ORVO.CFG", "box/LINKED.CFG");
       },
       "", "box/LINKED.CFG", "the file @/real/ORVO.CFG is owned by another user (uid 1000)"},
  };
  for (const TrustCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    MakeFixture(d);
    c.arrange(d);
    const std::string folder = d.Path(c.folder);
    const OrvoResult check = RunOrvoIn(folder, {"--check", c.operand});
    const OrvoResult run = RunOrvoIn(folder, {c.operand});
    if (*c.reason == '\0') {
      EXPECT_EQ(check.status, 0) << check.output;
      EXPECT_EQ(run.status, 0) << run.errors;
      EXPECT_TRUE(d.Exists("out/NEWS.ANS"));
      continue;
    }
    const std::string name = (std::filesystem::path(folder) / c.operand).lexically_normal();
    const std::string line = name + ": " + c.failed + ": " + Expanded(c.reason, d.path());
    EXPECT_EQ(check.status, 2);
    EXPECT_NE(check.output.find(line + "\n"), std::string::npos) << check.output;
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "orvo: " + line + "\n");
    EXPECT_NE(run.output.find("Error decription: Unable to open configuration file.\n"),
              std::string::npos);
    EXPECT_FALSE(d.Exists("out/NEWS.ANS"));
  }
}

}  // namespace
