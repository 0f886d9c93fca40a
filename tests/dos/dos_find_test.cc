// The DOS directory search and its wildcard matching.
#include "dos/dos_find.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_dir.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks the wildcard match alone on a table, then whole searches through a Dos whose drive D: is
// a scratch folder. A search keeps its state in the Dos: DosFindFirst starts it and finds the
// first entry, DosFindNext moves on to the following one, and the Found functions read the entry
// last found. So a status of 0 must come before a read, and the read before the next step.
TEST(DosWildcardMatchTest, MatchesNameAndExtensionApart) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // In "NE?S" against "NES" the "?" takes the S, which leaves the pattern's own S facing the end
  // of the name, so the match fails. "[" and "{" differ by 0x20 just as "A" and "a" do, so folding
  // case by that bit alone would wrongly match them.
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

class DosFindTest : public DosFixture {
 protected:
  DosFindTest() {
    // The dot files, and the folder below that is named like a text file, are there to be left
    // out: "*.TXT" on the root must give three names, not five.
    for (const char* name : {"alpha.txt", "beta.TXT", "gamma.txt", "notes.dat", "readme",
                             ".hidden.txt", "sub/one.txt", "sub/two.dat", "sub/.secret"}) {
      dir.Write(name, name);
    }
    dir.MakeDir("folder.txt");
    dir.MakeDir("sub/inner");
  }

  // Every name the search hands out, in order; checks that it ends with 18.
  std::vector<std::string> FindAll(std::string_view pattern) {
    std::vector<std::string> names;
    // Any nonzero status ends the loop, an error as well as the end of the names. The extra
    // DosFindNext after it shows that a finished search stays finished.
    for (DosStatus status = DosFindFirst(dos, pattern, 0); status == 0; status = DosFindNext(dos))
      names.push_back(FoundName(dos));
    EXPECT_EQ(DosFindNext(dos), kDosNoMoreFiles);
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(DosFindTest, FindsVisibleRegularFilesInNameOrder) {
  // The patterns without a full path depend on these two calls: "*.DAT" names neither drive nor
  // folder, so it finds two.dat only with D as the drive and SUB as its current directory.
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FindAll(c.pattern), c.names);
  }
}

TEST_F(DosFindTest, Statuses) {
  struct Case {
    std::string_view pattern;
    DosStatus status;
  };
  const Case cases[] = {
      {"", kDosShortTransfer},
      {"D:\\NOPE\\*.*", kDosPathNotFound},
      {"D:\\README\\*.*", kDosPathNotFound},
      {"Q:\\*.*", kDosPathNotFound},
      {"D:\\*.ZIP", kDosNoMoreFiles},
      {"D:\\.HIDDEN.TXT", kDosNoMoreFiles},
      {"D:\\SUB", kDosNoMoreFiles},  // a directory is never found
      {"D:\\", kDosNoMoreFiles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // Finds alpha.txt and leaves four more names to come, so if the search below failed to replace
    // this one, DosFindNext would return 0 instead of the end status.
    ASSERT_EQ(DosFindFirst(dos, "D:\\*.*", 0), 0);
    // A new search replaces the one in progress, even when it finds nothing.
    EXPECT_EQ(DosFindFirst(dos, c.pattern, 0), c.status);
    EXPECT_EQ(DosFindNext(dos), kDosNoMoreFiles);
  }
  Dos fresh = MakeHostDos();
  EXPECT_EQ(DosFindNext(fresh), kDosNoMoreFiles);
}

TEST_F(DosFindTest, ReportsSizeDateAndTime) {
  // 70000 does not fit in 16 bits; a size cut to that width would read 4464.
  dir.Write("sized.dat", std::string(70000, 'z'));
  // Set after the write, because writing changes the modification time.
  dir.SetModified("sized.dat", LocalTime(1990, 3, 5, 14, 30, 17));
  ASSERT_EQ(DosFindFirst(dos, "D:\\SIZED.*", 0), 0);
  EXPECT_EQ(FoundName(dos), "sized.dat");
  EXPECT_EQ(FoundSize(dos), 70000u);
  DosDate date = FoundDate(dos);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.day, 5);
  EXPECT_EQ(date.year, 1990);
  DosTime time = FoundTime(dos);
  EXPECT_EQ(time.hours, 14);
  EXPECT_EQ(time.minutes, 30);
  EXPECT_EQ(time.seconds, 16);  // rounded down to even
}

}  // namespace
