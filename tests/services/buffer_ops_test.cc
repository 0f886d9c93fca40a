// Searching, copying out of and cleaning up text buffers.
#include "services/buffer_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace {

TEST(BufferFindTest, FindsThePatternWhollyInsideTheLength) {
  struct Case {
    std::string_view buffer;
    size_t start;
    size_t length;
    std::string_view pattern;
    int mode;
    size_t found;
  };
  const Case cases[] = {
      {"HELLO WORLD", 1, 11, "world", 0, 7},
      {"HELLO WORLD", 1, 11, "world", 1, 0},  // exact mode keeps case
      {"hello WORLD", 1, 11, "WORLD", 1, 7},
      {"hello world", 1, 11, "WORLD", 0, 7},
      {"A[B", 1, 3, "a{b", 0, 0},  // only a-z fold
      {"ABCABC", 1, 6, "ABC", 1, 1},
      {"ABCABC", 2, 6, "ABC", 1, 4},
      {"ABCABC", 4, 6, "ABC", 1, 4},
      {"ABCABC", 5, 6, "ABC", 1, 0},
      {"AAAB", 1, 4, "AAB", 1, 2},
      {"XXABC", 3, 5, "ABC", 1, 3},  // exactly the rest: only at the start position
      {"XXABD", 3, 5, "ABC", 1, 0},
      {"XXABC", 4, 5, "ABC", 1, 0},
      {"ABCDEF", 1, 5, "DE", 1, 4},
      {"ABCDEF", 1, 5, "DEF", 1, 0},  // would cross the length
      {"ABCDEF", 1, 3, "ABCD", 1, 0},
      {"ABC", 1, 100, "C", 1, 3},  // the length never reaches past the buffer
      {"ABC", 1, 100, "CD", 1, 0},
      {"ABC", 1, 100, "cd", 0, 0},
      {"ABC", 2, 100, "BC", 0, 2},
      {"ABC", 3, 3, "C", 1, 3},
      {"ABC", 4, 3, "C", 1, 0},
      {"ABC", 0, 3, "A", 1, 0},
      {"ABC", 1, 3, "", 1, 0},
      {"ABC", 1, 0, "A", 1, 0},
      {"", 1, 0, "A", 0, 0},
      {"A\0B\0C"sv, 1, 5, "B\0C"sv, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.buffer << "\" from " << c.start << " in "
                                    << c.length << " for \"" << c.pattern << "\" mode " << c.mode);
    // A heap copy of exactly the buffer's size lets the address checker see overreads.
    const std::vector<char> bytes(c.buffer.begin(), c.buffer.end());
    const std::string_view buffer(bytes.data(), bytes.size());
    EXPECT_EQ(BufferFind(buffer, c.start, c.length, c.pattern, c.mode), c.found);
  }
}

TEST(BufferCopyOutTest, CopiesWhatTheBufferHolds) {
  struct Case {
    size_t start;
    size_t count;
    const char* copy;
  };
  const Case cases[] = {{1, 3, "ABC"}, {2, 3, "BCD"}, {4, 10, "DEF"}, {6, 1, "F"},
                        {7, 1, ""},    {0, 3, ""},    {2, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "+" << c.count);
    EXPECT_EQ(BufferCopyOut("ABCDEF", c.start, c.count), c.copy);
  }
}

TEST(RemoveCharsTest, RemovesEveryCharacterOfTheSet) {
  struct Case {
    std::string_view text;
    std::string_view set;
    std::string_view result;
  };
  const Case cases[] = {
      {"AB\nCD", "\r\n", "ABCD"}, {"\r\nA\r\n\r\nB\r", "\r\n", "AB"},
      {"\r\n\r\n", "\r\n", ""},   {"AABBA", "A", "BB"},
      {"ABC", "", "ABC"},         {"", "\r\n", ""},
      {"A\0B\0"sv, "\0"sv, "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    std::string text(c.text);
    EXPECT_EQ(RemoveChars(text, c.set), c.result.size());
    EXPECT_EQ(text, c.result);
  }
}

TEST(TrimBlankTest, ModeBitsChooseTheEnds) {
  struct Case {
    const char* text;
    int mode;
    const char* result;
  };
  const Case cases[] = {
      {"  A ", 0, "  A "}, {"  A ", 1, "A "}, {"  A ", 2, "  A"}, {"  A ", 3, "A"},
      {"A  B", 3, "A  B"}, {"   ", 1, ""},    {"   ", 2, ""},     {"   ", 3, ""},
      {"", 3, ""},         {"AB", 3, "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" mode " << c.mode);
    std::string text = c.text;
    EXPECT_EQ(TrimBlank(text, c.mode), std::string_view(c.result).size());
    EXPECT_EQ(text, c.result);
  }
}

TEST(WrapWordsTest, BreaksAtBlanksWithinTheWidth) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(WrapWords("Please enlarge the terminal", 20),
            (Lines{"Please enlarge the", "terminal"}));
  EXPECT_EQ(WrapWords("one two", 3), (Lines{"one", "two"}));              // a blank at the cut
  EXPECT_EQ(WrapWords("abcdefgh ij", 4), (Lines{"abcd", "efgh", "ij"}));  // a word too long
  EXPECT_EQ(WrapWords("  ", 5), Lines{});
  EXPECT_EQ(WrapWords("ab", 0), (Lines{"a", "b"}));
}

}  // namespace
