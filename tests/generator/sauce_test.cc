// The SAUCE trailer, read back by the tests' own reader and, where it is
// installed, by ansilove.
#include "generator/sauce.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/sauce_reader.h"
#include "tests/support/temp_dir.h"

namespace {

// The content, its trailer after it.
std::string WithTrailer(const std::string& content, SauceFields fields) {
  fields.fileSize = static_cast<uint32_t>(content.size());
  return content + SauceTrailer(fields);
}

TEST(SauceTest, TrailerReadsBack) {
  struct Case {
    SauceFields fields;
    std::string title;  // as stored
    uint8_t flags;
  };
  const Case cases[] = {
      {{"Daily News", "20240131", 0, 25, false}, "Daily News" + std::string(25, ' '), 0},
      {{"Bulletins of the Lighthouse Board, March edition", "19991231", 0, 1000, true},
       "Bulletins of the Lighthouse Board, ",
       1},
      {{"", "20000229", 0, 0, false}, std::string(35, ' '), 0},
  };
  const std::string content = "\x1b[1;33mNews\x1b[0m\r\n";
  for (const Case& c : cases) {
    const std::string file = WithTrailer(content, c.fields);
    ASSERT_EQ(file.size(), content.size() + 1 + 128);
    std::string problem;
    const std::optional<SauceRecord> r = ReadSauce(file, &problem);
    ASSERT_TRUE(r) << problem;
    EXPECT_EQ(r->version, "00");
    EXPECT_EQ(r->title, c.title);
    EXPECT_EQ(r->author, std::string(20, ' '));
    EXPECT_EQ(r->group, std::string(20, ' '));
    EXPECT_EQ(r->date, c.fields.date);
    EXPECT_EQ(r->dataType, 1);
    EXPECT_EQ(r->fileType, 1);
    EXPECT_EQ(r->tInfo1, 80);
    EXPECT_EQ(r->tInfo2, c.fields.lines);
    EXPECT_EQ(r->tInfo3, 0);
    EXPECT_EQ(r->tInfo4, 0);
    EXPECT_EQ(r->comments, 0);
    EXPECT_EQ(r->flags, c.flags);
    EXPECT_EQ(r->tInfoS, std::string("IBM VGA") + std::string(15, '\0'));
  }
}

// The reader must notice the faults writers are known for, or the test above
// proves nothing about them.
TEST(SauceReaderTest, RefusesAWrongSizeAndAMissingMark) {
  const std::string content = "News\r\n";
  SauceFields fields;
  fields.fileSize = static_cast<uint32_t>(content.size() + 1);
  std::string problem;
  EXPECT_FALSE(ReadSauce(content + SauceTrailer(fields), &problem));

  std::string noMark = WithTrailer(content, fields);
  noMark.erase(content.size(), 1);
  EXPECT_FALSE(ReadSauce(noMark, &problem));
}

TEST(SauceTest, AnsiloveShowsTheRecord) {
  if (!HaveProgram("ansilove")) GTEST_SKIP() << "ansilove is not installed";
  TempDir dir;
  SauceFields fields;
  fields.title = "Lighthouse News";
  fields.date = "20240131";
  fields.lines = 1;
  dir.Write("NEWS.ANS", WithTrailer("\x1b[1;33mNews\x1b[0m\r\n", fields));
  const std::string shown =
      RunCommand("ansilove -s " + ShellQuoted(dir.Path("NEWS.ANS")) + " 2>&1").output;
  EXPECT_NE(shown.find("Lighthouse News"), std::string::npos) << shown;
  EXPECT_NE(shown.find("20240131"), std::string::npos) << shown;
}

}  // namespace
