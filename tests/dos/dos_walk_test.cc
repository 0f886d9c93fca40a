// Names reached one folder at a time: the folder the walk ends in and the
// last part, as the host would resolve the name, but a link followed only
// where the link rule allows.
#include "dos/dos_walk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

class DosWalkTest : public ::testing::Test {
 protected:
  DosWalkTest() {
    dir_.Write("sub/file", "x");
    dir_.MakeDir("sub/inner");
    Link("sub", "rel");
    Link(dir_.Path("sub"), "abs");
    Link("sub/inner", "deep");
    Link("sub/file", "tofile");
    Link("loop", "loop");
  }
  void Link(const std::string& target, const std::string& at) const {
    ASSERT_EQ(symlink(target.c_str(), dir_.Path(at).c_str()), 0);
  }

  TempDir dir_;
};

TEST_F(DosWalkTest, EndsWhereTheHostWouldWithOnlyOwnLinksFollowed) {
  struct Case {
    const char* path;  // in the fixture's folder
    DosWalkLeaf leaf;
    int reason;
    const char* folder;  // where it ends, in the fixture's folder
    const char* last;
  };
  constexpr DosWalkLeaf kFollow = DosWalkLeaf::kFollow, kKeep = DosWalkLeaf::kKeep;
  const Case cases[] = {
      {"sub/file", kFollow, 0, "sub", "file"},
      {"rel/file", kFollow, 0, "sub", "file"},
      {"abs/file", kFollow, 0, "sub", "file"},
      {"deep/../file", kFollow, 0, "sub", "file"},  // ".." of the link's target
      {"sub/./inner/../new", kFollow, 0, "sub", "new"},
      {"sub/", kFollow, 0, "sub", "."},
      {"tofile", kFollow, 0, "sub", "file"},
      {"tofile", kKeep, 0, "", "tofile"},
      {"sub/missing", kFollow, 0, "sub", "missing"},
      {"missing/file", kFollow, ENOENT, "", ""},
      {"sub/file/x", kFollow, ENOTDIR, "", ""},
      {"tofile/x", kFollow, ENOTDIR, "", ""},
      {"loop/x", kFollow, ELOOP, "", ""},
      {"loop", kFollow, ELOOP, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    DosPlace place;
    EXPECT_EQ(DosWalk(AT_FDCWD, dir_.Path(c.path), c.leaf, &place), c.reason);
    if (c.reason != 0) continue;
    EXPECT_EQ(place.folderPath, *c.folder ? dir_.Path(c.folder) : dir_.path());
    EXPECT_EQ(place.leaf, c.last);
  }
}

TEST_F(DosWalkTest, AWalkFromAFolderNamesWhatItMeetsFromThere) {
  DosPlace from, place;
  ASSERT_EQ(DosWalk(AT_FDCWD, dir_.Path("sub"), DosWalkLeaf::kFollow, &from), 0);
  const DosFd sub(openat(from.folder.Get(), "sub", O_PATH | O_DIRECTORY));
  ASSERT_EQ(
      DosWalk(sub.Get(), "../rel/inner/x", DosWalkLeaf::kFollow, &place, nullptr, dir_.Path("sub")),
      0);
  EXPECT_EQ(place.Path(), dir_.Path("sub/inner/x"));
  ASSERT_EQ(DosWalk(sub.Get(), "../..", DosWalkLeaf::kFollow, &place), 0);
  EXPECT_EQ(place.Path(), "../..");
}

// Another user's link, in a folder part or at the end, and a link with two
// names (a hard link to one of root's made by anyone) are refused, and the
// refused link is named.
TEST_F(DosWalkTest, ALinkOfAnotherUserOrWithTwoNamesIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make links owned by other users";
  ASSERT_EQ(lchown(dir_.Path("rel").c_str(), 65534, 65534), 0);
  ASSERT_EQ(linkat(AT_FDCWD, dir_.Path("abs").c_str(), AT_FDCWD, dir_.Path("twin").c_str(), 0), 0);
  for (const char* path : {"rel/file", "rel", "twin/file", "abs/file"}) {
    SCOPED_TRACE(path);
    DosPlace place;
    std::string refused;
    const std::string name = std::string(path).substr(0, std::string(path).find('/'));
    EXPECT_EQ(DosWalk(AT_FDCWD, dir_.Path(path), DosWalkLeaf::kFollow, &place, &refused),
              kDosForeignLink);
    EXPECT_EQ(refused, dir_.Path(name));
  }
  DosPlace place;
  EXPECT_EQ(DosWalk(AT_FDCWD, dir_.Path("rel"), DosWalkLeaf::kKeep, &place), 0);
}

}  // namespace
