// DOS wildcard matching, and the folder listing that uses it.
#include "dos/dos_wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_dir.h"
#include "dos/dos_folder.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks wildcard matching on plain strings, then the listing of a folder on a scratch drive D:.
// For a listing, the path is split into folder and leaf: DosOpenFolder resolves the folder part,
// and DosListFolder returns the entries whose names match the leaf. The folder is open only
// between DosOpenFolder and DosCloseFolder, so the listing has to happen between the two.
TEST(DosWildcardMatchTest, MatchesNameAndExtensionApart) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "NEWS.TXT", true},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*.TXT", "news.txt", true},
      {"*.txt", "NEWS.TXT", true},
      {"*.TXT", "NEWS.TX", false},
      {"*.TXT", "NEWS.TXTS", false},
      {"*.TXT", "news.txt.bak", false},  // the extension follows the last dot
      {"*.BAK", "news.txt.bak", true},
      {"NEWS.TXT.*", "news.txt.bak", true},
      {"*.", "README", true},
      {"*.", "NEWS.TXT", false},
      {"*", "README", true},  // no dot: the extension must be empty
      {"*", "NEWS.TXT", false},
      {"NEWS.*", "news", true},
      {"NEWS.*", "NEWSX.TXT", false},
      {"N*.TXT", "NEWS.TXT", true},
      {"N*.TXT", "ANEWS.TXT", false},
      {"N*X.TXT", "NEWS.TXT", true},  // nothing after "*" counts
      {"????.TXT", "NEWS.TXT", true},
      {"????.TXT", "NEW.TXT", true},  // "?" also matches the end of the part
      {"????.TXT", "NEWS1.TXT", false},
      {"?EWS.TXT", "EWS.TXT", false},  // but not a missing character inside it
      {"NE?S.TXT", "NES.TXT", false},
      {"NE?S.TXT", "NEWS.TXT", true},
      {"ITEM.T?T", "item.txt", true},
      {"ITEM.TX?", "ITEM.TX", true},
      {"ITEM.TX?", "ITEM", false},
      {"ITEM.TXT", "ITEM", false},
      {"ITEM", "ITEM.TXT", false},
      {"item.txt", "ITEM.TXT", true},
      {"A[.TXT", "a{.txt", false},  // only a-z fold
      {"\x84.TXT", "\x8E.TXT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " ~ " << c.name);
    EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.matches);
  }
}

class DosListingTest : public DosFixture {
 protected:
  DosListingTest() {
    // The root gets five visible files; the dot files and the directories must stay out of each
    // listing, even folder.txt, whose name fits "*.TXT".
    for (const char* name : {"alpha.txt", "beta.TXT", "gamma.txt", "notes.dat", "readme",
                             ".hidden.txt", "sub/one.txt", "sub/two.dat", "sub/.secret"}) {
      dir.Write(name, name);
    }
    dir.MakeDir("folder.txt");
    dir.MakeDir("sub/inner");
  }

  // The names listed for `pattern`: its folder opened, its leaf matched.
  std::vector<std::string> ListAll(std::string_view pattern) {
    // The colon counts as a separator too, so "D:*.*" splits into "D:" and "*.*". "*.DAT" has no
    // separator and gives an empty folder part, which must open the current directory.
    const size_t leaf = pattern.find_last_of("\\/:") + 1;  // npos + 1 is 0
    DosFolder folder;
    EXPECT_EQ(DosOpenFolder(dos, pattern.substr(0, leaf), &folder), 0);
    std::vector<std::string> names;
    for (const DosFoundEntry& entry : DosListFolder(folder, pattern.substr(leaf))) {
      names.push_back(entry.name);
    }
    // The names were copied into strings of their own, so they outlast the folder.
    DosCloseFolder(folder);
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(DosListingTest, ListsVisibleRegularFilesInNameOrder) {
  // Gives the relative patterns their starting point: from SUB, "..\*.DAT" goes up to the root and
  // lists notes.dat, while "*.DAT" stays and lists two.dat.
  ASSERT_EQ(DosChangeDir(dos, "D:\\SUB"), 0);
  DosSetDrive(dos, "D");
  struct Case {
    std::string_view pattern;
    Names names;
  };
  const Case cases[] = {
      {"D:\\*.*", {"alpha.txt", "beta.TXT", "gamma.txt", "notes.dat", "readme"}},
      {"D:\\*.TXT", {"alpha.txt", "beta.TXT", "gamma.txt"}},
      {"D:/*.", {"readme"}},
      {"D:\\?????.*", {"alpha.txt", "beta.TXT", "gamma.txt", "notes.dat"}},
      {"D:\\G*.T?T", {"gamma.txt"}},
      {"D:\\NOTES.DAT", {"notes.dat"}},
      {"d:\\SUB\\*.*", {"one.txt", "two.dat"}},
      {"D:*.*", {"one.txt", "two.dat"}},  // the drive's current directory
      {"*.DAT", {"two.dat"}},
      {"..\\*.DAT", {"notes.dat"}},
      {"\\*.", {"readme"}},
      {"D:\\.HIDDEN.TXT", {}},
      {"D:\\SUB", {}},  // a directory is never listed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(ListAll(c.pattern), c.names);
  }
}

}  // namespace
